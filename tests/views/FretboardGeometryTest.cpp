// The fretboard's sizes and what each cell shows, without rendering.
#include "views/FretboardView.h"

#include <gtest/gtest.h>

#include <limits>

namespace n5
{

namespace
{

const FretboardMetrics mainPage; // the main page's values are the defaults

InstrumentTuning tuningOf (std::vector<int> midis)
{
    InstrumentTuning tuning;

    for (auto midi : midis)
        tuning.strings.emplace_back ("S", midi);

    return tuning;
}

} // namespace

TEST (FretboardGeometry, ColumnsFillASixteenthOfTheWidthButNeverShrinkBelowTheCellWidth)
{
    const struct
    {
        std::optional<float> fillWidth;
        float expected;
    } cases[] { { std::nullopt, 40 }, { 1000, 62 }, { 500, 40 }, { 640, 40 }, { 656, 41 }, { 0, 40 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fillWidth.value_or (-1.0f));
        EXPECT_EQ (FretboardView::columnWidth (mainPage, c.fillWidth), c.expected);
    }
}

TEST (FretboardGeometry, RowsShareTheHeightLeftByTheNumberRowWithinTheirBounds)
{
    const struct
    {
        std::optional<float> fillHeight;
        std::size_t strings;
        float rowHeight, maxRowHeight, expected;
    } cases[] {
        { std::nullopt, 6, 34, 50, 34 },
        { 300, 6, 34, 50, 46 }, // (300 − 20) / 6 = 46.67, rounded down
        { 300, 4, 34, 50, 50 }, // a share of 70 is capped
        { 150, 6, 34, 50, 34 }, // too little room: the smallest height
        { 10, 6, 34, 50, 34 },  // less than the number row itself
        { 300, 0, 34, 50, 34 }, // no strings
        { 300, 8, 60, 50, 50 }, // the maximum wins over the minimum
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << c.fillHeight.value_or (-1.0f) << " / " << c.strings);
        auto metrics = mainPage;
        metrics.rowHeight = c.rowHeight;
        metrics.maxRowHeight = c.maxRowHeight;
        EXPECT_EQ (FretboardView::rowHeight (metrics, c.fillHeight, c.strings), c.expected);
    }
}

TEST (FretboardGeometry, DotsShrinkWithTheSmallerCellSideBetweenSixAndTheMaximum)
{
    const struct
    {
        float w, h, maxDot;
        float live, scale, faint; // insets 4, 6 and 10
    } cases[] {
        { 40, 46, 34, 34, 34, 30 },
        { 40, 34, 34, 30, 28, 24 },
        { 62, 50, 34, 34, 34, 34 },
        { 12, 34, 34, 8, 6, 6 },
        { 40, 34, 4, 4, 4, 4 }, // a maximum below 6 wins
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << c.w << " x " << c.h);
        EXPECT_EQ (FretboardView::dotDiameter (c.w, c.h, 4, c.maxDot), c.live);
        EXPECT_EQ (FretboardView::dotDiameter (c.w, c.h, 6, c.maxDot), c.scale);
        EXPECT_EQ (FretboardView::dotDiameter (c.w, c.h, 10, c.maxDot), c.faint);
    }
}

TEST (FretboardGeometry, TheNeckIsSixteenColumnsByTheStringsAndTheNumberRow)
{
    FretboardView view;
    view.setTuning (InstrumentTuning::standard());
    EXPECT_EQ (view.neckSize(), (Size { 640, 6 * 34 + 20 }));
    EXPECT_EQ (view.getIdealSize(), view.neckSize());

    view.setFillWidth (1000.0f);
    view.setFillHeight (300.0f);
    EXPECT_EQ (view.neckSize(), (Size { 992, 6 * 46 + 20 }));
    EXPECT_EQ (view.sizeThatFits (500.0f), (Size { 500, 6 * 46 + 20 })); // the rest scrolls
    EXPECT_EQ (view.cellBounds (2, 3), juce::Rectangle<float> (186, 92, 62, 46));
    EXPECT_EQ (view.numberBounds (3), juce::Rectangle<float> (186, 276, 62, 20));

    view.setTuning ({}); // no strings: only the number row
    EXPECT_EQ (view.neckSize(), (Size { 992, 20 }));
}

TEST (FretboardGeometry, FindsTheCellUnderAPoint)
{
    FretboardView view;
    view.setTuning (InstrumentTuning::standard());

    EXPECT_EQ (view.cellAt ({ 0, 0 }), (FretCellKey { 0, 0 }));
    EXPECT_EQ (view.cellAt ({ 639.9f, 203.9f }), (FretCellKey { 5, 15 }));
    EXPECT_EQ (view.cellAt ({ 120, 34 }), (FretCellKey { 1, 3 }));
    EXPECT_EQ (view.cellAt ({ 100, 210 }), std::nullopt); // the number row
    EXPECT_EQ (view.cellAt ({ 640, 10 }), std::nullopt);
    EXPECT_EQ (view.cellAt ({ -1, 10 }), std::nullopt);
}

TEST (FretboardGeometry, NumbersOnlyTheOpenColumnAndTheMarkerFrets)
{
    juce::StringArray shown;

    for (int fret = 0; fret < FretboardView::columnCount; ++fret)
        shown.add (FretboardView::fretNumber (fret));

    EXPECT_EQ (shown.joinIntoString (","), "0,,,3,,5,,7,,9,,,12,,,15");
}

