#pragma once
// Control ids of the licence dialog; shared by the .rc file, so plain macros.
#define IDC_LICENCE_TEXT 1048
#define IDC_ACCEPT 1002
#define IDC_DECLINE 1037
