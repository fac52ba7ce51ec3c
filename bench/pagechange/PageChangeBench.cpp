// How long Next takes on the shipped script: the wizard is built in this
// process as the program builds it, each page's required answers are
// filled in, and its Next button is clicked; the time runs from the click
// to the moment the next page is painted (the queue empty again); between
// clicks the program is idle as it is while a user reads a page. Several
// passes through the pages give the medians. The baseline is the same
// page painted again whole, every window of it, where it stands.
#include "KvControl.h"
#include "KvRegPage.h"
#include "KvWind.h"
#include "OrvelRegApp.h"
#include "RegWind.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {
double NowMs()
{
    static const double perMs = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart / 1000.0;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart / perMs;
}

// Handles every message, paints included, until none is waiting.
void Drain(OrvelRegApp& app)
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!app.PreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

// As the program's own loop does while the user reads the page: with the
// queue empty, the idle work (the hidden pages being built) until none is left.
void Settle(OrvelRegApp& app)
{
    Drain(app);
    for (long count = 0; app.OnIdle(count); ++count)
        Drain(app);
    Drain(app);
}

// Answers that pass the shipped pages' checks.
const std::map<std::string, std::string> kAnswers = {
    {"FNAM", "Ada"},         {"LNAM", "Lovelace"},   {"ADD1", "12 Mill Lane"}, {"CITY", "Springfield"},
    {"ZIPC", "12345"},       {"PHON", "5551234567"}, {"EMAL", "ada@example.com"}, {"DOBM", "07"},
    {"DOBY", "1970"},        {"VAGE", "1"},
};
// Lists whose first entry is the prompt: the second is chosen.
const char* const kChoices[] = {"STAT", "CTRY", "WHPR", "POPR", "INCM", "-RMT"};

void Answer(RegWind& wizard)
{
    KvRegPage* page = wizard.CurrentPageObject();
    if (!page)
        return;
    for (const auto& a : kAnswers)
        if (KvWind* e = page->FindByTag(a.first.c_str()))
            e->SetValue(a.second.c_str());
    for (const char* tag : kChoices)
        if (KvWind* e = page->FindByTag(tag))
            if (HWND h = e->Hwnd()) {
                const LRESULT count = SendMessageA(h, CB_GETCOUNT, 0, 0);
                // The welcome page's method list: the other method leads through the form pages.
                const WPARAM at = std::string(tag) == "-RMT" ? count - 1 : 1;
                SendMessageA(h, CB_SETCURSEL, at, 0);
                SendMessageA(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), CBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(h));
            }
    if (KvWind* date = page->FindByTag("PRDT"))
        for (KvWind* popup : date->GetChildren())
            if (auto* choice = dynamic_cast<KvControl*>(popup))
                choice->SetState(1);
}

HWND VisibleNext(RegWind& wizard)
{
    KvRegPage* page = wizard.CurrentPageObject();
    KvWind* next = page ? page->FindByTag("-NEX") : nullptr;
    return next && next->Hwnd() && IsWindowVisible(next->Hwnd()) ? next->Hwnd() : nullptr;
}

// The wizard's own window, which is a dialog too.
HWND volatile wizardWindow = nullptr;

BOOL CALLBACK CloseIfMessageBox(HWND w, LPARAM)
{
    char cls[16] = "";
    GetClassNameA(w, cls, sizeof cls);
    // The wizard's windows carry their element's tag; a message box has none.
    if (w != wizardWindow && !GetPropA(w, kTagProperty) && std::string(cls) == "#32770" && IsWindowVisible(w)) {
        // The message is the box's longest text.
        std::string message;
        for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            char text[512] = "";
            GetWindowTextA(c, text, sizeof text);
            if (std::string(text).size() > message.size())
                message = text;
        }
        std::printf("a check failed: %s\n", message.c_str());
        PostMessageA(w, WM_COMMAND, IDOK, 0);
    }
    return TRUE;
}

// A message box left by a check that failed would hold the click for ever.
void CloseMessageBoxes(DWORD thread, volatile bool* stop)
{
    while (!*stop) {
        Sleep(200);
        EnumThreadWindows(thread, CloseIfMessageBox, 0);
    }
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int)
{
    const int passes = commandLine && *commandLine ? std::max(1, std::atoi(commandLine)) : 15;
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, sizeof windows);
    const std::string dataFile = std::string(windows) + "\\Formwell.dat";

    std::map<std::string, std::vector<double>> changes;
    std::vector<std::string> order;
    std::vector<double> stay;
    volatile bool stop = false;
    std::thread guard(CloseMessageBoxes, GetCurrentThreadId(), &stop);
    for (int pass = 0; pass < passes; ++pass) {
        DeleteFileA(dataFile.c_str());
        auto app = std::make_unique<OrvelRegApp>();
        if (!app->InitInstance() || !app->Wizard()) {
            std::printf("the wizard could not be built\n");
            stop = true;
            guard.join();
            return 1;
        }
        RegWind& wizard = *app->Wizard();
        wizardWindow = wizard.Handle();
        Settle(*app);
        for (int step = 0; step < 8; ++step) {
            HWND next = VisibleNext(wizard);
            if (!next)
                break;
            Answer(wizard);
            Settle(*app);
            const int from = wizard.CurrentPage();
            const std::string name = wizard.CurrentPageObject()->TagStr();
            double t0 = NowMs();
            SendMessageA(next, BM_CLICK, 0, 0);
            Drain(*app);
            const double ms = NowMs() - t0;
            if (wizard.CurrentPage() == from) {
                std::printf("Next did not leave page %d (%s)\n", from, name.c_str());
                break;
            }
            const std::string label = name + " to " + wizard.CurrentPageObject()->TagStr() + " (page " +
                                      std::to_string(from) + " to " + std::to_string(wizard.CurrentPage()) + ")";
            if (!changes.count(label))
                order.push_back(label);
            changes[label].push_back(ms);
            // The baseline: the page it arrived at, painted again.
            t0 = NowMs();
            wizard.GoToPage(wizard.CurrentPage());
            RedrawWindow(wizard.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            Drain(*app);
            stay.push_back(NowMs() - t0);
        }
        // No answers are kept between passes.
        wizardWindow = nullptr;
        app->ExitInstance();
        app.reset();
        DeleteFileA(dataFile.c_str());
    }
    stop = true;
    guard.join();
    const double base = Median(stay);
    std::printf("page change: Next with its checks to the next page painted, medians of %d passes\n", passes);
    std::printf("  %-40s %8.2f ms   (baseline: the page painted again)\n", "repaint", base);
    std::vector<double> all;
    for (const std::string& label : order) {
        const double ms = Median(changes[label]);
        all.insert(all.end(), changes[label].begin(), changes[label].end());
        std::printf("  %-40s %8.2f ms   ratio %5.1f\n", label.c_str(), ms, base > 0 ? ms / base : 0);
    }
    std::printf("  %-40s %8.2f ms   (goal: at most 16 ms)\n", "every change", Median(all));
    std::fflush(stdout);
    return 0;
}
