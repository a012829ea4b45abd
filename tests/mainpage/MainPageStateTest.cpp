/*
 * Unit tests for MainPageState and the free function chooseLayout. Each test runs against an
 * in-memory key-value store and a KeySelection built on it, so the store is empty unless the test
 * writes values first. A Recorder listener keeps every Changes notification, so tests can count
 * them and check which flags are set. The tests cover the fresh defaults and the two stored
 * settings. They also cover layout choice by pane size and tuner flag, chord picking and when a
 * key change ends it, silence from setters that change nothing, the shared live-map switch and
 * clamping of the piano octave shift.
 */
#include "mainpage/MainPageState.h"

#include "theory/KeySelection.h"

#include "tests/mainpage/MainPageTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace n5
{
namespace
{
using namespace testkit;

// Keeps every notification in order. Tests clear it after their setup so that only the change
// under test is counted.
struct Recorder final : MainPageState::Listener
{
    std::vector<MainPageState::Changes> told;
    void mainPageStateChanged (const MainPageState::Changes& changes) override { told.push_back (changes); }
};

class MainPageStateTest : public testing::Test
{
protected:
    MemoryKeyValueStore store;
    // Built from store, so it must stay declared after it: members are initialised in declaration
    // order.
    KeySelection keys { store };
};

TEST_F (MainPageStateTest, AFreshPageStartsWithEverythingOpenAndNothingPicked)
{
    MainPageState state (keys, store);

    EXPECT_FALSE (state.selectedDegree());
    EXPECT_EQ (state.shapeIndex(), 0);
    EXPECT_FALSE (state.tunerShut() || state.keyShut() || state.chordsShut() || state.neckShut() || state.pianoShut());
    EXPECT_FALSE (state.capoPicking());
    EXPECT_FALSE (state.liveMap());
    EXPECT_EQ (state.pianoShift(), 0);
    // Construction only reads settings; it must not write any.
    EXPECT_EQ (store.writeCount(), 0);

    // Before the first measurement the pane counts as 900 x 560.
    EXPECT_FALSE (state.isSplit());
    EXPECT_FALSE (state.wideUpright());
    // The assumed 900 x 560 would pass the desk test, yet the desk flag stays off until the first
    // noteSize. That is why a later noteSize(900, 560) still notifies.
    EXPECT_FALSE (state.deskActive());
}

TEST_F (MainPageStateTest, TheTwoSettingsStartAsStored)
{
    // Written before the state is constructed, because the constructor is where these values are
    // read.
    store.setBool (MainPageState::liveMapKey, true);
    store.setInt (MainPageState::pianoOctaveKey, -2);

    MainPageState state (keys, store);

    EXPECT_TRUE (state.liveMap());
    EXPECT_EQ (state.pianoShift(), -2);
}

//==============================================================================
TEST (MainPageLayout, TheLayoutFollowsTheLiveSizeAndTheTunerFlag)
{
    // In this table the tuner flag never changes a desk result, but it turns both split rows into
    // stacked.
    const struct
    {
        double w, h;
        bool tunerShut;
        PageLayout expected;
    } cases[] {
        { 900, 560, false, PageLayout::desk }, // both bounds inclusive
        { 899, 700, false, PageLayout::stacked },
        { 1000, 1000, false, PageLayout::stacked }, // as tall as wide
        { 1200, 559, false, PageLayout::split },
        { 1200, 559, true, PageLayout::stacked }, // a shut tuner brings the chords back
        { 900, 560, true, PageLayout::desk },
        { 400, 300, false, PageLayout::split },
        { 400, 300, true, PageLayout::stacked },
    };

    for (const auto& c : cases)
    {
        // Tags any failure with the size and flag of the row being checked.
        SCOPED_TRACE (testing::Message() << c.w << " x " << c.h << (c.tunerShut ? " tuner shut" : ""));
        EXPECT_EQ (chooseLayout (c.w, c.h, c.tunerShut), c.expected);
    }
}

TEST_F (MainPageStateTest, NotingASizeSetsTheDeskAndCompactFlags)
{
    const struct
    {
        double w, h;
        bool desk, split, wideUpright;
    } cases[] {
        { 900, 560, true, false, false },
        { 899, 700, false, false, true }, // stacked with a slot
        { 1000, 1000, false, false, true },
        { 1200, 559, false, true, false },
        { 1400, 900, true, false, false },
    };

    // One state serves every row, so each noteSize is a move from the previous row's size rather
    // than from the default.
    MainPageState state (keys, store);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.w << " x " << c.h);
        state.noteSize (c.w, c.h);
        EXPECT_EQ (state.paneWidth(), c.w);
        EXPECT_EQ (state.paneHeight(), c.h);
        EXPECT_EQ (state.deskActive(), c.desk);
        EXPECT_EQ (state.isSplit(), c.split);
        EXPECT_EQ (state.wideUpright(), c.wideUpright);
        // The desk flag must agree with chooseLayout with the tuner open, which is the fresh
        // state's tuner flag.
        EXPECT_EQ (state.deskActive(), chooseLayout (c.w, c.h, false) == PageLayout::desk);
    }
}

