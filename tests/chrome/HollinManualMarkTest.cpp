/*
 * Tests HollinManualMark with an in-memory settings store, a NotificationCenter and a FakeLater
 * clock. An openManual notification, whatever its object, schedules the open action 300 clock
 * units later, and each notification schedules its own open. Nothing is scheduled when there is no
 * action. Destroying the mark drops any open still due and stops it listening. The found flag is
 * stored only when the state changes to opened.
 */
#include "tests/support/FakeLater.h"

#include "chrome/HollinManualMark.h"

#include <gtest/gtest.h>

namespace n5
{

class HollinManualMarkTest : public ::testing::Test
{
protected:
    MemoryKeyValueStore settings;
    NotificationCenter centre;
    testkit::FakeLater clock;
    int opens = 0;

    std::unique_ptr<HollinManualMark> makeMark (bool opened, bool withOpen = true)
    {
        // When withOpen is false the action stays empty; this is the case that must schedule
        // nothing.
        std::function<void()> open;
        if (withOpen)
            open = [this] { ++opens; };

        return std::make_unique<HollinManualMark> (opened, std::move (open), settings, centre, clock.later());
    }

    // A missing key reads as false, so a fresh store counts as not found.
    bool found() const { return settings.getBool ("hollin.manual.found.v1", false); }
};

TEST_F (HollinManualMarkTest, AnOpenManualNotificationWithAnyObjectOpensTheManualAfterThreeTenths)
{
    auto mark = makeMark (false);

    const NotificationCenter::Object objects[] { "N-5", "M-4", std::nullopt };

    for (auto& object : objects)
    {
        SCOPED_TRACE (object.value_or ("no object"));
        opens = 0;
        centre.post (HollinWelcome::openManual, object);
        // doorOpened is posted as well, but opens ends at exactly one, so it does not schedule an
        // open.
        centre.post (HollinWelcome::doorOpened, object);

        // Advancing 299 and then 1 shows that the open fires exactly at 300 and not a unit
        // earlier.
        clock.advance (299);
        EXPECT_EQ (opens, 0);
        clock.advance (1);
        EXPECT_EQ (opens, 1);
    }
}

TEST_F (HollinManualMarkTest, EveryNotificationSchedulesItsOwnOpen)
{
    auto mark = makeMark (false);

    centre.post (HollinWelcome::openManual, "N-5");
    // The second post, at 100, falls due at 400. Advancing 200 reaches 300, where the first fires;
    // advancing 100 more reaches 400.
    clock.advance (100);
    centre.post (HollinWelcome::openManual, "N-5");

    clock.advance (200);
    EXPECT_EQ (opens, 1);
    clock.advance (100);
    EXPECT_EQ (opens, 2);
}

TEST_F (HollinManualMarkTest, WithoutAnOpenActionNothingHappens)
{
    auto mark = makeMark (false, false);

    centre.post (HollinWelcome::openManual, "N-5");
    clock.advance (300);

    EXPECT_EQ (opens, 0);
    // A wait count of zero shows that nothing was even scheduled, not merely that it has not run
    // yet.
    EXPECT_EQ (clock.waiting(), 0u);
}

TEST_F (HollinManualMarkTest, AnOpenStillDueWhenTheMarkGoesIsDroppedAndAGoneMarkHearsNothing)
{
    auto mark = makeMark (false);
    centre.post (HollinWelcome::openManual, "N-5");

    // The mark is destroyed before its open falls due at 300.
    mark.reset();
    clock.advance (300);
    centre.post (HollinWelcome::openManual, "N-5");
    clock.advance (300);

    EXPECT_EQ (opens, 0);
}

TEST_F (HollinManualMarkTest, OnlyAChangeToOpenedRemembersTheManualWasFound)
{
    const struct
    {
        const char* what;
        bool initiallyOpened;
        std::vector<bool> changes;
        bool found;
    } cases[] {
        { "never opened", false, {}, false },
        { "made while open", true, {}, false },
        { "made while open, told again it is open", true, { true }, false },
        { "made while open, closed and opened", true, { false, true }, true },
        { "opened", false, { true }, true },
        { "opened and closed", false, { true, false }, true },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // settings is shared by every case, so the key is removed before each one.
        settings.remove ("hollin.manual.found.v1");
        auto mark = makeMark (c.initiallyOpened);

        for (auto opened : c.changes)
            mark->setOpened (opened);

        EXPECT_EQ (found(), c.found);
    }
}

} // namespace n5
