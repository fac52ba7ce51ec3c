/*
 * Shows a modal dialog built from a named or numbered template and keeps what the user typed.
 * Opening it copies productName into its control, sets icon and font and puts the window on top.
 * OK reads the fields back before closing, while the other two buttons close at once. Colour
 * messages are answered here and other messages go to the base class.
 */
#include "ReminderDialog.h"

#include "SchedulerIds.h"

namespace {
std::string ItemText(HWND dialog, int id)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item)
        return std::string();
    const int length = GetWindowTextLengthA(item);
    // The extra character holds the terminating null that GetWindowTextA writes; the resize below
    // drops it again.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int got = GetWindowTextA(item, &text[0], length + 1);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return text;
}

bool IsMessageText(int id)
{
    return id == IDC_MESSAGE || id == IDC_MESSAGE_MORE || id == IDC_MESSAGE_EXTRA;
}
}  // namespace

ReminderDialog::ReminderDialog(const std::string& templateName) : templateName_(templateName)
{
    icon_ = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_SCHEDULER));
}

ReminderDialog::ReminderDialog() : templateId_(kNoticeTemplate)
{
    icon_ = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_SCHEDULER));
}

ReminderDialog::~ReminderDialog()
{
    // The controls use this font without owning it, so it is deleted only here and not when the
    // dialog closes.
    if (font_)
        DeleteObject(font_);
}

INT_PTR ReminderDialog::Run(HWND parent)
{
    // A non-zero templateId_ wins over the name.
    return DoModal(templateId_ ? MAKEINTRESOURCEA(templateId_) : templateName_.c_str(), parent);
}

void ReminderDialog::DoDataExchange(bool save)
{
    if (save) {
        productName = ItemText(Handle(), IDC_PRODUCT_NAME);
        extraCommand = ItemText(Handle(), IDC_EXTRA_COMMAND);
    } else {
        SetDlgItemTextA(Handle(), IDC_PRODUCT_NAME, productName.c_str());
    }
}

bool ReminderDialog::OnInitDialog()
{
    DoDataExchange(false);
    if (icon_) {
        SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
        SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
    }
    HDC dc = GetDC(Handle());
    // Ten points in pixels, negative to ask for character height rather than cell height: at 96
    // dpi this gives -13.
    const int height = -MulDiv(10, GetDeviceCaps(dc, LOGPIXELSY), 72);
    ReleaseDC(Handle(), dc);
    font_ = CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "MS Sans Serif");
    for (int id : {IDC_MESSAGE, IDC_MESSAGE_MORE, IDC_MESSAGE_EXTRA})
        if (HWND item = GetDlgItem(Handle(), id))
            SendMessageA(item, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return true;
}

bool ReminderDialog::OnCommand(int id, int, HWND)
{
    switch (id) {
    case IDOK:
        DoDataExchange(true);
        EndDialog(IDOK);
        return true;
    case IDCANCEL:
        EndDialog(IDCANCEL);
        return true;
    // Closes without reading the controls, so productName and extraCommand keep their earlier
    // values.
    case IDC_NEVER_REGISTER:
        EndDialog(IDC_NEVER_REGISTER);
        return true;
    default:
        return false;
    }
}

bool ReminderDialog::DialogProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The range spans the control colour messages; the dialog's own one is left to the base class.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC && message != WM_CTLCOLORDLG) {
        // The platform's colours and background, with the message texts in blue.
        HDC dc = reinterpret_cast<HDC>(wParam);
        HWND control = reinterpret_cast<HWND>(lParam);
        *result = DefWindowProcA(Handle(), message, wParam, lParam);
        // Set after the default handling, which picks its own text colour and would overwrite this
        // one.
        SetTextColor(dc, IsMessageText(GetDlgCtrlID(control)) ? RGB(0, 0, 255) : RGB(0, 0, 0));
        return true;
    }
    return fw::Dialog::DialogProc(message, wParam, lParam, result);
}
