// How long the wizard takes to show its first page, next to a bare dialog
// started in the same run: each program is started in turn, from
// CreateProcess to the first visible top-level window of its process, and
// the medians and their ratio are printed. Then the wizard's test build is
// started with its start-up trace on, for where the time goes.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {
constexpr DWORD kWindowWait = 30000;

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

std::string ProgramDirectory()
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string p(path, n < sizeof path ? n : 0);
    return p.substr(0, p.find_last_of("\\/") + 1);
}

struct Search {
    DWORD process;
    HWND found;
};

BOOL CALLBACK FindVisible(HWND window, LPARAM lParam)
{
    auto* s = reinterpret_cast<Search*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == s->process && IsWindowVisible(window)) {
        s->found = window;
        return FALSE;
    }
    return TRUE;
}

// Milliseconds from CreateProcess to the first visible top-level window of
// the new process, or a negative figure when none came; started, the clock
// reading just before CreateProcess. With until, the process is left to run
// until it says true (or ten seconds pass).
double TimeToWindow(const std::string& program, const std::string& directory, double* started,
                    bool (*until)() = nullptr)
{
    std::string commandLine = "\"" + program + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    const double t0 = NowMs();
    if (started)
        *started = t0;
    if (!CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, directory.c_str(),
                        &startup, &info))
        return -1;
    double elapsed = -1;
    for (;;) {
        Search s = {info.dwProcessId, nullptr};
        EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&s));
        const double now = NowMs();
        if (s.found) {
            elapsed = now - t0;
            break;
        }
        if (now - t0 > kWindowWait || WaitForSingleObject(info.hProcess, 0) == WAIT_OBJECT_0)
            break;
        Sleep(1);
    }
    for (const double t = NowMs(); elapsed >= 0 && until && !until() && NowMs() - t < 10000;)
        Sleep(5);
    // Ended without its exit work: the wizard would otherwise save the
    // record and the next start would differ.
    TerminateProcess(info.hProcess, 0);
    WaitForSingleObject(info.hProcess, 10000);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return elapsed;
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Each start begins without remembered answers, as a first start does.
void ForgetAnswers()
{
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, sizeof windows);
    DeleteFileA((std::string(windows) + "\\Formwell.dat").c_str());
}

// The trace of one start: phase totals and the marks' clock readings.
struct Trace {
    std::map<std::string, double> phases;
    std::map<std::string, double> marks;
};

std::string tracePath;

