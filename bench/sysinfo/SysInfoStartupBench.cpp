// What the computer's facts cost the wizard's start: the speed measurement
// and every fact the shipped script asks for, measured in this process,
// next to the wizard's own start (program start to its window) measured in
// the same run. The facts are read as the 95 family answers them, with the
// processor's speed figure removed from the registry so that the speed is
// measured: the dearest case.
#include "CpuInfo.h"
#include "UiDriver.h"
#include "Win32SystemFacts.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char kProcessor[] = "Hardware\\Description\\System\\CentralProcessor\\0";
constexpr int kRuns = 30;
constexpr int kWizardRuns = 5;
constexpr double kBudgetMs = 50.0;

double Now()
{
    static LARGE_INTEGER f = [] {
        LARGE_INTEGER v;
        QueryPerformanceFrequency(&v);
        return v;
    }();
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return c.QuadPart * 1000.0 / f.QuadPart;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

template <typename F>
double MedianMs(int runs, F&& f)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double start = Now();
        f();
        times.push_back(Now() - start);
    }
    return Median(times);
}

// Takes the speed figure away for the bench's lifetime.
class WithoutSpeedFigure {
public:
    WithoutSpeedFigure()
    {
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProcessor, 0, KEY_ALL_ACCESS, &key_) != ERROR_SUCCESS)
            return;
        DWORD size = sizeof mhz_;
        had_ = RegQueryValueExA(key_, "~MHz", nullptr, nullptr, reinterpret_cast<BYTE*>(&mhz_), &size) == ERROR_SUCCESS;
        RegDeleteValueA(key_, "~MHz");
    }
    ~WithoutSpeedFigure()
    {
        if (!key_)
            return;
        if (had_)
            RegSetValueExA(key_, "~MHz", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&mhz_), sizeof mhz_);
        RegCloseKey(key_);
    }

private:
    HKEY key_ = nullptr;
    DWORD mhz_ = 0;
    bool had_ = false;
};

}  // namespace

int main()
{
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExA(&version);
    if (version.dwPlatformId != 1)
        std::printf("note: not running as the 95 family; the parameters answer empty and cost nothing\n");

    WithoutSpeedFigure noFigure;
    int passes = 0;
    const double speedMs = MedianMs(kRuns, [&] { MeasureCpuSpeedWithTimeStamp(&passes); });
    Win32SystemFacts facts;
    const double factsMs = MedianMs(kRuns, [&] {
        std::string text;
        for (const char* code : {"MNRZ", "OSYS", "HDSZ", "CTYP"})
            facts.GetInfo(code, 0, &text);
        for (const char* name : {"CPUTYPE", "CPUSPD", "MEMORY", "VIDCARD", "SNDCARD", "HASMODEM", "MODEMSPD"})
            facts.GetSysParameter(name);
    });

    // The baseline: the shipped wizard's own start, from the program start
    // to its window.
    UiDriver ui;
    const std::string directory = UiDriver::ArtifactDirectory("sysinfo-bench");
    std::vector<double> starts;
    for (int i = 0; i < kWizardRuns; ++i) {
        const double start = Now();
        if (!ui.Start(UiDriver::ProgramDirectory() + "BRV2.exe", "", directory) || !ui.WaitForWindow()) {
            std::printf("the wizard did not start: %s\n", ui.LastError().c_str());
            return 1;
        }
        starts.push_back(Now() - start);
        ui.Terminate();
    }
    const double wizardMs = Median(starts);

    std::printf("the computer's facts at the wizard's start (medians)\n");
    std::printf("  speed measurement (time-stamp counter, %d passes): %8.2f ms\n", passes, speedMs);
    std::printf("  every fact the shipped script asks for:            %8.2f ms\n", factsMs);
    std::printf("  the wizard's start to its window (baseline):       %8.2f ms\n", wizardMs);
    std::printf("  ratio facts / wizard start:                        %8.4f\n", wizardMs > 0 ? factsMs / wizardMs : 0);
    std::printf("  ratio facts / %.0f ms budget:                       %8.4f\n", kBudgetMs, factsMs / kBudgetMs);
    return 0;
}
