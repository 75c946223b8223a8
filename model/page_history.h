#pragma once

// The changes of the page that Undo takes back and Redo makes again.

#include "model/page_colors.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace tintwell {

// One change of the page: the page before and after it, and what it changed as the user is told
// ("Text Color", "graphic name", "page colours").
struct PageStep {
    PageColors before;
    PageColors after;
    std::string subject;
};

class PageHistory {
public:
    // So many steps back at the most; the oldest go first.
    static constexpr std::size_t kDepth = 1000;

    // A new change, after which nothing taken back can be made again. A change that leaves the page
    // as it was is none.
    void record(PageStep step);

    // The newest change, taken off to go on as part of a longer one, if it ended with the page as
    // it is; nothing else changes.
    std::optional<PageStep> reopen(const PageColors& shown);

    // The newest change, now taken back; nothing when there is none.
    std::optional<PageStep> undo();
    // The change taken back last, now made again; nothing when there is none.
    std::optional<PageStep> redo();

    bool canUndo() const { return !done_.empty(); }
    bool canRedo() const { return !undone_.empty(); }

private:
    // The newest step of one list, moved onto the other.
    static std::optional<PageStep> moveNewest(std::deque<PageStep>& from, std::deque<PageStep>& to);

    std::deque<PageStep> done_;
    std::deque<PageStep> undone_;
};

}  // namespace tintwell
