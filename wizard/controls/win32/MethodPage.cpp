#include "MethodPage.h"

#include "KvControl.h"
#include "SystemFunction.h"
#include "WizardCommandCodes.h"

#include <shellapi.h>

#include <cstring>

namespace {
const char* const kMethodCodes[] = {";MDR", ";EMR", ";BRR", ";FMR", ";WEB", ";FTP"};
// Indexed by list entry and yields an index into kMethodCodes: entry 0 gives 4, ";WEB", and entry
// 3 gives 0, ";MDR". Both tables must change together.
const int kEntryToMethod[] = {4, 5, 1, 0, 3, 2};
}  // namespace

MethodPage::MethodPage(KvInStream& in, KvWind* parent, HWND parentWindow) : KvRegPage(in, parent, parentWindow) {}

const char* MethodPage::MethodCode(int index)
{
    return index >= 0 && index < 6 ? kMethodCodes[index] : "";
}

void MethodPage::AddWebSite(const std::string& text)
{
    if (webSiteCount_ >= kMaxWebSites)
        return;
    webSites_[webSiteCount_++] = text.substr(0, 256);
}

// A non-null code needs room for five bytes, four characters and the terminator.
int MethodPage::GetMethod(char* code)
{
    if (code) {
        const char* m = MethodCode(method_);
        std::memcpy(code, m, std::strlen(m) + 1);
    }
    return method_;
}

void MethodPage::UpdateMethod(bool fromList)
{
    auto* list = dynamic_cast<KvControl*>(FindByTag("-RMT"));
    if (!list || !fromList)
        return;
    long entry = list->GetState();
    if (entry >= 0 && entry < 6)
        method_ = kEntryToMethod[entry];
}

long MethodPage::OnEvent(KvWind* source, int code, long argument)
{
    if (code == kCmdMethodNext) {
        UpdateMethod(true);
        if (method_ != kWebMethod)
            return parent_ ? parent_->OnEvent(this, kCmdOnTwo, argument) : 0;
    }
    if (code == kCmdMethodNext || code == kCmdMethodWeb) {
        long r = parent_ ? parent_->OnEvent(this, kCmdNext, 0) : 0;
        const std::string& site = webSites_[webSiteIndex_];
        static const auto open = fw::BindSystemFunction<decltype(&ShellExecuteA)>("SHELL32.DLL", "ShellExecuteA");
        if (!site.empty() && open)
            open(nullptr, "open", site.c_str(), nullptr, "", SW_SHOWNA);
        return r;
    }
    if (code == kEventGroupSelection)
        return 0;
    return KvRegPage::OnEvent(source, code, argument);
}
