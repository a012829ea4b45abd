/*
 * Tests the manual's prose component: how plain text wraps into lines and fragments at a width,
 * how a highlighted, linked piece keeps its own fragment box for hit testing, clicking and
 * painting, and where the centred style puts a line. Wrapping is checked through the static
 * layOut; the linked case sizes a component and reads its layout back.
 */
#include "manual/HollinManualProse.h"

#include "design/Typography.h"
#include "tests/support/ComponentTesting.h"

#include <gtest/gtest.h>

namespace n5
{

namespace
{

using Piece = HollinManualMarkup::Piece;

// A shared style: 13-point regular and bold system faces, two colours, 5 points between lines, not
// centred.
HollinManualProse::Style makeStyle()
{
    return { Fonts::system (13.0f, FontWeight::regular), Fonts::system (13.0f, FontWeight::bold),
             juce::Colour (164, 169, 177), juce::Colour (209, 164, 77), 5.0f, false };
}

// Lines that plain text takes at a width, so each wrapping case is one expression.
int lines (const char* text, float width)
{
    const auto style = makeStyle();
    return HollinManualProse::layOut (HollinManualProse::plain (juce::String::fromUTF8 (text)), style, width).lines;
}

} // namespace

TEST (HollinManualProse, WrapsAtBreakOpportunitiesAndAtEveryLineBreak)
{
    const auto style = makeStyle();
    EXPECT_EQ (lines ("one two three", 1000), 1);
    // At 40 points no two words fit together, so each word gets its own line.
    EXPECT_EQ (lines ("one two three", 40), 3);
    EXPECT_EQ (lines ("one\ntwo", 1000), 2);
    // The escaped UTF-8 sequence is expected to end a line just as a newline does.
    EXPECT_EQ (lines ("one\xe2\x80\xa8two", 1000), 2);
    // Empty text gives no lines at all, not one empty line.
    EXPECT_EQ (lines ("", 1000), 0);
    // Only a lower bound, since how a long word splits depends on glyph widths.
    EXPECT_GE (lines ("abcdefghijklmnopqrstuvwxyz", 40), 4) << "a word wider than the line is broken";

    const auto layout = HollinManualProse::layOut (HollinManualProse::plain ("one two three"), style, 40);
    // Spacing only goes between lines: three lines have two gaps, so 3 × height + 2 × 5.
    EXPECT_NEAR (layout.height, 3 * style.font.getHeight() + 2 * style.lineSpacing, 0.01);

    // The half point of slack allows for rounding in fragment boxes.
    for (const auto& f : layout.fragments)
        EXPECT_LE (f.box.getRight(), 40.5f) << f.text;
}

TEST (HollinManualProse, HighlightsAndLinksKeepTheirPlaceInTheLine)
{
    const auto style = makeStyle();
    // Empty colours and link leave a piece plain; the middle piece gets black on white and an
    // address.
    const HollinManualProse::Pieces pieces { Piece { "see ", Piece::Face::plain, {}, {}, {} },
                                             Piece { "the capo", Piece::Face::plain, juce::Colours::black, juce::Colours::white, "hollinmanual://capo" },
                                             Piece { " now", Piece::Face::plain, {}, {}, {} } };
    HollinManualProse prose (pieces, style);
    // The layout is read back after sizing, so the width of 400 decides the fragments.
    prose.setSize (400, 40);

    const auto& layout = prose.getLayout();
    // At 400 points each piece is one fragment, so index 1 is the link.
    ASSERT_EQ (layout.fragments.size(), 3u);
    const auto linkBox = layout.fragments[1].box;
    EXPECT_EQ (prose.linkAt (linkBox.getCentre()), "hollinmanual://capo");
    EXPECT_EQ (prose.linkAt (layout.fragments[0].box.getCentre()), "");

    juce::String clicked;
    prose.onLink = [&] (const juce::String& link) { clicked = link; };
    // A press and release at two places, one of them off the link, must not follow it.
    testkit::click (prose, layout.fragments[0].box.getCentre(), linkBox.getCentre());
    EXPECT_EQ (clicked, "") << "pressed on the link, released off it";
    testkit::click (prose, linkBox.getCentre());
    EXPECT_EQ (clicked, "hollinmanual://capo");

    // The highlight's background fills the link's box; the text around it keeps the chassis.
    const auto image = testkit::render (prose);
    // One point in from the link box's corner reads the highlight's fill.
    EXPECT_TRUE (testkit::near (testkit::pixel (image, { linkBox.getX() + 1.0f, linkBox.getY() + 1.0f }), juce::Colours::white));
    EXPECT_FALSE (testkit::near (testkit::pixel (image, { layout.fragments[0].box.getX() + 1.0f, linkBox.getY() + 1.0f }), juce::Colours::white));
}

TEST (HollinManualProse, CentredLinesAreCentred)
{
    auto centred = makeStyle();
    centred.centred = true;
    // Centred in 200 points, the one fragment's middle should sit at 100, within half a point.
    const auto layout = HollinManualProse::layOut (HollinManualProse::plain ("mid"), centred, 200);
    ASSERT_EQ (layout.fragments.size(), 1u);
    EXPECT_NEAR (layout.fragments[0].box.getCentreX(), 100.0f, 0.5f);
}

} // namespace n5
