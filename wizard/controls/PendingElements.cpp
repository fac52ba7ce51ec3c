/*
 * Queues build steps and runs them page by page in the order added. BuildNextPage runs up to the
 * next page mark, and CompleteAll repeats it until it returns false.
 */
#include "PendingElements.h"

void PendingElements::Add(Step step, bool pageStart)
{
    steps_.push_back(std::move(step));
    pageStarts_.push_back(pageStart);
}

bool PendingElements::BuildNextPage()
{
    if (building_ || !Waiting())
        return false;
    // The destructor resets the flag even when a step throws, so later pages can still be built.
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(building_);
    do {
        // Taken before it runs: a step that clears the queue ends the walk.
        Step step = std::move(steps_[next_]);
        // Advanced before the step runs, so that a Clear called by the step leaves next_ at zero.
        ++next_;
        step();
    } while (Waiting() && !pageStarts_[next_]);
    if (!Waiting()) {
        steps_.clear();
        pageStarts_.clear();
        next_ = 0;
    }
    return true;
}

void PendingElements::CompleteAll()
{
    while (BuildNextPage()) {
    }
}

void PendingElements::Clear()
{
    steps_.clear();
    pageStarts_.clear();
    next_ = 0;
}
