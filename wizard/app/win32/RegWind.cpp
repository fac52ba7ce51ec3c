#include "RegWind.h"

#include "App.h"
#include "ConstraintList.h"
#include "FieldCodec.h"
#include "KvControl.h"
#include "KvRegPage.h"
#include "MethodPage.h"
#include "Packet.h"
#include "RegFile.h"
#include "ScriptInterpreter.h"
#include "Trace.h"
#include "WizardCommandCodes.h"

#include <cstring>

RegWind::RegWind(KvInStream& in, ScriptInterpreter* interpreter, WizardServices& services)
    : services_(services), interpreter_(interpreter)
{
    // Each read moves the stream on, so these calls must keep the order of the line; values that
    // are not used are still read.
    std::string name = in.ReadWord(51);
    char tag[4] = {0, 0, 0, 0};
    // A name shorter than four characters leaves zeros at the end of the tag, and a longer one is
    // cut to four.
    std::memcpy(tag, name.data(), name.size() < 4 ? name.size() : 4);
    in.ReadNumber();   // x and y: the window is centred instead
    in.ReadNumber();
    int w = in.ReadNumber16();
    int h = in.ReadNumber16();
    unsigned flags = static_cast<unsigned>(in.ReadNumber());
    std::string title = in.ReadText(99);

    CreateModeless("BASE", nullptr);
    SetWindow(this);
    SetTag(tag);
    flags_ = flags;
    if (HWND hw = Handle()) {
        SetWindowLongA(hw, GWL_EXSTYLE, GetWindowLongA(hw, GWL_EXSTYLE) | WS_EX_APPWINDOW);
        // A 640 wide window on a 1024 wide screen gets x = 192; one larger than the screen gets a
        // negative position.
        int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
        int y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
        SetWindowPos(hw, (flags & kWizardTopmost) ? HWND_TOPMOST : nullptr, x, y, w, h,
                     SWP_NOACTIVATE | ((flags & kWizardTopmost) ? 0 : SWP_NOZORDER));
        SetWindowTextA(hw, title.c_str());
    }
    // During construction a virtual call stays in this class, so an override of LoadRecord in a
    // derived wizard does not run here.
    if (!(flags_ & kWizardNoDataFile))
        LoadRecord();
}

RegWind::~RegWind()
{
    // SaveRecord writes from the record, so values still on the visible page count only if
    // CollectPage ran before; an override in a derived class is no longer reached.
    if (!(flags_ & kWizardNoDataFile))
        SaveRecord();
    DeletePages();
    ConstraintList::Instance().DeleteAllConstraints();
}

void RegWind::DeletePages()
{
    eventsSuppressed_ = 1;
    // The pages are the wizard's children, the last one made goes first;
    // pages the array had no room for go with them.
    children_.DestroyAll(true);
    for (KvRegPage*& page : pages_)
        page = nullptr;
    eventsSuppressed_ = 0;
    pageCount_ = 0;
    currentPage_ = -1;
    methodPage_ = nullptr;
    ++pageGeneration_;
}

KvRegPage* RegWind::Page(int index) const
{
    // Out of range gives null, so callers may pass currentPage_ even while it is -1.
    return index >= 0 && index < pageCount_ ? pages_[index] : nullptr;
}

void RegWind::SetSuccessPageTag(const char* tag)
{
    // Copies exactly four bytes without a terminator, so tag must have at least four.
    std::memcpy(successPageTag_, tag, 4);
}

bool RegWind::AddPage(KvRegPage* page, int kind)
{
    if (pageCount_ >= kMaxPages) {
        page->Show(false);
        return false;
    }
    // Runs for the first page of each script load, since DeletePages sets the count back to 0.
    if (pageCount_ == 0)
        FindProductRecord();
    else
        page->Show(false);
    pages_[pageCount_++] = page;
    // The cast is not checked at run time: kMethodPage may be passed only with a MethodPage.
    if (kind == kMethodPage)
        methodPage_ = static_cast<MethodPage*>(page);
    return true;
}

void RegWind::Start()
{
    // An alternate page of 0 means none is set, so the alternate start can never name the first
    // page.
    int start = startPage_;
    if (alternateStart_ && alternateStartPage_ != 0)
        start = alternateStartPage_;
    if (start != currentPage_)
        GoToPage(start);
    if (!(flags_ & kWizardHidden) && Handle()) {
        ShowWindow(Handle(), SW_SHOW);
        SetForegroundWindow(Handle());
    }
}

void RegWind::GoToPage(int index)
{
    // Timed as the first page's: the start-up trace ends before any later change.
    fw::PhaseScope phase("first page");
    if (pageCount_ == 0)
        return;
    // Callers may overshoot: with five pages, 9 becomes 4 and -2 becomes 0.
    if (index < 0)
        index = 0;
    if (index > pageCount_ - 1)
        index = pageCount_ - 1;
    if (index == currentPage_)
        return;
    KvRegPage* current = Page(currentPage_);
    // The chosen method is stored under ";MTH" before anything can refuse the move;
    // GetChosenMethod looks it up there.
    if (current && current == methodPage_) {
        char code[8];
        methodPage_->GetMethod(code);
        record_.Fields().Set(";MTH", code);
    }
    if (current) {
        // Only a move forward validates, so the user can go back from a half-filled page. A
        // refusal leaves currentPage_ and the visible page as they were.
        if (!CollectPage(index > currentPage_))
            return;
        current->Show(false);
        OnPageHidden(currentPage_);
    }
    // Must come before ApplyValues, because SetControlValue looks for elements on the current page
    // only.
    currentPage_ = index;
    KvRegPage* page = pages_[index];
    ApplyValues(page->FirstVisit());
    page->ClearFirstVisit();
    OnPageShown(index);
    page->Show(true);
    std::string title = page->Text();
    if (!title.empty() && Handle())
        SetWindowTextA(Handle(), title.c_str());
    page->Activate();
}