//==============================================================================
TEST_F (MainPageStateTest, ThePickedChordIsOneOfTheKeysDiatonicChords)
{
    MainPageState state (keys, store);
    // Degrees count from 1 over the default C major, so degree 2 is ii, Dm.
    state.tapChord (2);

    const auto chord = state.selectedChord();
    ASSERT_TRUE (chord);
    EXPECT_EQ (chord->numeral, "ii");
    EXPECT_EQ (chord->chord.name(), "Dm");

    // A second tap on the same tag clears it; another tag moves it.
    state.tapChord (2);
    EXPECT_FALSE (state.selectedDegree());
    // Tapping another degree replaces the pick directly; degree 5 in C major is G.
    state.tapChord (5);
    EXPECT_EQ (state.selectedChord()->chord.name(), "G");
}

TEST_F (MainPageStateTest, WithoutAScaleThereIsNoScaleAndNoChord)
{
    MainPageState state (keys, store);
    state.tapChord (2);
    keys.setScaleType (std::nullopt);
    // A degree can still be picked with no scale. It is stored, but neither a scale nor a chord
    // comes from it.
    state.tapChord (3);

    EXPECT_EQ (state.selectedDegree(), 3);
    EXPECT_FALSE (state.scale());
    EXPECT_FALSE (state.selectedChord());
}

