/*
 * Exercises the shared display calls through an in-memory recorder, and the file-backed displayer
 * through a temporary file. Pacing runs without real time: the fake wait records the moment it was
 * asked for and moves the fake clock there. The pacing functions are set on the class, so a test
 * that installs them has to put null back.
 */
#include "Displayer.h"
#include "FileDisplayer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {
struct Recorder : Displayer {
    std::string shown;
    void Clear() override { shown.clear(); }
    void Output(const char* data, std::int16_t length) override { shown.append(data, length); }
};

std::uint32_t gFakeNow = 1000;
std::uint32_t FakeClock() { return gFakeNow; }
std::uint32_t gWaitedUntil = 0;
void FakeWait(std::uint32_t until)
{
    gWaitedUntil = until;
    gFakeNow = until;
}
}  // namespace

TEST(Displayer, LineEndsNumbersClearingAndDisabling)
{
    Recorder d;
    d.DisplayNumber(-42);
    EXPECT_EQ("-42\r\n", d.shown);
    d.SetClearFirst(true);
    d.DisplayText("a", true);
    d.DisplayText("b", true);
    EXPECT_EQ("b", d.shown);
    // The first byte is the length: 3 takes x, y and z and leaves q out.
    const unsigned char pascal[] = {3, 'x', 'y', 'z', 'q'};
    d.DisplayPString(pascal, false);
    EXPECT_EQ("xyz", d.shown);
    EXPECT_TRUE(d.SetEnabled(false));
    d.DisplayText("dropped", true);
    EXPECT_EQ("xyz", d.shown);
    d.DisplayChar('!');   // raw: not subject to enabled or clearing
    EXPECT_EQ("xyz!", d.shown);
}

TEST(Displayer, PacingWaitsOnlyBetweenWrites)
{
    Displayer::SetPacing(FakeClock, FakeWait);
    Recorder d;
    d.SetDelay(15);
    gWaitedUntil = 0;
    d.DisplayText("first", false);
    EXPECT_EQ(0u, gWaitedUntil);
    gFakeNow += 200;
    d.DisplayText("second", false);
    // Counted from the first write at 1000, a delay of 15 means 1500 clock units. The clock
    // already reads 1200, so counting from the second write would give 2700.
    EXPECT_EQ(1000u + 1500u, gWaitedUntil);
    Displayer::SetPacing(nullptr, nullptr);
}

TEST(FileDisplayer, WritesBytesAndDropsWithoutFile)
{
    FileDisplayer none;
    none.DisplayText("nowhere", true);   // no file: nothing happens
    const std::string path = testing::TempDir() + "displayer.txt";
    {
        FileDisplayer file;
        ASSERT_NE(nullptr, file.Open(path.c_str()));
        file.DisplayText("line", true);
        file.DisplayChar('x');
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ("line\r\nx", text.str());
    std::remove(path.c_str());
}
