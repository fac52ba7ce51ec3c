#pragma once
#include <functional>
#include <string>

// The scheduler's start: one check, or as many as the test setting asks
// for ("TestVals": the wait in minutes after each check, then the number
// of checks), with a beep before every check after the first.
struct SchedulerPasses {
    // One check; gives the "TestVals" text it read.
    std::function<std::string()> check;
    std::function<void()> beep;
    std::function<void(unsigned long milliseconds)> sleep;

    // Runs the checks; gives how many were made.
    int Run() const;
};