// Walks the element and then its children, adding each value to the packet, and stops at the first
// one that fails validation with the focus left on it.
bool RegWind::CollectElement(KvWind* element, bool validate, Packet& packet, FieldList& alternates)
{
    if (validate && !element->Validate()) {
        element->FocusAndSelect(0, 0x7fff);
        return false;
    }
    char tag[4];
    element->GetTag(tag);
    // A tag starting with '-' marks an element without a record value; its children are still
    // visited.
    if (tag[0] != '-') {
        char value[256];
        char alt[256] = "";
        char* altOut = alt;
        element->GetValueAndAlt(value, sizeof value, &altOut, sizeof alt);
        Field f(tag, value, std::strlen(value));
        std::string bytes;
        f.WriteRecord(bytes);
        packet.Append(bytes.data(), static_cast<long>(bytes.size()));
        // GetValueAndAlt may change altOut; null afterwards means there is no alternate to store.
        if (altOut)
            alternates.Set(tag, altOut);
    }
    // A composite speaks for its parts, so they are not collected one by one.
    if (element->GetFlags() & kFlagComposite)
        return true;
    for (KvWind* child : element->GetChildren())
        if (!CollectElement(child, validate, packet, alternates))
            return false;
    return true;
}

bool RegWind::CollectPage(bool validate)
{
    KvRegPage* page = Page(currentPage_);
    if (!page)
        return true;
    Packet packet('D');
    FieldList alternates;
    // Nothing is merged until the whole page has been collected, so a refusal leaves the record's
    // lists unchanged.
    if (!CollectElement(page, validate, packet, alternates))
        return false;
    static const char closing[6] = {'Z', 'Z', 'Z', 'Z', ':', '\0'};
    packet.Append(closing, sizeof closing);
    FieldList values;
    ReadFields(packet, nullptr, &values, 0);
    record_.Fields().Merge(values);
    record_.AlternateValues().Merge(alternates);
    // ApplyValues reads the initial values, so this is how typed answers reach later pages and
    // return on a second visit.
    record_.InitialValues().Merge(record_.Fields());
    return true;
}

void RegWind::ApplyValues(bool firstVisit)
{
    // Setting a value may raise events that touch the record; walk a copy.
    const FieldList initial = record_.InitialValues();
    for (int i = 0; i < initial.Count(); ++i) {
        const Field& f = initial.At(i);
        if (f.Tag()[0] == '-')
            continue;
        char value[256];
        f.GetValue(value);
        // The whole list is offered to the page; SetControlValue drops tags that have no element
        // on it.
        SetControlValue(f.Tag(), value, firstVisit ? 2 : 0);
    }
}

void RegWind::SetControlValue(const char* tag, const char* value, int flags)
{
    KvRegPage* page = Page(currentPage_);
    if (!page)
        return;
    KvWind* element = page->FindByTag(tag);
    if (!element)
        return;
    const unsigned f = element->GetFlags();
    // Flag 2 means a first visit: such an element then keeps what the script gave it. Callers
    // passing 0, as SETF does, still set it.
    if ((flags & 2) && (f & kFlagKeepScriptValue))
        return;
    if ((flags & 2) && (f & kFlagLoadOnlyIfStored) && !productMatch_)
        return;
    // Parts of a composite are set through the composite, matching how CollectElement reads them.
    if (element->Parent() && (element->Parent()->GetFlags() & kFlagComposite))
        return;
    element->SetValue(value);
}

void RegWind::ShowSuccessPage()
{
    int target = pageCount_ - 1;
    if (std::memcmp(successPageTag_, "????", 4) != 0) {
        for (int i = 0; i < pageCount_; ++i) {
            if (pages_[i]->HasTag(successPageTag_)) {
                target = i;
                break;
            }
        }
    }
    GoToPage(target);
}

void RegWind::SetTopmost(bool on)
{
    if (Handle())
        SetWindowPos(Handle(), on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool RegWind::PreTranslateMessage(MSG* msg)
{
    KvRegPage* page = Page(currentPage_);
    return page && page->PreTranslate(msg);
}

void RegWind::OnAlternateNavigation(int command)
{
    if (command == kCmdAlternateBack)
        OnEvent(this, kCmdBack, 0);
    else if (command == kCmdAlternateNext)
        OnEvent(this, kCmdNext, 0);
}

// GoToPage calls this with currentPage_ already changed and the values set, but before the page
// becomes visible.
void RegWind::OnPageShown(int) {}

// Called while currentPage_ still names the page just hidden.
void RegWind::OnPageHidden(int) {}
