/*
 * Tests FlowLayout and WrapRow, two row-wrapping layouts with the same static measure and place.
 * One table of cases is checked against both. Further tests cover placing from the bounds origin,
 * the one input where the two differ, and WrapRow as a component that lays out its visible
 * children and re-lays them out when a chip's label grows.
 */
#include "design/FlowLayout.h"
#include "design/Tag.h"
#include "design/WrapRow.h"

#include <gtest/gtest.h>

#include <limits>

namespace n5
{

namespace
{

using Frames = std::vector<juce::Rectangle<float>>;

// One expected result shared by both layouts; the last argument to measure and place is the line
// spacing, 6.
struct RowCase
{
    const char* name;
    std::vector<Size> items;
    std::optional<float> width;
    float spacing;
    // For example, 50 + 6 + 70 + 6 + 30 = 162. At width 109, 50 + 6 + 54 = 110 does not fit, so
    // the rows are 54 wide and 34 + 6 + 34 = 74 tall. An oversized chip still reports the offered
    // 100. Mixed rows give 44 + 6 + 30 = 80.
    Size size;     // what both layouts report
    // Wrapped rows start at the top of the tallest item plus spacing, e.g. y 50 = 44 + 6, and an
    // oversized item keeps its own width past the offer.
    Frames frames; // where both place the items, in bounds at (0, 0) of the case's width
};

// Spacing 6 and line spacing 6, as the chip rows use, unless a case says otherwise.
const RowCase rowCases[] {
    { "empty", {}, 300.0f, 6.0f, { 0, 0 }, {} },
    { "empty with wide spacing", {}, std::nullopt, 40.0f, { 0, 0 }, {} },
    { "unconstrained: one row, gaps between neighbours only",
      { { 50, 34 }, { 70, 34 }, { 30, 34 } },
      std::nullopt,
      6.0f,
      { 162, 34 },
      { { 0, 0, 50, 34 }, { 56, 0, 70, 34 }, { 132, 0, 30, 34 } } },
    { "exact fit stays on the row",
      { { 50, 34 }, { 54, 34 } },
      110.0f,
      6.0f,
      { 110, 34 },
      { { 0, 0, 50, 34 }, { 56, 0, 54, 34 } } },
    { "one point short wraps",
      { { 50, 34 }, { 54, 34 } },
      109.0f,
      6.0f,
      { 54, 74 },
      { { 0, 0, 50, 34 }, { 0, 40, 54, 34 } } },
    { "oversized chip alone on its row, width clamped to the offer",
      { { 30, 34 }, { 200, 34 }, { 30, 34 } },
      100.0f,
      6.0f,
      { 100, 114 },
      { { 0, 0, 30, 34 }, { 0, 40, 200, 34 }, { 0, 80, 30, 34 } } },
    { "mixed heights: rows as tall as their tallest, items hang from the top",
      { { 40, 34 }, { 40, 44 }, { 40, 20 }, { 40, 30 } },
      100.0f,
      6.0f,
      { 86, 80 },
      { { 0, 0, 40, 34 }, { 46, 0, 40, 44 }, { 0, 50, 40, 20 }, { 46, 50, 40, 30 } } },
};

template <typename Layout>
void checkRowCases()
{
    for (const auto& c : rowCases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (Layout::measure (c.items, c.width, c.spacing, 6.0f), c.size);

        // Frames are checked only when a case offers a width; unconstrained cases check the size
        // alone.
        if (c.width)
        {
            // The bounds are 1000 tall, so height never limits placement.
            EXPECT_EQ (Layout::place (c.items, { 0, 0, *c.width, 1000 }, c.spacing, 6.0f), c.frames);
        }
    }
}

} // namespace

TEST (FlowLayout, PlacesRowsGreedilyAndReportsTheClampedSize)
{
    checkRowCases<FlowLayout>();
}

TEST (WrapRow, PlacesTheSameRowsAsFlowLayout)
{
    checkRowCases<WrapRow>();
}

TEST (RowLayouts, PlaceFromTheBoundsOrigin)
{
    const std::vector<Size> items { { 50, 34 }, { 54, 34 } };
    const Frames expected { { 10, 20, 50, 34 }, { 10, 60, 54, 34 } };

    // Frames shift by the origin (10, 20), and the wrapped item lands at 20 + 34 + 6 = 60.
    EXPECT_EQ (FlowLayout::place (items, { 10, 20, 100, 200 }, 6.0f, 6.0f), expected);
    EXPECT_EQ (WrapRow::place (items, { 10, 20, 100, 200 }, 6.0f, 6.0f), expected);
}

TEST (RowLayouts, DifferOnlyForAZeroWidthItemStartingARowWithoutSpacing)
{
    // FlowLayout breaks only when x > 0, so a zero-width first item keeps the next on its row;
    // WrapRow breaks whenever its row holds anything.
    const std::vector<Size> items { { 0, 10 }, { 50, 10 } };

    // The 50-wide item stays at x 0 on the first row, overlapping the zero-width one. The reported
    // width clamps to the 40 offered.
    EXPECT_EQ (FlowLayout::measure (items, 40.0f, 0.0f, 6.0f), (Size { 40, 10 }));
    EXPECT_EQ (FlowLayout::place (items, { 0, 0, 40, 100 }, 0.0f, 6.0f), (Frames { { 0, 0, 0, 10 }, { 0, 0, 50, 10 } }));

    // WrapRow moves it to a second row at 10 + 6 = 16, for a total height of 26.
    EXPECT_EQ (WrapRow::measure (items, 40.0f, 0.0f, 6.0f), (Size { 40, 26 }));
    EXPECT_EQ (WrapRow::place (items, { 0, 0, 40, 100 }, 0.0f, 6.0f), (Frames { { 0, 0, 0, 10 }, { 0, 16, 50, 10 } }));
}

TEST (RowLayouts, LayOutTheirVisibleChildrenAtTheirIdealSizes)
{
    WrapRow row;
    std::vector<std::unique_ptr<Tag>> chips;

    for (const auto* label : { "C", "MAJOR", "MINOR PENTATONIC", "DORIAN" })
        row.addAndMakeVisible (*chips.emplace_back (std::make_unique<Tag> (label)));

    juce::Component hidden;
    row.addChildComponent (hidden); // hidden children take no room

    // Room for the first two chips and their spacing, with 6 to spare, so the third chip has to
    // wrap.
    const auto width = TagFace::sizeFor ("C", false).width + 6.0f + TagFace::sizeFor ("MAJOR", false).width + 6.0f;
    const auto height = row.getIdealHeight (width);
    row.setBounds (0, 0, (int) width, (int) height);

    // items() holds only the four visible chips.
    EXPECT_EQ (row.items().size(), 4u);
    EXPECT_EQ (chips[1]->getBounds().getY(), 0);
    EXPECT_GT (chips[2]->getY(), 0);
    // The last chip ends exactly at the measured height, so getIdealHeight agrees with the layout.
    EXPECT_EQ (chips[3]->getBottom(), (int) height);

    // A chip whose label grows makes the row lay out again.
    int changes = 0;
    row.onIdealSizeChanged = [&] { ++changes; };
    const auto before = chips[0]->getWidth();
    // The longer label changes the chip's ideal size once. The row reports that change and lays
    // out again, widening the chip.
    chips[0]->setLabel (juce::String::fromUTF8 ("C\u266F MAJOR SEVENTH"));
    EXPECT_EQ (changes, 1);
    EXPECT_GT (chips[0]->getWidth(), before);
}

} // namespace n5
