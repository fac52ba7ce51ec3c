/*
 * Implements the element tree and the owning list of children beneath each node. Text, visibility,
 * position and focus pass straight to the window handle behind window_, and without a handle those
 * calls do nothing or give a neutral result. Tag, flags, alternate value and constraint live in
 * the element itself. Events start in SendEvent, climb through the OnEvent of each parent, and
 * then go to the sender's listeners. An element's tag should be set before SetWindow or changed
 * with SetTag, because only these two write it to the window property.
 */
#include "KvWind.h"

#include "Constraint.h"
#include "KvFont.h"
#include "Window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

ChildList::ChildList() = default;

ChildList::~ChildList()
{
    DestroyAll();
}

KvWind* ChildList::Add(std::unique_ptr<KvWind> child)
{
    owned_.push_back(std::move(child));
    return owned_.back().get();
}

// A pointer that is not in the list gives null and changes nothing. A child's destructor relies on
// this, since DestroyAll has already taken that child out when it runs.
std::unique_ptr<KvWind> ChildList::Release(KvWind* child)
{
    auto it = std::find_if(owned_.begin(), owned_.end(), [child](const auto& c) { return c.get() == child; });
    if (it == owned_.end())
        return nullptr;
    std::unique_ptr<KvWind> taken = std::move(*it);
    owned_.erase(it);
    return taken;
}

void ChildList::DestroyAll(bool lastFirst)
{
    while (!owned_.empty()) {
        // The position is looked up afresh on each pass, because a child's destructor may remove
        // other entries and invalidate older iterators.
        auto at = lastFirst ? owned_.end() - 1 : owned_.begin();
        std::unique_ptr<KvWind> child = std::move(*at);
        // The entry goes before the child dies, so the RemoveChild call from the child's
        // destructor finds nothing and cannot delete it twice.
        owned_.erase(at);
        child.reset();
    }
}

KvWind::KvWind(KvWind* parent) : parent_(parent) {}

KvWind::~KvWind()
{
    // From here SendEvent on this element returns 0, so teardown of the children cannot start new
    // events from it.
    eventsSuppressed_ = 1;
    // Children go while this element's members are still alive, since each child's destructor
    // calls back into RemoveChild on its parent.
    children_.DestroyAll();
    if (parent_)
        parent_->RemoveChild(this);
    // The window part may outlive this side by a moment; drop the tag mark.
    if (HWND h = Hwnd())
        RemovePropA(h, kTagProperty);
}

HWND KvWind::Hwnd() const
{
    return window_ ? window_->Handle() : nullptr;
}

void KvWind::SetWindow(fw::Window* window)
{
    window_ = window;
    if (HWND h = Hwnd())
        SetPropA(h, kTagProperty, reinterpret_cast<HANDLE>(PackTag(tag_)));
}

void KvWind::RemoveChild(KvWind* child)
{
    // Called from the child's own destructor: give it up, do not destroy it again.
    children_.Release(child).release();
}

void KvWind::ReadTag(KvInStream& in)
{
    in.ReadTag(tag_);
}

// Changes only the field. A window that is already bound keeps its old property value, unlike with
// SetTag.
void KvWind::UseTag(const char* tag)
{
    std::memcpy(tag_, tag, 4);
}

bool KvWind::HasTag(const char* tag) const
{
    return std::memcmp(tag_, tag, 4) == 0;
}

void KvWind::GetRect(KRect* out) const
{
    *out = KRect{};
}

