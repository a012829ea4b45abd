/*
 * Tests the rack's drag-and-drop helpers against fixed geometry. overRack hit-tests a point with a
 * ten-point margin, insertionIndex picks where a dragged item would land, gapRect places the
 * insertion marker, and warnsPullOff decides when the pull-off warning shows. The RackCommit
 * fixture then checks commit, which applies a Lift to a KeySelection. Its geometry() is rebuilt
 * from whatever the rack holds at each call, so it must be called again after every commit. Commit
 * tests check both the rack order and what reached the store.
 */
#include "views/tuning/RackDrop.h"

#include <gtest/gtest.h>

namespace n5
{
namespace
{
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

// Two stops on the first row, one on the second, inside a 200 x 90 rack panel.
const Rect stopA { 0, 0, 60, 34 }, stopB { 66, 0, 60, 34 }, stopC { 0, 40, 60, 34 };
// A stop's position in this frame list is its rack index.
const RackGeometry threeStops { { 0, 0, 200, 90 }, { stopA, stopB, stopC } };

// The cases show that the panel grows by 10 on every side to x in [-10, 210) and y in [-10, 100):
// minimum edges are included, maximum edges are not.
TEST (RackDrop, OverRackReachesTenPointsOutAndExcludesMaximumEdges)
{
    const struct
    {
        Point point;
        bool over;
    } cases[] {
        { { -10, 10 }, true },  // exactly 10 left of the left edge
        { { 210, 10 }, false }, // exactly 10 right of the right edge
        { { 209.5f, 10 }, true },
        { { 50, -10 }, true },
        { { 50, 100 }, false },
        { { 50, 99.5f }, true },
        { { -10.5f, 10 }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.point.toString());
        EXPECT_EQ (overRack (threeStops, c.point), c.over);
    }
}

// Both racks have an empty area. Without an emptiness check, the 10-point margin would still catch
// points such as {-5, -5}.
TEST (RackDrop, NothingIsOverARackThatHasNotBeenLaidOut)
{
    const RackGeometry unmeasured { {}, { stopA } };
    const RackGeometry flat { { 0, 0, 200, 0 }, { stopA } };

    for (const auto point : { Point { 0, 0 }, Point { 5, 5 }, Point { -5, -5 } })
    {
        EXPECT_FALSE (overRack (unmeasured, point));
        EXPECT_FALSE (overRack (flat, point));
    }
}

// Traced on threeStops: A's middle is at x 30 and B's at 96. So {40, 10} lands before B (index 1),
// and {150, 10} runs past the first row to C's index 2. Any point below every row gets the stop
// count, 3.
TEST (RackDrop, InsertionIndexPicksTheStopBeforeThePointer)
{
    const struct
    {
        Point point;
        int index;
    } cases[] {
        { { 20, 10 }, 0 },  // level with A, left of its middle
        { { 40, 10 }, 1 },  // past A's middle, before B's
        { { 10, 37 }, 2 },  // between the rows: before the lower row's first stop
        { { 100, 60 }, 3 }, // level with C, right of it: the end
        { { 150, 10 }, 2 }, // right of the first row: before the next row
        { { 10, 50 }, 2 },  // level with C, left of its middle
        { { 10, 200 }, 3 }, // below everything
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.point.toString());
        EXPECT_EQ (insertionIndex (threeStops, c.point), c.index);
    }
}

TEST (RackDrop, StopsNotLaidOutAreSkipped)
{
    // Without A, {20, 10} would give 0. A is skipped, but the answer still counts its slot, giving
    // B's index 1.
    const RackGeometry missingA { { 0, 0, 200, 90 }, { std::nullopt, stopB, stopC } };

    EXPECT_EQ (insertionIndex (missingA, { 20, 10 }), 1);
    // With no frame laid out, the index falls to the end, the stop count 2.
    EXPECT_EQ (insertionIndex (RackGeometry { { 0, 0, 200, 90 }, { std::nullopt, std::nullopt } }, { 0, 0 }), 2);
}

// The marker is 3 wide and 26 tall (34 - 8, inset 4 at top and bottom). Before stop i it sits at
// that stop's left edge - 6, for example B: 66 - 6 = 60. At or past the end it sits at the last
// stop's right edge + 3, so index 7 gives the same rect as index 3.
TEST (RackDrop, GapMarkerStandsBeforeTheStopOrAfterTheLast)
{
    const struct
    {
        int index;
        std::optional<Rect> rect;
    } cases[] {
        { 0, Rect { -6, 4, 3, 26 } },
        { 1, Rect { 60, 4, 3, 26 } },
        { 2, Rect { -6, 44, 3, 26 } },
        { 3, Rect { 63, 44, 3, 26 } }, // C's right edge + 3
        { 7, Rect { 63, 44, 3, 26 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        EXPECT_EQ (gapRect (threeStops, c.index), c.rect);
    }
}

TEST (RackDrop, GapMarkerFallsBackToTheEndOrIsNotDrawn)
{
    const RackGeometry missingB { { 0, 0, 200, 90 }, { stopA, std::nullopt, stopC } };
    // Index 1 has no frame, so the marker moves to the end, after C.
    EXPECT_EQ (gapRect (missingB, 1), (Rect { 63, 44, 3, 26 }));

    const RackGeometry lastMissing { { 0, 0, 200, 90 }, { stopA, std::nullopt } };
    // Here the end marker needs the last stop's frame, which is missing, so nothing is drawn. An
    // empty rack likewise gives nullopt.
    EXPECT_EQ (gapRect (lastMissing, 1), std::nullopt);
    EXPECT_EQ (gapRect (RackGeometry { { 0, 0, 200, 90 }, {} }, 0), std::nullopt);
}

TEST (RackDrop, PullOffWarningOnlyWhenTheRackHasAStopToSpare)
{
    // The third field marks a lift from the rack. The point is 100 right of the 200-wide panel,
    // well past the margin.
    const Lift outside { "Guitar Standard", "GUITAR · STANDARD", true, { 300, 10 } };
    const RackGeometry oneStop { { 0, 0, 200, 90 }, { stopA } };

    EXPECT_TRUE (warnsPullOff (threeStops, outside));
    // The rack's only stop cannot be pulled off, so no warning.
    EXPECT_FALSE (warnsPullOff (oneStop, outside));
    EXPECT_FALSE (warnsPullOff (threeStops, std::nullopt));

    auto inside = outside;
    inside.point = { 20, 10 };
    EXPECT_FALSE (warnsPullOff (threeStops, inside));

    auto fromShelf = outside;
    fromShelf.fromRack = false;
    EXPECT_FALSE (warnsPullOff (threeStops, fromShelf));
}

//==============================================================================
class RackCommit : public ::testing::Test
{
protected:
    std::vector<std::string> rackIds() const
    {
        std::vector<std::string> ids;
        for (const auto& t : selection.rack())
            ids.push_back (t.id());
        return ids;
    }

    // Geometry for whatever the rack holds now: stops in one row, 66 points apart.
    RackGeometry geometry() const
    {
        // The panel is 400 wide, so stops at x 0, 66 and 132 fit, and x 500 lies beyond the 410
        // margin.
        RackGeometry g { { 0, 0, 400, 90 }, {} };
        for (std::size_t i = 0; i < selection.rack().size(); ++i)
            g.stopFrames.push_back (Rect (66.0f * static_cast<float> (i), 0, 60, 34));
        return g;
    }

    MemoryKeyValueStore store;
    // Declared after store, which it reads and writes, so it is built second.
    KeySelection selection { store };
};

TEST_F (RackCommit, ShelfChipOverTheRackIsSeatedAtTheInsertionIndex)
{
    const Lift lift { "Guitar Drop D", "DROP D", false, { 40, 10 } };
    // x 40 is past the piano's middle (30) and before the next stop's middle (96).
    ASSERT_EQ (insertionIndex (geometry(), lift.point), 1);

    commit (selection, lift, geometry());

    // A shelf chip is inserted, and the rack grows from three stops to four.
    EXPECT_EQ (rackIds(), (std::vector<std::string> { "Piano 88 Keys", "Guitar Drop D", "Guitar Standard", "Bass Standard" }));
    // The persisted array must match the live order.
    EXPECT_EQ (store.getStringArray (KeySelection::rackKey, {}), rackIds());
}

TEST_F (RackCommit, ShelfChipDroppedOutsideChangesNothing)
{
    commit (selection, { "Guitar Drop D", "DROP D", false, { 500, 10 } }, geometry());

    EXPECT_EQ (rackIds(), (std::vector<std::string> { "Piano 88 Keys", "Guitar Standard", "Bass Standard" }));
    // A shelf chip released off the rack writes nothing.
    EXPECT_EQ (store.writeCount(), 0);
}

TEST_F (RackCommit, RackStopReleasedOutsideIsPulledOffUnlessItIsTheLast)
{
    commit (selection, { "Guitar Standard", "GUITAR · STANDARD", true, { 500, 10 } }, geometry());
    EXPECT_EQ (rackIds(), (std::vector<std::string> { "Piano 88 Keys", "Bass Standard" }));

    commit (selection, { "Piano 88 Keys", "PIANO", true, { 500, 10 } }, geometry());
    ASSERT_EQ (rackIds(), (std::vector<std::string> { "Bass Standard" }));
    // Writes are counted from here, so the refusal below can be shown to write nothing.
    const auto writes = store.writeCount();

    commit (selection, { "Bass Standard", "BASS · STANDARD", true, { 500, 10 } }, geometry());
    EXPECT_EQ (rackIds(), (std::vector<std::string> { "Bass Standard" }));
    EXPECT_EQ (store.writeCount(), writes);
}

TEST_F (RackCommit, RackStopDroppedInsideMoves)
{
    // Bass (index 2) dropped before the piano's middle.
    commit (selection, { "Bass Standard", "BASS · STANDARD", true, { 10, 10 } }, geometry());

    // Bass moves from index 2 to 0: x 10 is before the piano's middle at 30.
    EXPECT_EQ (rackIds(), (std::vector<std::string> { "Bass Standard", "Piano 88 Keys", "Guitar Standard" }));
}

TEST_F (RackCommit, ATuningThatNoLongerExistsIsNotDropped)
{
    // The id matches no tuning, so neither the shelf path nor the rack path changes the rack or
    // writes.
    commit (selection, { "Guitar GONE", "GONE", false, { 40, 10 } }, geometry());
    commit (selection, { "Guitar GONE", "GONE", true, { 500, 10 } }, geometry());

    EXPECT_EQ (rackIds().size(), 3u);
    EXPECT_EQ (store.writeCount(), 0);
}

} // namespace
} // namespace n5
