#pragma once

// The commands a page's buttons (and the method page) send up to the
// wizard, as the page script numbers them.
enum WizardCommand : int {
    kCmdRegister = 810,          // collect the page and send the registration
    kCmdCancel = 811,            // ask whether to leave
    kCmdCancelNoReminder = 812,  // the same, without the remind-later choice
    kCmdRemindLater = 819,       // keep a reminder and end
    kCmdMethodNext = 822,        // the method page's Next: on by the method chosen
    kCmdMethodWeb = 823,         // the method page's web registration: on, and the site opened
    kCmdBack = 2000,
    kCmdNext = 2001,
    kCmdBackTwo = 2004,          // 2004 to 2028: back or on by two to ten pages
    kCmdOnTwo = 2005,
    kCmdJumpByRule = 2011,       // the current page's NXTC rule picks the page
    kCmdAlternateBack = 2012,    // OnAlternateNavigation, back
    kCmdAlternateNext = 2013,    // OnAlternateNavigation, next
    kCmdDone = 2999,             // collect the page and end
};
