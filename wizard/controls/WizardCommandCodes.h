#pragma once

// The commands a page's buttons (and the method page) send up to the
// wizard, as the page script numbers them.
enum WizardCommand : int {
    kCmdRegister = 810,          // collect the page and send the registration
    kCmdCancel = 811,            // ask whether to leave
    kCmdCancelNoReminder = 812,  // the same, without the remind-later choice
    kCmdRemindLater = 819,       // keep a reminder and end
    kCmdBack = 2000,
    kCmdNext = 2001,
    kCmdJumpByRule = 2011,       // the current page's NXTC rule picks the page
    kCmdAlternateBack = 2012,    // OnAlternateNavigation, back
    kCmdAlternateNext = 2013,    // OnAlternateNavigation, next
    kCmdDone = 2999,             // collect the page and end
};
