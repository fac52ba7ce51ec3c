// How long the reader takes over the shipped page script, and over one ten
// times as long (its body repeated), in the same run: the second figure
// over the first should be about ten, as reading is linear. Every command
// is read by the language's rules, with no window made.
#include "ScriptProbe.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
std::string ReadAll(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Milliseconds for one complete reading of text, a fresh reader each time.
double ReadOnce(const std::string& text)
{
    ScriptFixture fixture;
    ScriptProbe probe(fixture, [](const std::string&, int* w, int* h) {
        *w = *h = 1;
        return true;
    });
    fixture.env.resources["PAGESEN"] = text;
    const auto start = std::chrono::steady_clock::now();
    fixture.interpreter.RunBuiltInScript("EN");
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double MedianOf(const std::string& text, int runs)
{
    std::vector<double> v;
    for (int i = 0; i < runs; ++i)
        v.push_back(ReadOnce(text));
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
}  // namespace

int main(int argc, char** argv)
{
    const char* path = argc > 1 ? argv[1] : FW_PAGESEN;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 101;
    const std::string shipped = ReadAll(path);
    const std::size_t end = shipped.rfind("\n>END");
    if (shipped.empty() || end == std::string::npos) {
        std::printf("no page script with an END at %s\n", path);
        return 1;
    }
    std::string longer;
    for (int i = 0; i < 10; ++i)
        longer += shipped.substr(0, end + 1);
    longer += shipped.substr(end + 1);

    ReadOnce(shipped);   // warms the caches and the allocator
    // Interleaved halves, so a change in the machine's load falls on both.
    const double a1 = MedianOf(shipped, runs / 2 + 1), b1 = MedianOf(longer, runs / 10 + 1);
    const double a2 = MedianOf(shipped, runs / 2 + 1), b2 = MedianOf(longer, runs / 10 + 1);
    const double a = std::min(a1, a2), b = std::min(b1, b2);
    std::printf("script reading, median of %d readings each\n", runs);
    std::printf("  shipped script   %7zu bytes  %8.3f ms   (goal: under 1 ms)\n", shipped.size(), a);
    std::printf("  ten times longer %7zu bytes  %8.3f ms   ratio %5.2f (linear: about 10)\n", longer.size(), b,
                a > 0 ? b / a : 0);
    return 0;
}
