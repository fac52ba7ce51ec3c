// The reminder dialogs on real windows in this process: every template's
// texts, controls and layout, and what the dialog does on init and on each
// answer.
#include "ReminderDialog.h"
#include "ReminderPrompt.h"
#include "SchedulerIds.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {
// Runs the reminder dialogs modally inside the test process and looks at them from within. A modal
// run does not return until the dialog ends, so a timer is armed first; the dialog's own message
// loop fires it, and OnTimer hands the active window to gAct, which makes its checks and posts a
// button's command. That command ends the loop, and the test goes on with the result. The first
// test walks the templates, the second takes each button's result, and the third goes through
// ShowReminder to the decision and the record.
std::string Text(HWND window)
{
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Runs the dialog modally; act sees it once it is up and ends it.
std::function<void(HWND)> gAct;
// Set by OnTimer and cleared at the start of RunWith, so a null after the run means that no window
// was active and the action's checks never ran.
HWND gSeen = nullptr;

void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    // A timer keeps firing until it is killed, so this goes first; otherwise the action could run
    // again on the same dialog.
    KillTimer(nullptr, id);
    HWND dialog = GetActiveWindow();
    gSeen = dialog;
    if (gAct && dialog)
        gAct(dialog);
}

INT_PTR RunWith(ReminderDialog& dialog, std::function<void(HWND)> act)
{
    gAct = std::move(act);
    gSeen = nullptr;
    // With no window the id asked for is ignored; the system makes a new one and passes it to
    // OnTimer, which needs it to stop the timer.
    SetTimer(nullptr, 0, 50, OnTimer);
    return dialog.Run(nullptr);
}

// Gives the raw pixels, so two bitmaps loaded separately can be compared although their handles
// differ. A handle that is not a bitmap gives an empty string.
std::string Bits(HBITMAP bitmap)
{
    BITMAP info = {};
    if (!GetObjectA(bitmap, sizeof info, &info))
        return std::string();
    std::string bits(static_cast<std::size_t>(info.bmWidthBytes) * info.bmHeight, '\0');
    GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), &bits[0]);
    return bits;
}

// Posts the command instead of sending it: the dialog handles it only after the action has
// returned, so the window handles stay valid to the action's last line.
void Press(HWND dialog, int id)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// A control's rectangle in dialog units.
RECT Units(HWND dialog, int id)
{
    RECT r;
    GetWindowRect(GetDlgItem(dialog, id), &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    // Four by eight dialog units map to the font's base size in pixels, which MulDiv then uses to
    // go back. If four units are 6 pixels wide, a width of 91 units is 137 pixels after rounding,
    // and 137 * 4 / 6 rounds to 91 again.
    RECT base = {0, 0, 4, 8};
    MapDialogRect(dialog, &base);
    // right and bottom carry the width and height here, not the far edges.
    return RECT{MulDiv(r.left, 4, base.right), MulDiv(r.top, 8, base.bottom), MulDiv(r.right - r.left, 4, base.right),
                MulDiv(r.bottom - r.top, 8, base.bottom)};
}
}  // namespace

