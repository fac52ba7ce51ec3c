#include "KvMaskEdit.h"

#include "Constraint.h"

#include <cstring>

namespace {
constexpr int kCaretWidth = 7;
constexpr int kCaretHeight = 14;
}  // namespace

KvMaskEdit::KvMaskEdit(KvInStream& in, KvWind* parent, unsigned flags) : KvEdit(in, parent, flags) {}

void KvMaskEdit::SetConstraint(Constraint* constraint)
{
    keyFilter_.reset();
    if (constraint) {
        std::string mask, blank;
        constraint->GetMask(&mask, &blank);
        keyFilter_ = std::make_unique<KeyFilter>(mask, blank);
    }
    KvWind::SetConstraint(constraint);
}

char* KvMaskEdit::GetValue(char* buffer, int size)
{
    GetText(buffer, size);
    if (constraint_ && (constraint_->GetFlags() & Constraint::kBlankIsEmpty) && size > 0) {
        std::string blank;
        constraint_->GetMask(nullptr, &blank);
        if (blank == buffer)
            buffer[0] = '\0';
    }
    return buffer;
}

std::string KvMaskEdit::WindowText()
{
    HWND h = Handle();
    int length = h ? GetWindowTextLengthA(h) : 0;
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    if (h)
        GetWindowTextA(h, &text[0], length + 1);
    text.resize(std::strlen(text.c_str()));
    return text;
}

void KvMaskEdit::Apply(const KeyFilter::Edit& edit)
{
    if (!edit.changed)
        return;
    SetText(edit.text.c_str());
    SendMessageA(Handle(), EM_SETSEL, edit.caret, edit.caret);
    SendMessageA(Handle(), EM_SCROLLCARET, 0, 0);
}

LRESULT KvMaskEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        return OnKeyDown(wParam, lParam);
    default:
        return KvEdit::WindowProc(message, wParam, lParam);
    }
}

void KvMaskEdit::OnChar(char c)
{
    // The edit control's own typing is never used.
    HWND h = Handle();
    CreateCaret(h, nullptr, kCaretWidth, kCaretHeight);
    ShowCaret(h);
    if (!keyFilter_)
        return;
    std::string text = WindowText();
    if (text.empty()) {
        SetText(keyFilter_->Blank().c_str());
        text = WindowText();
    }
    DWORD start = 0, end = 0;
    SendMessageA(h, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    Apply(keyFilter_->Type(text, static_cast<int>(start), static_cast<int>(end), c));
}

LRESULT KvMaskEdit::OnKeyDown(WPARAM wParam, LPARAM lParam)
{
    if (!keyFilter_)
        return 0;
    if (wParam != VK_DELETE)
        return DefaultProc(WM_KEYDOWN, wParam, lParam);
    DWORD start = 0, end = 0;
    SendMessageA(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    Apply(keyFilter_->Delete(WindowText(), static_cast<int>(start), static_cast<int>(end)));
    return 0;
}