TEST_F (MainPageStateTest, ChangingRootScaleOrTuningEndsThePickedChordButTheCapoKeepsIt)
{
    const struct
    {
        const char* what;
        std::function<void (KeySelection&)> change;
        bool keeps;
    } cases[] {
        { "root", [] (KeySelection& k) { k.setRoot (2); }, false },
        { "scale type", [] (KeySelection& k) { k.setScaleType (scaleNamed ("Minor")); }, false },
        { "no scale", [] (KeySelection& k) { k.setScaleType (std::nullopt); }, false },
        { "tuning", [] (KeySelection& k) { k.setTuning (InstrumentTuning::guitar()[1]); }, false },
        { "instrument", [] (KeySelection& k) { k.selectInstrument (InstrumentKind::piano); }, false },
        { "rack step", [] (KeySelection& k) { k.stepRack (1); }, false },
        { "capo", [] (KeySelection& k) { k.setCapo (3); }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each row gets its own store, keys and state, so a change from one row cannot leak into
        // the next.
        MemoryKeyValueStore freshStore;
        KeySelection freshKeys (freshStore);
        MainPageState state (freshKeys, freshStore);
        Recorder recorder;
        state.addListener (&recorder);

        state.tapChord (2);
        // A non-zero shape index makes it visible whether the change reset it to 0 along with the
        // degree.
        state.setShapeIndex (1);
        // Cleared so that only notifications caused by the change itself are counted.
        recorder.told.clear();

        c.change (freshKeys);

        EXPECT_EQ (state.selectedDegree().has_value(), c.keeps);
        EXPECT_EQ (state.shapeIndex(), c.keeps ? 1 : 0);

        // One change tells the key (or tuning) and the chord together, so nothing draws a stale chord.
        ASSERT_EQ (recorder.told.size(), 1u);
        EXPECT_EQ (recorder.told[0].chord, ! c.keeps);
        // Detached before the iteration ends; recorder is declared after state, so it is destroyed
        // first.
        state.removeListener (&recorder);
    }
}

TEST_F (MainPageStateTest, SettersThatChangeNothingTellNobody)
{
    MainPageState state (keys, store);
    Recorder recorder;
    state.addListener (&recorder);

    // Each of these calls passes the value already held. -4 leaves the default index 0 unchanged,
    // and clearChord has nothing to clear.
    state.setTunerShut (false);
    state.setCapoPicking (false);
    state.setShapeIndex (-4);
    state.clearChord();
    state.setLiveMap (false);
    state.noteSize (900, 560);
    EXPECT_EQ (recorder.told.size(), 1u); // only the size: 900 x 560 now passes the desk test
    EXPECT_TRUE (recorder.told[0].paneSize);

    // A real change: shutting the neck is reported through the collapse flag.
    state.setNeckShut (true);
    ASSERT_EQ (recorder.told.size(), 2u);
    EXPECT_TRUE (recorder.told[1].collapse);
    EXPECT_TRUE (state.neckShut());
    state.removeListener (&recorder);
}

//==============================================================================
TEST_F (MainPageStateTest, TheLiveSwitchIsWrittenAtOnceAndSharedByEveryPage)
{
    // A second KeySelection and state over the same store stand in for another window sharing the
    // settings.
    KeySelection otherWindow (store);
    MainPageState first (keys, store), second (otherWindow, store);
    Recorder recorder;
    second.addListener (&recorder);

    first.setLiveMap (true);

    // The default false means this passes only if the switch really was written to the store.
    EXPECT_TRUE (store.getBool (MainPageState::liveMapKey, false));
    EXPECT_TRUE (second.liveMap());
    ASSERT_EQ (recorder.told.size(), 1u);
    EXPECT_TRUE (recorder.told[0].liveMap);
    second.removeListener (&recorder);
}

// Shifts stay within -3 to +3. Out-of-range stored values are read back as they are and clamped on
// the first button press. For example, a stored 10 with -1 gives 3, not 9, and the extreme ints
// with a step past them also land on ±3.
TEST_F (MainPageStateTest, OctaveButtonsStayWithinThreeOctavesAndMendWildStoredShifts)
{
    const struct
    {
        int stored;
        int delta;
        int expected;
    } cases[] {
        { 0, 1, 1 },
        { 2, 1, 3 },
        { 3, 1, 3 }, // at the limit nothing changes
        { -3, -1, -3 },
        { 10, 1, 3 }, // a stored 10 becomes 3 after either button
        { 10, -1, 3 },
        { -10, 1, -3 },
        { -10, -1, -3 },
        { std::numeric_limits<int>::max(), 1, 3 },
        { std::numeric_limits<int>::min(), -1, -3 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.stored << " " << std::showpos << c.delta);
        MemoryKeyValueStore freshStore;
        freshStore.setInt (MainPageState::pianoOctaveKey, c.stored);
        KeySelection freshKeys (freshStore);
        MainPageState state (freshKeys, freshStore);

        // Construction reports the stored shift unchanged, even when it is out of range.
        EXPECT_EQ (state.pianoShift(), c.stored);
        state.shiftPiano (c.delta);
        EXPECT_EQ (state.pianoShift(), c.expected);
        // The default 99 can only come back if nothing was written, so this proves the clamped
        // value was stored.
        EXPECT_EQ (freshStore.getInt (MainPageState::pianoOctaveKey, 99), c.expected);
    }
}

} // namespace
} // namespace n5
