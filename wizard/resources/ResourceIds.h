#pragma once
// Ids of the wizard's own resources and of the controls in its dialog
// templates. The .rc files use the macros; code uses the constants.

// The hidden frame: menu, toolbar, accelerators and program icon share 128.
#define IDR_FRAME 128
#define IDD_ABOUT 100
#define IDC_ABOUT_MEMORY 1001
#define IDC_ABOUT_DISK 1002

// The frame's commands.
#define IDM_FILE_PRINT 40001
#define IDM_FILE_PRINT_DIRECT 40002
#define IDM_FILE_PRINT_PREVIEW 40003
#define IDM_FILE_PRINT_SETUP 40004
#define IDM_APP_EXIT 40005
#define IDM_APP_ABOUT 40006

// The status dialog; other languages at the language offset (step 200).
#define IDD_STATUS 2011
#define IDC_STATUS_TEXT 2012
#define IDC_STATUS_ICON 2013

// The cancel dialogs: with the reminder choice, and without it.
#define IDD_CANCEL_REMIND 2100
#define IDD_CANCEL_NO_REMIND 2102
#define IDC_CANCEL_STAY 1      /* "No" / "Register Now": back to the wizard */
#define IDC_CANCEL_NEVER 3     /* skip registration for good */
#define IDC_CANCEL_REMIND 4    /* remind me later */
#define IDC_CANCEL_PICTURE 1200

// Status icons of the deliveries.
#define IDI_DIALLING 2014
#define IDI_CONNECTED 2016
#define IDI_SENDING_1 2017
#define IDI_SENDING_2 2018
#define IDI_EXCHANGE_1 2019
#define IDI_EXCHANGE_2 2020
#define IDI_DONE 2021
#define IDI_X25_CONNECTED 2035
#define IDI_UPLOAD 2042

// The printed form: the view's picture, the tape labels and its texts.
#define IDB_PRINT_VIEW 2027
#define IDI_TAPE_ACROSS 2039
#define IDI_TAPE_DOWN 2040
#define IDS_MAIL_NOTICE 2022
#define IDS_POSTAL_ADDRESS 2028
#define IDS_POSTAGE 2029
#define IDS_FOLD 2030
#define IDS_TAPE 2031

// The X.25 logon script, one item per line.
#define IDS_X25_LOGON 803

#ifndef RC_INVOKED
constexpr int kAboutDialog = IDD_ABOUT;
constexpr int kFrameResources = IDR_FRAME;
constexpr int kStatusDialogBase = IDD_STATUS;
constexpr int kStatusTextControl = IDC_STATUS_TEXT;
constexpr int kStatusIconControl = IDC_STATUS_ICON;
constexpr int kCancelDialogBase = IDD_CANCEL_REMIND;
constexpr int kCancelDialogNoRemind = IDD_CANCEL_NO_REMIND;
constexpr int kLanguageStep = 200;
constexpr int kMailNoticeString = IDS_MAIL_NOTICE;
constexpr int kPostalAddressString = IDS_POSTAL_ADDRESS;
constexpr int kX25LogonString = IDS_X25_LOGON;
#endif