TEST(ReminderTemplates, CarryTheirLanguagesTextsAndLayout)
{
    struct Case {
        const char* name;
        const char* title;
        const char* registerNow;
        int registerLeft, registerWidth;
        const char* later;
        int laterWidth;
        const char* extra;
        const char* message;   // null: the picture
    };
    // In every row the register button ends at 294 units, 203 + 91 or 184 + 110, which leaves 7 of
    // the dialog's 301, the same margin as on the left. A hex escape swallows any hex digits after
    // it, so the letter that follows one in a new text must not be a to f.
    const Case cases[] = {
        {"REMIND_EN", "Reminder", "Register Now", 203, 91, "Remind Me in Two Weeks", 91, "",
         "This is to remind you to register your product."},
        {"REMIND_DE", "Erinnerung", "Jetzt registrieren", 203, 91, "Sp\xe4ter nochmals erinnern", 91,
         " /language=DE", nullptr},
        {"REMIND_FR", "Rappel", "Enregistrer maintenant", 203, 91, "Afficher ce rappel plus tard", 91,
         " /language=FR", nullptr},
        {"REMIND_ES", "Recu\xe9rdemelo", "Inscribirse ahora", 184, 110, "Recu\xe9rdemelo en dos semanas", 110,
         " /language=ES", "Este mensaje es para recordarle"},
        {"REMIND_IT", "Rappel", "Effettuare la registrazione ora", 184, 110,
         "Inviatemi un promemoria tra due settimane", 148, " /language=IT", "Questo \xe8 un promemoria"},
        {"REMIND_NL", "Herinnering", "Registreer nu", 184, 110, "Waarschuw mij over 14 dagen", 110, " /language=NL",
         "Dit is een herinnering"},
        {"#337", "Rappel", "Effettuare la registrazione ora", 184, 110, "Inviatemi un promemoria tra due settimane",
         148, " /language=IT", "Questo \xe8 un promemoria"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row named with # takes the default constructor, which is expected to bring up the
        // same texts as REMIND_IT.
        ReminderDialog dialog = c.name[0] == '#' ? ReminderDialog() : ReminderDialog(c.name);
        dialog.productName = "Brightvale Notes";
        RunWith(dialog, [&](HWND d) {
            EXPECT_EQ(c.title, Text(d));
            const LONG style = GetWindowLongA(d, GWL_STYLE);
            EXPECT_EQ(0, style & WS_SYSMENU);
            EXPECT_NE(0, style & WS_CAPTION);
            EXPECT_NE(0, GetWindowLongA(d, GWL_EXSTYLE) & WS_EX_APPWINDOW);
            EXPECT_NE(0, GetWindowLongA(d, GWL_EXSTYLE) & WS_EX_TOPMOST);
            RECT client;
            GetClientRect(d, &client);
            RECT base = {0, 0, 301, 149};
            MapDialogRect(d, &base);
            EXPECT_EQ(base.right, client.right);
            EXPECT_EQ(base.bottom, client.bottom);

            EXPECT_EQ(c.registerNow, Text(GetDlgItem(d, IDOK)));
            EXPECT_EQ(BS_DEFPUSHBUTTON, GetWindowLongA(GetDlgItem(d, IDOK), GWL_STYLE) & 0x0F);
            RECT r = Units(d, IDOK);
            EXPECT_EQ(c.registerLeft, r.left);
            EXPECT_EQ(128, r.top);
            EXPECT_EQ(c.registerWidth, r.right);
            EXPECT_EQ(c.later, Text(GetDlgItem(d, IDCANCEL)));
            r = Units(d, IDCANCEL);
            EXPECT_EQ(7, r.left);
            EXPECT_EQ(c.laterWidth, r.right);
            const bool english = std::string(c.name) == "REMIND_EN";
            EXPECT_EQ(english, GetDlgItem(d, IDC_NEVER_REGISTER) != nullptr);

            HWND name = GetDlgItem(d, IDC_PRODUCT_NAME);
            EXPECT_EQ("Brightvale Notes", Text(name));
            EXPECT_NE(0, GetWindowLongA(name, GWL_STYLE) & SS_SUNKEN);
            EXPECT_EQ(SS_CENTER, GetWindowLongA(name, GWL_STYLE) & SS_TYPEMASK);
            HWND extra = GetDlgItem(d, IDC_EXTRA_COMMAND);
            ASSERT_NE(nullptr, extra);
            EXPECT_FALSE(IsWindowVisible(extra));
            EXPECT_EQ(c.extra, Text(extra));

            HWND message = GetDlgItem(d, IDC_MESSAGE);
            if (c.message) {
                ASSERT_NE(nullptr, message);
                EXPECT_EQ(0u, Text(message).find(c.message)) << Text(message);
                // The 10-point face, taller than the dialog's own 8 points.
                LOGFONTA own = {}, dialogs = {};
                GetObjectA(reinterpret_cast<HFONT>(SendMessageA(message, WM_GETFONT, 0, 0)), sizeof own, &own);
                GetObjectA(reinterpret_cast<HFONT>(SendMessageA(d, WM_GETFONT, 0, 0)), sizeof dialogs, &dialogs);
                EXPECT_STREQ("MS Sans Serif", own.lfFaceName);
                // Font heights given as character heights are negative, so the taller face is the
                // smaller number: at 96 dpi 10 points give -13 and 8 points -11.
                EXPECT_LT(own.lfHeight, dialogs.lfHeight);
                // Blue text on the dialog's own background.
                HDC dc = GetDC(message);
                SendMessageA(d, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(message));
                EXPECT_EQ(RGB(0, 0, 255), GetTextColor(dc));
                // The DC still holds the blue from the call before, so black here shows that the
                // colour is set anew for other controls.
                SendMessageA(d, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(name));
                EXPECT_EQ(RGB(0, 0, 0), GetTextColor(dc));
                ReleaseDC(message, dc);
            } else {
                EXPECT_EQ(nullptr, message);
                HWND picture = nullptr;
                for (HWND w = GetWindow(d, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
                    if ((GetWindowLongA(w, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP)
                        picture = w;
                ASSERT_NE(nullptr, picture);
                HBITMAP bitmap = reinterpret_cast<HBITMAP>(SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
                BITMAP info = {};
                ASSERT_TRUE(GetObjectA(bitmap, sizeof info, &info));
                EXPECT_EQ(421, info.bmWidth);
                EXPECT_EQ(116, info.bmHeight);
                // The picture of the template's own language.
                const bool french = std::string(c.name) == "REMIND_FR";
                EXPECT_TRUE(Bits(bitmap) == Bits(LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(
                                                              french ? IDB_REMIND_FRENCH : IDB_REMIND_GERMAN))))
                    << "not the picture of the template's language";
                // Also catches bitmaps that could not be read: their empty strings would pass the
                // check for equality but fail this one.
                EXPECT_TRUE(Bits(bitmap) != Bits(LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(
                                                              french ? IDB_REMIND_GERMAN : IDB_REMIND_FRENCH))))
                    << "the picture of the other language";
            }
            EXPECT_NE(0, SendMessageA(d, WM_GETICON, ICON_BIG, 0));
            EXPECT_NE(0, SendMessageA(d, WM_GETICON, ICON_SMALL, 0));
            Press(d, IDCANCEL);
        });
        EXPECT_NE(nullptr, gSeen);
    }
}

TEST(ReminderDialog, EachAnswerEndsItWithItsResult)
{
    struct Case {
        int id;
        INT_PTR result;
        const char* extra;
    };
    const Case cases[] = {
        {IDOK, IDOK, " /language=FR"},
        {IDCANCEL, IDCANCEL, ""},
    };
    for (const Case& c : cases) {
        // A new dialog for each row, so the extra command taken on IDOK cannot show up in the
        // IDCANCEL row, where it must be empty.
        ReminderDialog dialog("REMIND_FR");
        EXPECT_EQ(c.result, RunWith(dialog, [&](HWND d) { Press(d, c.id); })) << c.id;
        EXPECT_EQ(c.extra, dialog.extraCommand) << c.id;
    }
    ReminderDialog english("REMIND_EN");
    EXPECT_EQ(3, RunWith(english, [](HWND d) { Press(d, IDC_NEVER_REGISTER); }));
}

TEST(ShowReminder, TurnsTheAnswerIntoTheDecision)
{
    struct Case {
        const char* language;
        int id;
        int decision;
        bool voided;
        const char* extra;
        const char* title;
    };
    // Never Register gives the same decision as putting the reminder off, 0, and differs in
    // voiding the record. An empty language and PT both get the English dialog.
    const Case cases[] = {
        {"EN", IDOK, 1, false, "", "Reminder"},
        {"EN", IDCANCEL, 0, false, "", "Reminder"},
        {"EN", IDC_NEVER_REGISTER, 0, true, "", "Reminder"},
        {"DE", IDOK, 1, false, " /language=DE", "Erinnerung"},
        {"DE", IDCANCEL, 0, false, "", "Erinnerung"},
        {"", IDOK, 1, false, "", "Reminder"},
        {"PT", IDOK, 1, false, "", "Reminder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.id));
        ReminderRecord record(0);
        record.SetLanguage(c.language);
        record.SetProductName("Brightvale Notes");
        // Filled beforehand to show that ShowReminder empties it on the answers other than IDOK
        // too.
        std::string extra = "left over";
        std::string title;
        gAct = [&](HWND d) {
            title = Text(d);
            Press(d, c.id);
        };
        // ShowReminder is not given a dialog to run, so the timer is armed here by hand, as
        // RunWith would do.
        SetTimer(nullptr, 0, 50, OnTimer);
        EXPECT_EQ(c.decision, ShowReminder(nullptr, record, extra));
        EXPECT_EQ(c.voided, record.IsVoid());
        EXPECT_EQ(c.extra, extra);
        EXPECT_EQ(c.title, title);
    }
}
