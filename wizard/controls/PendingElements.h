#pragma once
#include <cstddef>
#include <functional>
#include <vector>

// The element lines of hidden pages, already read, whose windows are made
// later: each step makes what one script command would have made at that
// point, and the steps run strictly in script order, a page at a time, so
// the wizard they leave is the one immediate building gives. A page's
// steps begin with a page mark.
class PendingElements {
public:
    using Step = std::function<void()>;

    // True while steps wait; the commands that build then wait behind them.
    bool Waiting() const { return next_ < steps_.size(); }
    // True while steps run: the pages not yet reached are not there yet.
    bool Building() const { return building_; }

    // pageStart marks the first step of a page.
    void Add(Step step, bool pageStart = false);
    // Runs the steps of the next waiting page; false when none waits or
    // when called from inside a step.
    bool BuildNextPage();
    // Runs every waiting step, in order.
    void CompleteAll();
    // Forgets the waiting steps (their pages are going).
    void Clear();

private:
    std::vector<Step> steps_;
    std::vector<bool> pageStarts_;
    std::size_t next_ = 0;
    bool building_ = false;
};