Trace ReadTrace(const std::string& path)
{
    Trace t;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, name, word;
        words >> kind;
        // Names may hold spaces; the figure is the last word.
        std::vector<std::string> rest;
        while (words >> word)
            rest.push_back(word);
        if (rest.size() < 2)
            continue;
        const double figure = std::atof(rest.back().c_str());
        rest.pop_back();
        for (size_t i = 0; i < rest.size(); ++i)
            name += (i ? " " : "") + rest[i];
        if (kind == "phase")
            t.phases[name] += figure;
        else if (kind == "mark")
            t.marks[name] = figure;
    }
    return t;
}
}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::string bin = ProgramDirectory();
    const std::string bare = bin + "bare_dialog.exe";
    const std::string wizard = bin + "BRV2.exe";
    const std::string traced = bin + "test\\BRV2.exe";
    // A folder with no development script: the wizard shows its built-in pages.
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string work = std::string(temp) + "formwell-startup-bench";
    CreateDirectoryA(work.c_str(), nullptr);
    DeleteFileA((work + "\\testEN.dat").c_str());

    // One start of each first, so both find Wine's server and files warm.
    ForgetAnswers();
    TimeToWindow(bare, work, nullptr);
    TimeToWindow(wizard, work, nullptr);

    // More programs named after the rounds (an earlier build of the wizard,
    // say) are timed in the same rounds.
    std::vector<std::string> programs = {bare, wizard, bin + "bare_dialog_imports.exe"};
    const char* const labels[] = {"bare dialog", "BRV2.exe", "bare dialog importing the wizard's DLLs"};
    for (int a = 2; a < argc; ++a)
        programs.push_back(argv[a]);
    std::vector<std::vector<double>> times(programs.size());
    for (int i = 0; i < rounds; ++i) {
        // The order turns each round, so no program always follows another.
        for (size_t k = 0; k < programs.size(); ++k) {
            const size_t p = (i + k) % programs.size();
            ForgetAnswers();
            const double ms = TimeToWindow(programs[p], work, nullptr);
            if (ms < 0) {
                std::printf("%s showed no window\n", programs[p].c_str());
                return 1;
            }
            times[p].push_back(ms);
        }
    }
    const double bareMs = Median(times[0]);
    std::printf("start-up: CreateProcess to the first visible window, medians of %d alternated starts\n", rounds);
    std::printf("  %-44s %8.1f ms\n", labels[0], bareMs);
    for (size_t p = 1; p < programs.size(); ++p) {
        const double ms = Median(times[p]);
        std::printf("  %-44s %8.1f ms   ratio %5.2f\n", p < 3 ? labels[p] : programs[p].c_str(), ms,
                    bareMs > 0 ? ms / bareMs : 0);
    }
    std::printf("  goal: BRV2.exe at most 1.15 times the bare dialog\n");

    // Where the wizard's time goes, from its test build's trace.
    tracePath = work + "\\startup-trace.txt";
    SetEnvironmentVariableA("FW_STARTUP_TRACE", tracePath.c_str());
    std::map<std::string, std::vector<double>> figures;
    std::vector<std::string> order;
    auto add = [&](const std::string& name, double ms) {
        if (!figures.count(name))
            order.push_back(name);
        figures[name].push_back(ms);
    };
    for (int i = 0; i < rounds; ++i) {
        DeleteFileA(tracePath.c_str());
        ForgetAnswers();
        double started = 0;
        const double shown = TimeToWindow(traced, work, &started, [] {
            // The phases are written at the first empty queue.
            return ReadTrace(tracePath).marks.count("first idle") > 0;
        });
        if (shown < 0)
            continue;
        const Trace t = ReadTrace(tracePath);
        auto mark = [&](const char* name) {
            auto at = t.marks.find(name);
            return at == t.marks.end() ? -1.0 : at->second;
        };
        if (mark("entry") >= 0)
            add("process start to the wizard's entry", mark("entry") - started);
        for (const char* p : {"start-up", "wizard window", "data file", "script", "pages", "elements",
                              "list fills", "fonts", "pictures", "first page"}) {
            auto at = t.phases.find(p);
            add(p, at == t.phases.end() ? 0 : at->second);
        }
        if (mark("first page shown") >= 0 && mark("first idle") >= 0)
            add("first paint (shown to the first empty queue)", mark("first idle") - mark("first page shown"));
        if (mark("entry") >= 0 && mark("first idle") >= 0)
            add("entry to the first page painted", mark("first idle") - mark("entry"));
        add("CreateProcess to the first visible window", shown);
    }
    // The bare dialog's own entry, for what the runtime and the loader cost
    // each program before its first line.
    std::vector<double> bareEntry, bareShown;
    for (int i = 0; i < rounds; ++i) {
        DeleteFileA(tracePath.c_str());
        double started = 0;
        if (TimeToWindow(bare, work, &started, [] { return ReadTrace(tracePath).marks.count("entry") > 0; }) < 0)
            continue;
        const Trace t = ReadTrace(tracePath);
        auto entry = t.marks.find("entry"), shown = t.marks.find("first page shown");
        if (entry == t.marks.end() || shown == t.marks.end())
            continue;
        bareEntry.push_back(entry->second - started);
        bareShown.push_back(shown->second - entry->second);
    }
    SetEnvironmentVariableA("FW_STARTUP_TRACE", nullptr);
    std::printf("phases of the test build's start, medians of %d starts (ms; each phase less the phases inside "
                "it; \"script\" is reading and the commands that make no window)\n",
                rounds);
    for (const std::string& name : order)
        std::printf("  %-48s %8.1f\n", name.c_str(), Median(figures[name]));
    std::printf("the bare dialog, medians of %d starts (ms)\n", rounds);
    std::printf("  %-48s %8.1f\n", "process start to the bare dialog's entry", Median(bareEntry));
    std::printf("  %-48s %8.1f\n", "entry to its window shown", Median(bareShown));
    ForgetAnswers();
    return 0;
}
