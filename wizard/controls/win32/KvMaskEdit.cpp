/*
 * Edits text through a KeyFilter built from the rule's mask, instead of letting the edit control
 * change it. Typed characters and the Delete key pass the current text and selection to the
 * filter, and Apply writes back its result and caret. Until SetConstraint supplies a rule there is
 * no filter and both are ignored.
 */
#include "KvMaskEdit.h"

#include "Constraint.h"

#include <cstring>

namespace {
constexpr int kCaretWidth = 7;
constexpr int kCaretHeight = 14;
}  // namespace

KvMaskEdit::KvMaskEdit(KvInStream& in, KvWind* parent, unsigned flags) : KvEdit(in, parent, flags) {}

KvMaskEdit::KvMaskEdit(const ElementLine& line, KvWind* parent, unsigned flags) : KvEdit(line, parent, flags) {}

void KvMaskEdit::SetConstraint(Constraint* constraint)
{
    keyFilter_.reset();
    if (constraint) {
        std::string mask, blank;
        constraint->GetMask(&mask, &blank);
        keyFilter_ = std::make_unique<KeyFilter>(mask, blank);
    }
    // Skips KvEdit's version, which would set a length limit on the control.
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
    // One extra character leaves room for the terminator, which the resize below drops again.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    if (h)
        GetWindowTextA(h, &text[0], length + 1);
    text.resize(std::strlen(text.c_str()));
    return text;
}

void KvMaskEdit::Apply(const KeyFilter::Edit& edit)
{
    // A refused key leaves text, selection and scroll position untouched.
    if (!edit.changed)
        return;
    SetText(edit.text.c_str());
    SetSel(edit.caret, edit.caret);
    ScrollCaret();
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
    // The filter works on a filled-in template, so an empty field gets the blank one first; the
    // selection is read after that, because SetText can move it.
    if (text.empty()) {
        SetText(keyFilter_->Blank().c_str());
        text = WindowText();
    }
    int start = 0, end = 0;
    GetSel(&start, &end);
    Apply(keyFilter_->Type(text, start, end, c));
}

void KvMaskEdit::OnKeyDown(UINT key)
{
    // Without a mask the field takes no keys at all.
    if (!keyFilter_)
        return;
    if (key != VK_DELETE) {
        Default();
        return;
    }
    int start = 0, end = 0;
    GetSel(&start, &end);
    Apply(keyFilter_->Delete(WindowText(), start, end));
}
