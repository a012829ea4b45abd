// The tap highlight's clears, in the order taps make them, and with the highlight gone.
#include "views/BriefHighlight.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace n5
{

namespace
{
using namespace std::chrono_literals;
using Change = std::pair<std::optional<int>, std::optional<int>>;

struct Recorded
{
    std::unique_ptr<BriefHighlight<int>> highlight;
    std::vector<Change> changes;

    explicit Recorded (int milliseconds)
        : highlight (std::make_unique<BriefHighlight<int>> (milliseconds, [this] (auto old, auto now) { changes.push_back ({ old, now }); }))
    {
    }

    bool cleared() const { return highlight->get() == std::nullopt; }
};
} // namespace

TEST (BriefHighlight, ATapClearsOnlyTheKeyItLitAndTwoTapsOnOneKeyClearOnce)
{
    Recorded moved (20);
    moved.highlight->light (1);
    moved.highlight->light (2);
    ASSERT_TRUE (testkit::runMessagesUntil ([&] { return moved.cleared(); }, 5s));
    testkit::runMessagesFor (60ms); // the first tap's clear found 2 lit and left it; nothing more comes
    EXPECT_EQ (moved.changes, (std::vector<Change> { { std::nullopt, 1 }, { 1, 2 }, { 2, std::nullopt } }));

    Recorded twice (20);
    twice.highlight->light (1);
    twice.highlight->light (1);
    ASSERT_TRUE (testkit::runMessagesUntil ([&] { return twice.cleared(); }, 5s));
    testkit::runMessagesFor (60ms);
    EXPECT_EQ (twice.changes, (std::vector<Change> { { std::nullopt, 1 }, { 1, std::nullopt } }));

    // The light comes back with the next tap and clears again.
    twice.highlight->light (1);
    ASSERT_TRUE (testkit::runMessagesUntil ([&] { return twice.cleared(); }, 5s));
    EXPECT_EQ (twice.changes.size(), 4u);
}

TEST (BriefHighlight, AHighlightThatGoesLeavesNoClearWaiting)
{
    Recorded gone (10);
    gone.highlight->light (1);
    gone.highlight.reset();
    testkit::runMessagesFor (100ms);
    EXPECT_EQ (gone.changes, (std::vector<Change> { { std::nullopt, 1 } }));
}

} // namespace n5
