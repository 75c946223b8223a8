/*
 * Checks the undo and redo history of page colour changes by recording before/after pairs and
 * comparing the steps that undo and redo hand back. The coloured pages differ only in the red
 * channel of their text colour, so a run of changes can be followed by its numbers. Each test
 * starts with a history of its own.
 */
#include "model/page_history.h"

#include <gtest/gtest.h>

#include <string>

namespace tintwell {
namespace {

PageColors WithText(int red)
{
    PageColors page;
    page[ColorRole::Text] = RoleChannels{red, 0, 0};
    return page;
}

PageStep Step(const PageColors& before, const PageColors& after, std::string subject = "Text Color")
{
    return {before, after, std::move(subject)};
}

TEST(PageHistory, UndoAndRedoWalkTheStepsBackAndForth)
{
    PageHistory history;
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undo(), std::nullopt);
    EXPECT_EQ(history.redo(), std::nullopt);

    history.record(Step(PageColors{}, WithText(1)));
    history.record(Step(WithText(1), WithText(2), "page colours"));
    EXPECT_TRUE(history.canUndo());
    EXPECT_FALSE(history.canRedo());

    const auto newest = history.undo();
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->before, WithText(1));
    EXPECT_EQ(newest->after, WithText(2));
    EXPECT_EQ(newest->subject, "page colours");
    EXPECT_TRUE(history.canRedo());

    const auto first = history.undo();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->before, PageColors{});
    EXPECT_FALSE(history.canUndo());

    // Redo runs opposite to undo: the step undone last, up to text 1, comes back first.
    EXPECT_EQ(history.redo()->after, WithText(1));
    EXPECT_EQ(history.redo()->after, WithText(2));
    EXPECT_FALSE(history.canRedo());
}

TEST(PageHistory, ANewChangeDropsWhatCouldBeRedone)
{
    PageHistory history;
    history.record(Step(PageColors{}, WithText(1)));
    history.record(Step(WithText(1), WithText(2)));
    history.undo();
    ASSERT_TRUE(history.canRedo());
    // The undo above went back to text 1, so the new step branches off there and 1 to 3 takes the
    // place of 1 to 2.
    history.record(Step(WithText(1), WithText(3)));
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undo()->after, WithText(3));
}

TEST(PageHistory, AChangeThatChangesNothingIsNoStep)
{
    PageHistory history;
    history.record(Step(PageColors{}, WithText(1)));
    history.undo();
    history.record(Step(WithText(1), WithText(1)));
    // It neither counts nor drops what could be redone.
    EXPECT_FALSE(history.canUndo());
    EXPECT_TRUE(history.canRedo());
}

TEST(PageHistory, KeepsTheNewestStepsUpToItsDepth)
{
    PageHistory history;
    // Five steps more than the history keeps: 0 to 1 through 4 to 5 fall out, so the oldest one
    // left starts at text 5.
    for (int step = 0; step < static_cast<int>(PageHistory::kDepth) + 5; ++step)
        history.record(Step(WithText(step), WithText(step + 1)));
    std::size_t undone = 0;
    std::optional<PageStep> oldest;
    while (const auto step = history.undo()) {
        oldest = step;
        ++undone;
    }
    EXPECT_EQ(undone, PageHistory::kDepth);
    EXPECT_EQ(oldest->before, WithText(5));
}

}  // namespace
}  // namespace tintwell
