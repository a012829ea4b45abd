/*
 * Tests the welcome door. drivenBy decides from launch arguments whether a run counts as driven
 * and so skips the welcome. doorTag and doorKey build a tag and a settings key from a letter and a
 * number. doorIsOpen and afterDoor read that key through a Services bundle made of a settings
 * store, a notification centre and the driven flag. afterDoor either runs its action at once or
 * leaves a waiter on the centre, which acts once on doorOpened posted with its exact tag.
 */
#include "chrome/HollinWelcome.h"

#include <gtest/gtest.h>

namespace n5
{

// Per the table, an empty list, -NSDocumentRevisionsDebugMode YES, -AppleLanguages, -Applesauce
// and a plain file name are not driven. -nsfoo, a lone dash, --smoke after a file, a list starting
// -NSQuit and -apple are driven.
TEST (HollinWelcome, LaunchArgumentsThatCountTheWelcomeAsCompleted)
{
    const struct
    {
        juce::StringArray arguments;
        bool driven;
    } cases[] {
        { {}, false },
        { { "-NSDocumentRevisionsDebugMode", "YES" }, false },
        { { "-AppleLanguages" }, false },
        { { "-Applesauce" }, false },
        { { "file.txt" }, false },
        { { "-nsfoo" }, true },
        { { "-" }, true },
        { { "file.txt", "--smoke" }, true },
        { { "-NSQuit", "-x" }, true },
        { { "-apple" }, true },
    };

    for (auto& c : cases)
    {
        // The cases have no names, so the joined arguments identify a failing row in the output.
        SCOPED_TRACE (c.arguments.joinIntoString (" ").toStdString());
        EXPECT_EQ (HollinWelcome::drivenBy (c.arguments), c.driven);
    }
}

TEST (HollinWelcome, DoorTagAndKeyAreBuiltFromLetterAndNumber)
{
    EXPECT_EQ (HollinWelcome::doorTag ("N", "5"), "N-5");
    // The key wraps the tag in a prefix and a .v2 suffix, so a flag stored under the bare tag is
    // never read, as the next test shows.
    EXPECT_EQ (HollinWelcome::doorKey ("N", "5"), "hollin.welcome.N-5.v2");
}

class HollinWelcomeDoor : public ::testing::Test
{
protected:
    MemoryKeyValueStore settings;
    NotificationCenter centre;

    // Each call makes a fresh Services over the fixture's own store and centre. driven defaults to
    // false, so only tests that pass true take the driven path.
    HollinWelcome::Services services (bool driven = false) { return { settings, centre, driven }; }
};

TEST_F (HollinWelcomeDoor, FollowsTheStoredFlagOfItsOwnKeyAtEveryCall)
{
    EXPECT_FALSE (HollinWelcome::doorIsOpen ("N", "5", services()));

    // A flag set under another product's key and one set under this tag without .v2 both leave the
    // door shut.
    settings.setBool ("hollin.welcome.M-4.v2", true);
    settings.setBool ("hollin.welcome.N-5", true);
    EXPECT_FALSE (HollinWelcome::doorIsOpen ("N", "5", services()));

    // Only the exact key opens the door, and doorIsOpen reads it anew at each call.
    settings.setBool ("hollin.welcome.N-5.v2", true);
    EXPECT_TRUE (HollinWelcome::doorIsOpen ("N", "5", services()));
}

TEST_F (HollinWelcomeDoor, ADrivenRunIsOpenWithoutTouchingTheSettings)
{
    // The flag is stored as false and the write count is taken afterwards. The checks below then
    // show that a driven run reports open despite the false flag and writes nothing.
    settings.setBool ("hollin.welcome.N-5.v2", false);
    const auto writes = settings.writeCount();

    EXPECT_TRUE (HollinWelcome::doorIsOpen ("N", "5", services (true)));

    int runs = 0;
    HollinWelcome::afterDoor (
        "N", "5", [&] { ++runs; }, services (true));
    EXPECT_EQ (runs, 1);
    EXPECT_EQ (settings.writeCount(), writes);
}

TEST_F (HollinWelcomeDoor, AnOpenDoorRunsTheActionAtOnceAndLeavesNoWaiter)
{
    settings.setBool ("hollin.welcome.N-5.v2", true);
    int runs = 0;

    HollinWelcome::afterDoor (
        "N", "5", [&] { ++runs; }, services());
    EXPECT_EQ (runs, 1);

    // Posting the tag after the action ran does not run it again, which shows afterDoor left no
    // waiter behind.
    centre.post (HollinWelcome::doorOpened, "N-5");
    EXPECT_EQ (runs, 1);
}

TEST_F (HollinWelcomeDoor, AWaiterActsOnlyOnItsOwnTagAndThenOnlyOnce)
{
    int runs = 0;
    HollinWelcome::afterDoor (
        "N", "5", [&] { ++runs; }, services());

    // The steps run in order against one waiter, and runsAfter is the running total expected after
    // each post.
    const struct
    {
        const char* what;
        const char* name;
        NotificationCenter::Object object;
        int runsAfter;
    } steps[] {
        { "another product's tag", HollinWelcome::doorOpened, "M-4", 0 },
        { "no object", HollinWelcome::doorOpened, std::nullopt, 0 },
        { "the tag under another name", HollinWelcome::openManual, "N-5", 0 },
        { "the tag's prefix", HollinWelcome::doorOpened, "N-", 0 },
        { "its own tag", HollinWelcome::doorOpened, "N-5", 1 },
        { "its own tag again", HollinWelcome::doorOpened, "N-5", 1 },
    };

    for (auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        // std::nullopt covers a post with no object. The "N-" row shows the match is on the whole
        // tag, not a prefix.
        centre.post (step.name, step.object);
        EXPECT_EQ (runs, step.runsAfter);
    }
}

TEST_F (HollinWelcomeDoor, TwoWaitersEachRunOnceOnTheSameNotification)
{
    std::vector<int> runs;
    HollinWelcome::afterDoor (
        "N", "5", [&] { runs.push_back (1); }, services());
    HollinWelcome::afterDoor (
        "N", "5", [&] { runs.push_back (2); }, services());

    // On the first post each waiter runs once, in the order they were added. The second post runs
    // neither.
    centre.post (HollinWelcome::doorOpened, "N-5");
    centre.post (HollinWelcome::doorOpened, "N-5");

    EXPECT_EQ (runs, (std::vector<int> { 1, 2 }));
}

TEST_F (HollinWelcomeDoor, AnActionThatPostsTheDoorAgainDoesNotRunItsWaiterTwice)
{
    int runs = 0;
    // The action posts its own tag again from inside the notification. The count stays at 1, so
    // the waiter does not run on a post made during its own action.
    HollinWelcome::afterDoor (
        "N", "5", [&] { ++runs; centre.post (HollinWelcome::doorOpened, "N-5"); }, services());

    centre.post (HollinWelcome::doorOpened, "N-5");

    EXPECT_EQ (runs, 1);
}

} // namespace n5
