// The dialog templates made into real windows: every text fits its
// control in every language, and a picture of each dialog is kept for
// review under artifacts/resources/dialogs.
#include "ResourceIds.h"
#include "ResourceModule.h"
#include "Screenshot.h"
#include "TestArguments.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

// Answers TRUE only to WM_INITDIALOG, so the dialog manager sets the focus and gives other
// messages their default handling. Nothing fills the controls, so the texts measured are the
// template's own.
INT_PTR CALLBACK QuietDialog(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

std::wstring TextOf(HWND w)
{
    wchar_t text[1024] = {};
    GetWindowTextW(w, text, 1024);
    return text;
}

std::wstring ClassOf(HWND w)
{
    wchar_t name[64] = {};
    GetClassNameW(w, name, 64);
    return name;
}

// The text's extent in the control's font: wrapped to the control's width
// for statics, on one line for buttons.
SIZE Measure(HWND control, const std::wstring& text, bool wrap, int width)
{
    // A fresh DC carries the system font, so the control's own font is selected for measuring, and
    // the old one is put back before the DC is released.
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT r = {0, 0, width, 0};
    // DT_CALCRECT draws nothing and only adjusts r: with word breaks the width decides where lines
    // turn and the bottom grows, on a single line the right edge moves, which is why buttons can
    // pass a width of 0.
    DrawTextW(dc, text.c_str(), -1, &r, DT_CALCRECT | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return {r.right - r.left, r.bottom - r.top};
}

void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace

TEST(DialogLayout, EveryTextFitsItsControlInEveryLanguage)
{
    ASSERT_NE(nullptr, Wizard());
    std::vector<int> ids = {IDD_ABOUT};
    for (const LanguageCase& l : Languages())
        for (int base : {IDD_STATUS, IDD_CANCEL_REMIND, IDD_CANCEL_NO_REMIND})
            ids.push_back(Shifted(l.code, base));
    const std::string pictures = TestArgument(1) + "\\dialogs";
    // Each call makes one level, so the parent comes first. A folder left by an earlier run only
    // makes the call fail, which is passed over.
    CreateDirectoryA(TestArgument(1).c_str(), nullptr);
    CreateDirectoryA(pictures.c_str(), nullptr);

    for (int id : ids) {
        HWND dialog = CreateDialogParamW(Wizard(), MAKEINTRESOURCEW(id), nullptr, QuietDialog, 0);
        ASSERT_NE(nullptr, dialog) << id << " error " << GetLastError();
        int texts = 0;
        for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            const std::wstring text = TextOf(c);
            const std::wstring kind = ClassOf(c);
            const LONG style = GetWindowLongW(c, GWL_STYLE);
            RECT client;
            GetClientRect(c, &client);
            if (text.empty() || text.rfind(L"BMP_", 0) == 0)
                continue;
            ++texts;
            // SS_LEFT, SS_CENTER and SS_RIGHT are 0, 1 and 2. Types from SS_ICON, 3, upwards are
            // counted in texts but not measured.
            if (_wcsicmp(kind.c_str(), L"Static") == 0 && (style & SS_TYPEMASK) <= SS_RIGHT) {
                SIZE s = Measure(c, text, true, client.right);
                EXPECT_LE(s.cy, client.bottom) << id << ": \"" << Utf8(text) << "\" needs " << s.cy << " of "
                                               << client.bottom << " pixels";
            } else if (_wcsicmp(kind.c_str(), L"Button") == 0) {
                SIZE s = Measure(c, text, false, 0);
                EXPECT_LE(s.cx + 8, client.right) << id << ": \"" << Utf8(text) << "\" needs " << s.cx + 8 << " of "
                                                  << client.right << " pixels";
            }
        }
        // Without this, a dialog whose controls held no text would pass with nothing checked.
        EXPECT_GT(texts, 0) << id;
        ShowWindow(dialog, SW_SHOWNOACTIVATE);
        UpdateWindow(dialog);
        // UpdateWindow paints the dialog itself; the controls' paint messages are handled here,
        // before the picture is taken.
        Pump();
        RECT shown;
        GetWindowRect(dialog, &shown);
        Screenshot::Save(pictures + "\\" + std::to_string(id) + ".bmp", shown);
        DestroyWindow(dialog);
        Pump();
    }
}