//==============================================================================
class FretCells : public ::testing::Test
{
protected:
    FretCells()
    {
        view.setTuning (InstrumentTuning::standard());
        view.setScale (Scale { 0, ScaleType::all().front() });
    }

    FretMark mark (int row, int fret) const { return view.cell (row, fret).mark; }

    FretboardView view;
};

TEST_F (FretCells, RowsRunFromTheHighestStringAndTheCapoNeverTransposes)
{
    const int openMidis[] { 64, 59, 55, 50, 45, 40 };

    for (int row = 0; row < 6; ++row)
        EXPECT_EQ (view.cell (row, 0).midi, openMidis[row]);

    view.setCapo (3);
    EXPECT_EQ (view.cell (0, 3).midi, 67);
    EXPECT_EQ (view.cell (5, 15).midi, 55);
    EXPECT_EQ (view.cell (5, 15).pitchClass, 7);
}

TEST_F (FretCells, ClassifiesByPriorityLiveFingerMutedScaleFaint)
{
    // C major open chord: x 3 2 0 1 0, lowest string first.
    view.setChordShape (GuitarShape { { -1, 3, 2, 0, 1, 0 } });
    view.setLiveMidi (60); // C4: B string fret 1 (also a finger), G string fret 5

    EXPECT_EQ (mark (1, 1), FretMark::live);      // live over finger
    EXPECT_EQ (mark (2, 5), FretMark::live);      // the same note on another string
    EXPECT_EQ (mark (4, 3), FretMark::finger);    // A string, fret 3
    EXPECT_EQ (mark (3, 2), FretMark::finger);    // D string fret 2: E, a finger whatever the scale
    EXPECT_EQ (mark (2, 0), FretMark::finger);    // an open string in the shape
    EXPECT_EQ (mark (5, 0), FretMark::mutedOpen); // low E muted, though E is in the scale
    EXPECT_EQ (mark (5, 3), FretMark::scale);     // the muted string's other cells fall through
    EXPECT_EQ (mark (5, 2), FretMark::none);      // F♯2 is not in C major
    EXPECT_EQ (mark (0, 12), FretMark::scale);    // E5
    EXPECT_FALSE (view.cell (0, 8).live);         // C5: an octave away is not live

    view.setScale (std::nullopt);
    EXPECT_EQ (mark (5, 2), FretMark::faint);
    EXPECT_EQ (mark (5, 0), FretMark::mutedOpen);
}

TEST_F (FretCells, MarksRootsByPitchClass)
{
    int roots = 0;

    for (int row = 0; row < 6; ++row)
        for (int fret = 0; fret < 16; ++fret)
            roots += view.cell (row, fret).root ? 1 : 0;

    EXPECT_EQ (roots, 8);
    EXPECT_TRUE (view.cell (1, 13).root);
    EXPECT_FALSE (view.cell (1, 12).root);
}

TEST_F (FretCells, DimsBelowTheCapoButNotTheCapoFretItself)
{
    view.setCapo (3);

    for (int fret = 0; fret < 16; ++fret)
    {
        SCOPED_TRACE (fret);
        EXPECT_EQ (view.cell (0, fret).playable, fret >= 3);
        EXPECT_EQ (view.cell (0, fret).capoFret, fret == 3);
    }

    view.setCapo (16); // beyond the neck: no capo fret, nothing playable
    for (int fret = 0; fret < 16; ++fret)
    {
        EXPECT_FALSE (view.cell (3, fret).playable);
        EXPECT_FALSE (view.cell (3, fret).capoFret);
    }

    view.setCapo (0);
    EXPECT_TRUE (view.cell (0, 0).playable);
    view.setCapo (-2);
    EXPECT_TRUE (view.cell (0, 0).playable);
    EXPECT_FALSE (view.cell (0, 0).capoFret);
}

TEST_F (FretCells, AShapeOfTheWrongLengthMarksNothing)
{
    view.setTuning (InstrumentTuning::bass()[0]);
    view.setChordShape (GuitarShape { { -1, 3, 2, 0, 1, 0 } });

    for (int row = 0; row < 4; ++row)
        for (int fret = 0; fret < 16; ++fret)
        {
            EXPECT_FALSE (view.cell (row, fret).finger);
            EXPECT_FALSE (view.cell (row, fret).muted);
        }
}

TEST_F (FretCells, StoredPitchesAtTheEdgesNeitherOverflowNorGiveNegativePitchClasses)
{
    view.setTuning (tuningOf ({ std::numeric_limits<int>::min(), -13, std::numeric_limits<int>::max() }));
    view.setLiveMidi (std::numeric_limits<int>::max());

    const auto top = view.cell (0, 15);
    EXPECT_EQ (top.midi, (std::int64_t) std::numeric_limits<int>::max() + 15);
    EXPECT_FALSE (top.live);
    EXPECT_TRUE (view.cell (0, 0).live);

    for (int row = 0; row < 3; ++row)
        for (int fret = 0; fret < 16; ++fret)
        {
            const auto pitchClass = view.cell (row, fret).pitchClass;
            EXPECT_TRUE (pitchClass >= 0 && pitchClass < 12);
        }

    EXPECT_EQ (view.cell (1, 0).pitchClass, 11); // −13 is a B
}

} // namespace n5