void KvWind::SetRect(const KRect& r)
{
    // Win32 wants a width and height, so right and bottom lie just outside the area: left 10 and
    // right 110 give a width of 100.
    if (HWND h = Hwnd())
        SetWindowPos(h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Works through the virtual GetRect and SetRect. The GetRect here yields all zeros, so an element
// that is to keep its size when moved must override it.
void KvWind::MoveBy(int dx, int dy)
{
    KRect r;
    GetRect(&r);
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
    SetRect(r);
}

void KvWind::MoveTo(int x, int y)
{
    KRect r;
    GetRect(&r);
    MoveBy(x - r.left, y - r.top);
}

void KvWind::SetSize(int width, int height)
{
    KRect r;
    GetRect(&r);
    r.right = r.left + width;
    r.bottom = r.top + height;
    SetRect(r);
}

bool KvWind::CanShow()
{
    return true;
}

// The result is what CanShow says, whatever was asked for; a false answer does not stop the window
// from being shown.
bool KvWind::Show(bool show)
{
    bool can = CanShow();
    if (HWND h = Hwnd())
        ShowWindow(h, show ? SW_SHOW : SW_HIDE);
    return can;
}

void KvWind::GetTag(char* out) const
{
    std::memcpy(out, tag_, 4);
}

void KvWind::SetTag(const char* tag)
{
    std::memcpy(tag_, tag, 4);
    if (HWND h = Hwnd())
        SetPropA(h, kTagProperty, reinterpret_cast<HANDLE>(PackTag(tag_)));
}

void KvWind::SetText(const char* text)
{
    if (HWND h = Hwnd())
        SetWindowTextA(h, text ? text : "");
}

char* KvWind::GetText(char* buffer, int size)
{
    if (size <= 0)
        return buffer;
    // Terminating first means an element without a window reads as empty text instead of leaving
    // the buffer undefined.
    buffer[0] = '\0';
    if (HWND h = Hwnd())
        GetWindowTextA(h, buffer, size);
    return buffer;
}

void KvWind::SetValue(const char* text)
{
    SetText(text);
}

// Parses the leading decimal digits of the virtual GetValue: "12 km" gives 12, and text without a
// leading number gives 0.
long KvWind::GetIntValue()
{
    char buffer[100];
    GetValue(buffer, sizeof buffer);
    return std::strtol(buffer, nullptr, 10);
}

// The caller passes a pointer to its own alternate buffer pointer. That pointer is nulled when
// there is no alternate value, so it must be tested before use.
char* KvWind::GetValueAndAlt(char* buffer, int size, char** altBuffer, int altSize)
{
    GetValue(buffer, size);
    if (altBuffer && *altBuffer) {
        if (altValue_)
            GetAltValue(*altBuffer, altSize);
        else
            *altBuffer = nullptr;
    }
    return buffer;
}

char* KvWind::GetValue(char* buffer, int size)
{
    return GetText(buffer, size);
}

char* KvWind::GetAltValue(char* buffer, int size)
{
    if (!altValue_ || size <= 0)
        return nullptr;
    // One byte is kept for the terminator: with size 4, "ABCDE" is cut to "ABC".
    std::size_t n = std::min(altValue_->size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, altValue_->data(), n);
    buffer[n] = '\0';
    return buffer;
}

void KvWind::Enable(bool enable)
{
    if (HWND h = Hwnd())
        EnableWindow(h, enable);
}

int KvWind::GetControlId()
{
    HWND h = Hwnd();
    return h ? GetDlgCtrlID(h) : 0;
}

// The source is handed up unchanged, so an ancestor still sees which element began the event. At
// the root the answer is 0.
long KvWind::OnEvent(KvWind* source, int code, long argument)
{
    return parent_ ? parent_->OnEvent(source, code, argument) : 0;
}

// The result comes from the parent chain alone; what listeners return is dropped.
long KvWind::SendEvent(int code, long argument)
{
    if (eventsSuppressed_)
        return 0;
    long r = OnEvent(this, code, argument);
    // Listeners may be added while an event runs; walk a copy.
    std::vector<KvWind*> listeners = listeners_;
    for (KvWind* l : listeners)
        l->OnEvent(this, code, argument);
    return r;
}

void KvWind::AddListener(KvWind* listener)
{
    listeners_.push_back(listener);
}

int KvWind::CountChildren() const
{
    return static_cast<int>(children_.size());
}

KvWind* KvWind::AddChild(std::unique_ptr<KvWind> child)
{
    return children_.Add(std::move(child));
}

// Searches depth first, starting with this element, so an ancestor wins over a descendant with the
// same tag and earlier siblings win over later ones.
KvWind* KvWind::FindByTag(const char* tag)
{
    if (HasTag(tag))
        return this;
    for (KvWind* c : children_)
        if (KvWind* hit = c->FindByTag(tag))
            return hit;
    return nullptr;
}

KvWind* KvWind::FindByText(const char* text)
{
    // Empty text is refused because it would match the first element without a window or caption.
    if (!text || !*text)
        return nullptr;
    char buffer[256];
    if (std::strcmp(GetText(buffer, sizeof buffer), text) == 0)
        return this;
    for (KvWind* c : children_)
        if (KvWind* hit = c->FindByText(text))
            return hit;
    return nullptr;
}

const ChildList& KvWind::GetChildren() const
{
    return children_;
}

unsigned KvWind::GetFlags() const
{
    return flags_;
}

// Replaces the whole set and returns the old one, which lets a caller restore it; AddFlags only
// adds bits.
unsigned KvWind::SetFlags(unsigned flags)
{
    unsigned was = flags_;
    flags_ = flags;
    return was;
}

void KvWind::AddFlags(unsigned bits)
{
    flags_ |= bits;
}

void KvWind::SuppressEvents(bool suppress)
{
    eventsSuppressed_ = suppress ? 1 : 0;
}

void KvWind::SetConstraint(Constraint* constraint)
{
    constraint_ = constraint;
}

// Without a constraint any value passes. Otherwise the virtual GetValue supplies the text, so an
// override decides what is checked.
bool KvWind::Validate()
{
    if (!constraint_)
        return true;
    char buffer[512];
    GetValue(buffer, sizeof buffer);
    return constraint_->Check(buffer);
}

void KvWind::FocusAndSelect(int start, int end)
{
    if (HWND h = Hwnd()) {
        SetFocus(h);
        SendMessageA(h, EM_SETSEL, start, end);
    }
}

void KvWind::SetFont(KvFont* font)
{
    if (!font)
        return;
    // WM_SETFONT does not copy the font, so its handle must stay valid as long as the window uses
    // it.
    if (HWND h = Hwnd())
        SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(font->Handle()), TRUE);
    SetAlignment(font->Horizontal(), font->Vertical());
    textRed_ = static_cast<short>(font->Red());
    textGreen_ = static_cast<short>(font->Green());
    textBlue_ = font->Blue();
}

void KvWind::ShowByTag(const char* tag, bool show)
{
    if (KvWind* w = FindByTag(tag))
        w->Show(show);
}

void KvWind::SetAlignment(char, char) {}

void KvWind::AddBorder()
{
    if (HWND h = Hwnd()) {
        SetWindowLongA(h, GWL_STYLE, GetWindowLongA(h, GWL_STYLE) | WS_BORDER);
        // Windows caches the frame, so the new border style takes effect only with
        // SWP_FRAMECHANGED; the other flags keep position, size and order.
        SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
}

// Splits at the first caret: "Yes^Y" leaves "Yes" as the text and "Y" as the alternate value,
// while "a^b^c" gives "b^c" as the alternate. Text without a caret is left alone.
void KvWind::SplitAltValue()
{
    char buffer[256];
    GetText(buffer, sizeof buffer);
    char* caret = std::strchr(buffer, '^');
    if (!caret)
        return;
    *caret = '\0';
    SetAltValue(caret + 1);
    SetText(buffer);
}

std::string KvWind::Text()
{
    char buffer[256];
    return GetText(buffer, sizeof buffer);
}

std::string KvWind::Value()
{
    char buffer[256];
    return GetValue(buffer, sizeof buffer);
}
