// Resource and control numbers of the reminder scheduler.
#pragma once

#define IDI_SCHEDULER        128
#define IDB_REMIND_FRENCH    129
#define IDB_REMIND_GERMAN    131
#define IDD_CLOSING_NOTICE   337

#define IDC_NEVER_REGISTER   3
#define IDC_PRODUCT_NAME     1000
#define IDC_MESSAGE          1001
#define IDC_MESSAGE_MORE     1002
#define IDC_MESSAGE_EXTRA    1003
#define IDC_EXTRA_COMMAND    1004
