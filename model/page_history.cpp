/*
 * Keeps two stacks of steps, newest at the back; undo and redo move a step between them, while a
 * new change empties the undone one.
 */
#include "model/page_history.h"

#include <utility>

namespace tintwell {

void PageHistory::record(PageStep step)
{
    if (step.before == step.after)
        return;
    undone_.clear();
    done_.push_back(std::move(step));
    // Checking the depth here is enough: undo and redo only move steps, so both lists together
    // never hold more than kDepth.
    if (done_.size() > kDepth)
        done_.pop_front();
}

std::optional<PageStep> PageHistory::reopen(const PageColors& shown)
{
    if (done_.empty() || done_.back().after != shown)
        return std::nullopt;
    PageStep newest = std::move(done_.back());
    done_.pop_back();
    return newest;
}

std::optional<PageStep> PageHistory::undo() { return moveNewest(done_, undone_); }

std::optional<PageStep> PageHistory::redo() { return moveNewest(undone_, done_); }

std::optional<PageStep> PageHistory::moveNewest(std::deque<PageStep>& from, std::deque<PageStep>& to)
{
    if (from.empty())
        return std::nullopt;
    to.push_back(std::move(from.back()));
    from.pop_back();
    return to.back();
}

}  // namespace tintwell
