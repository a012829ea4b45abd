/*
 * Tests the field-manual figures as the manual draws them. The factory gives each known id its own
 * component type and null for any other id. Each figure is laid out at a height it reports for a
 * card width, then rendered at twice the points on the card's ground. The tests read what comes
 * out: texts captured from painting, heights rebuilt from the mono font's line heights, and pixels
 * sampled at points placed by the same constants the figures use. MeterRow's segment choice and
 * geometry are tested on their own at the end.
 */
#include "design/Theme.h"
#include "design/Typography.h"
#include "manual/FieldManualFigures.h"
#include "manual/figures/ChipPieces.h"
#include "manual/figures/Pieces.h"
#include "tests/support/ComponentTesting.h"
#include "tests/support/TextCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace n5
{

using namespace figures;
using namespace testkit;

namespace
{

// Rendered at twice the points, so a half-point outline is one whole pixel.
constexpr float scale = 2.0f;
// The two card widths, in points. At 300 some long texts wrap onto a second line; at 640 every
// text used here fits on one.
constexpr int narrow = 300, wide = 640;

// The twelve ids the factory answers. The first test requires a distinct type for each, so a new
// figure needs its id added here.
const char* const figuredIds[] { "layout", "signal", "needle", "lcd", "strings", "rack",
                                 "idea", "key", "chords", "map", "practice", "folds" };

// Owns one figure, laid out at a width, together with its unrounded ideal height and the image
// rendered from it at scale.
struct Drawn
{
    std::unique_ptr<juce::Component> figure;
    float idealHeight = 0.0f;
    juce::Image image;

    float width() const { return (float) figure->getWidth(); }
    // This is the ideal height, not the component's height, which was rounded up with ceil.
    // Positions derived from it can sit on a fractional point: an ideal 34.4 gives a 35-point
    // component, but height() still returns 34.4.
    float height() const { return idealHeight; }

    /** The pixel at a point given in points. */
    juce::Colour at (float x, float y) const { return pixel (image, { x * scale, y * scale }); }

    /** How many pixels of an area given in points are near a colour. */
    int countIn (juce::Rectangle<float> area, juce::Colour colour, int tolerance = 12) const
    {
        // The area is scaled into pixels and then widened to whole pixels. A box with a half-point
        // edge therefore also counts the partly covered pixel row.
        return countNear (image, (area * scale).getSmallestIntegerContainer(), colour, tolerance);
    }
};

// A reference dynamic_cast throws std::bad_cast when the figure has no IdealSize, so a figure
// without one fails the test instead of reading bad memory.
float idealHeight (const juce::Component& figure, float width)
{
    return dynamic_cast<const IdealSize&> (figure).getIdealHeight (width);
}

// A figure laid out at a card width, on the card's ground.
Drawn draw (const char* id, int width)
{
    // The ideal height is filled in afterwards, because it can only be asked of the figure once
    // that figure exists.
    Drawn drawn { makeFieldManualFigure (id), 0.0f, {} };
    drawn.idealHeight = idealHeight (*drawn.figure, (float) width);
    // The height is rounded up so the last fraction of a point is never cut off, and the rendered
    // image takes its size from this.
    drawn.figure->setSize (width, (int) std::ceil (drawn.idealHeight));
    drawn.image = render (*drawn.figure, Theme::panel, scale);
    return drawn;
}

// The expected colour of a translucent fill once it is laid over the card's ground, which is the
// ground that draw renders on.
juce::Colour onCard (juce::Colour colour) { return over (colour, Theme::panel); }

// Expected heights and positions are built from the mono font's real metrics, so these tests
// follow a change of font size instead of holding fixed numbers.
float lineHeight (float points, FontWeight weight = FontWeight::medium) { return Fonts::mono (points, weight).getHeight(); }

} // namespace

TEST (FieldManualFigures, EachFiguredIdGivesItsOwnFigureWithAHeightForAWidth)
{
    std::set<std::string> kinds;

    for (const auto* id : figuredIds)
    {
        SCOPED_TRACE (id);
        const auto figure = makeFieldManualFigure (id);
        ASSERT_NE (figure, nullptr);

        const auto* sized = dynamic_cast<const IdealSize*> (figure.get());
        ASSERT_NE (sized, nullptr);
        EXPECT_GT (sized->getIdealHeight ((float) narrow), 20.0f);
        // typeid on a dereferenced polymorphic object names its dynamic type, so two ids that
        // share a class put only one name into the set.
        kinds.insert (typeid (*figure).name());
    }

    // This equals twelve only when every id produced a different class.
    EXPECT_EQ (kinds.size(), std::size (figuredIds));
}

TEST (FieldManualFigures, AnyOtherIdGivesNothing)
{
    // Near misses by case, by whitespace, and the empty id: the lookup matches exactly.
    for (const auto* id : { "Practice", "nope", "", "layout ", " map", "LCD" })
    {
        SCOPED_TRACE (id);
        EXPECT_EQ (makeFieldManualFigure (id), nullptr);
    }
}

TEST (FieldManualFigures, DrawTheirTextsVerbatim)
{
    struct Case
    {
        const char* id;
        std::vector<const char*> texts;
    };

    const Case cases[] {
        { "layout", { "NEEDLE", "PINNED", "ALWAYS VISIBLE  ·  ", "SCROLLS", "FIND A KEY", "WHAT YOU ARE IN", "CHORDS", "WHAT FITS", "THE MAP", "NECK OR KEYS — YOUR INSTRUMENT" } },
        { "signal", { "IN", "MIC", "GREEN = LISTENING. TAP TO MUTE.", "BRASS = ON THE PLUG. THE LABEL NAMES THE PORT — USB, JACK, BT.", "DARK = NOTHING IN THE PORT." } },
        { "needle", { "FLAT — TIGHTEN", "SHARP — LOOSEN", "IN TUNE" } },
        { "lcd", { "♭", "A", "2", "♯", "110.8 HZ · +12 CENTS", "SHARP BY 12 CENTS — COME DOWN" } },
        { "strings", { "D3", "A2", "E2", "E4", "B3", "G3" } },
        { "rack", { "GUITAR · DADGAD" } },
        { "idea", { "E", "F", "G", "A", "B", "C", "D", "ROOT", "IN KEY", "HEARD NOW" } },
        { "key", { "C", "C♯", "D", "D♯", "E", "MAJOR", "MINOR", "DORIAN", "C  D  E  F  G  A  B" } },
        { "chords", { "I", "C", "ii", "Dm", "iii", "Em", "IV", "F", "V", "G" } },
        { "map", { "LIVE", "SHIPS OFF. TAP IT AND THE MAP LISTENS." } },
        { "practice", { "1", "TUNE UP ON THE NEEDLE", "2", "PICK A ROOT AND A SCALE", "3", "FLIP LIVE ON — PLAY THE LIT NOTES, CHASE THE GREEN", "4", "TAP EACH CHORD, FIND IT ON THE NECK", "5", "MOVE THE ROOT. SAME SHAPE, NEW HOME" } },
        { "folds", { "▾", "CHORDS", "OPEN", "▸", "SHUT", "TUNER", "A2", "IN TUNE" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        auto figure = makeFieldManualFigure (c.id);
        // The figure is laid out at the wide width so that the texts expected whole are not split
        // by wrapping.
        figure->setSize (wide, (int) std::ceil (idealHeight (*figure, (float) wide)));
        const auto lines = paintedText (*figure);
        // The painted lines are joined and then searched for substrings, so an expected text may
        // sit inside a longer painted line, as the separator-ended "ALWAYS VISIBLE  ·  " does.
        const auto all = juce::StringArray (lines.data(), (int) lines.size()).joinIntoString ("\n");

        for (const auto* text : c.texts)
            EXPECT_TRUE (all.contains (juce::String::fromUTF8 (text))) << text << " not in\n"
                                                                       << all;
    }

    // The steps are numbered without leading zeros or punctuation, each badge on its own.
    auto practice = makeFieldManualFigure ("practice");
    // Only the painted numbers matter here, so any height will do.
    practice->setSize (wide, 100);
    const auto lines = paintedText (*practice);
    for (const auto* number : { "1", "2", "3", "4", "5" })
        EXPECT_TRUE (paints (lines, number)) << number;
}

TEST (FieldManualFigures, HeightsAtANarrowAndAWideCard)
{
    // Expected heights are composed from line heights. For example, bar is the taller of a 9-pt
    // and an 8-pt mono line plus 12 points of padding.
    const auto h7 = lineHeight (7.0f), h8 = lineHeight (8.0f), h9 = lineHeight (9.0f), h12 = lineHeight (12.0f);
    const auto h15 = lineHeight (15.0f, FontWeight::bold);
    const auto h38 = lineHeight (38.0f, FontWeight::bold);
    const auto bar = juce::jmax (h9, h8) + 12.0f;
    // A one-line practice step is never shorter than 15 points, however small the 9-pt line is.
    const auto oneLineStep = juce::jmax (15.0f, h9);

    struct Case
    {
        const char* id;
        float atNarrow, atWide;
    };

    // At 300 the long brass callout takes two lines and so does the third step; the rest stay on one.
    const Case cases[] {
        { "layout", 4 * bar + h7 + 4 + 4 * 3, 4 * bar + h7 + 4 + 4 * 3 },
        { "signal", juce::jmax (34.0f, 4 * h8 + 2 * 4), juce::jmax (34.0f, 3 * h8 + 2 * 4) },
        { "needle", 3 * 15 + 2 * 9, 3 * 15 + 2 * 9 },
        { "lcd", juce::jmax (h15, h38) + 28, juce::jmax (h15, h38) + 28 },
        { "strings", h12 + 20, h12 + 20 },
        { "rack", 26, 26 },
        { "idea", 24 + 4 + 24 + 7 + juce::jmax (8.0f, h8), 24 + 4 + 24 + 7 + juce::jmax (8.0f, h8) },
        { "key", 24 + 6 + 24 + 6 + h9, 24 + 6 + 24 + 6 + h9 },
        { "chords", 34, 34 },
        { "map", 24, 24 },
        { "practice", 4 * oneLineStep + 2 * h9 + 4 * 5, 5 * oneLineStep + 4 * 5 },
        { "folds", 2 * (juce::jmax (h8, h9) + 12) + h12 + 12 + 2 * 4, 2 * (juce::jmax (h8, h9) + 12) + h12 + 12 + 2 * 4 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        const auto figure = makeFieldManualFigure (c.id);
        // A tolerance of 0.01 absorbs only float rounding, so any change to padding or gaps shows
        // up.
        EXPECT_NEAR (idealHeight (*figure, (float) narrow), c.atNarrow, 0.01f);
        EXPECT_NEAR (idealHeight (*figure, (float) wide), c.atWide, 0.01f);
    }
}

// Key and map keep their natural width on a wide card; every other figure stretches to the card.
TEST (FieldManualFigures, StretchingFiguresTakeTheCardsWidthAndTheOthersTheirOwn)
{
    for (const auto* id : figuredIds)
    {
        SCOPED_TRACE (id);
        const auto figure = makeFieldManualFigure (id);
        const auto& sized = dynamic_cast<const IdealSize&> (*figure);
        const auto natural = sized.getIdealSize();
        const auto keepsItsOwnWidth = juce::String (id) == "key" || juce::String (id) == "map";

        // Every natural width lies strictly between 100 and the wide card, so the stretch check
        // below compares two different widths.
        EXPECT_GT (natural.width, 100.0f);
        EXPECT_LT (natural.width, (float) wide);
        EXPECT_EQ (sized.sizeThatFits ((float) wide).width, keepsItsOwnWidth ? natural.width : (float) wide);
    }
}

TEST (FieldManualFigures, NamedColoursSitWhereTheFiguresDrawThem)
{
    // cellWidth shares what is left after six gaps of MiniFret::spacing among the positions, and
    // cells are stepped by cellWidth + 4. Position 2's centre is therefore 2 * (cw + 4) + cw / 2.
    const auto cellWidth = [] (const Drawn& d) { return (d.width() - 6 * MiniFret::spacing) / MiniFret::positions; };
    const auto cellCentre = [cellWidth] (const Drawn& d, int position) { return (float) position * (cellWidth (d) + 4) + cellWidth (d) / 2; };
    // The legend swatches run left to right from x = 4 with 12 points between them, and only their
    // sizes are used. Swatch 2 starts at 4 + w0 + 12 + w1 + 12.
    const auto swatchX = [] (int index) {
        const Swatch legend[] { { Theme::brass, "ROOT" }, { Theme::brass, "IN KEY" }, { Theme::brass, "HEARD NOW" } };
        auto x = 4.0f;
        for (int i = 0; i < index; ++i)
            x += legend[i].size().width + 12;
        return x;
    };
    const auto bar = juce::jmax (lineHeight (9.0f), lineHeight (8.0f)) + 12.0f;
    // The LCD's reading cluster is as tall as the taller of its 15-pt and 38-pt bold lines.
    const auto cluster = juce::jmax (lineHeight (15.0f, FontWeight::bold), lineHeight (38.0f, FontWeight::bold));

    struct Sample
    {
        const char* id;
        const char* what;
        std::function<juce::Point<float> (const Drawn&)> where;
        juce::Colour colour;
    };

    const Sample samples[] {
        { "needle", "flat segment", [] (const Drawn&) { return juce::Point<float> (20, 7.5f); }, Theme::ledRed },
        { "needle", "sharp segment", [] (const Drawn&) { return juce::Point<float> (68, 24 + 7.5f); }, Theme::ledRed },
        { "needle", "in tune, left of centre", [] (const Drawn&) { return juce::Point<float> (38, 48 + 7.5f); }, Theme::signal },
        { "needle", "in tune, centre", [] (const Drawn&) { return juce::Point<float> (44, 48 + 7.5f); }, Theme::signal },
        { "needle", "in tune, right of centre", [] (const Drawn&) { return juce::Point<float> (50, 48 + 7.5f); }, Theme::signal },
        { "needle", "an off segment", [] (const Drawn&) { return juce::Point<float> (2, 7.5f); }, onCard (Theme::ink.withAlpha (0.07f)) },
        { "needle", "the off centre", [] (const Drawn&) { return juce::Point<float> (44, 7.5f); }, onCard (Theme::ink.withAlpha (0.22f)) },
        { "signal", "MIC lamp", [] (const Drawn& d) { return juce::Point<float> (48 + 17, (d.height() - 34) / 2 + (34 - 10 - lineHeight (7, FontWeight::semibold)) / 2 + 3.5f); }, Theme::signal },
        { "signal", "IN lamp, dark", [] (const Drawn& d) { return juce::Point<float> (17, (d.height() - 34) / 2 + (34 - 10 - lineHeight (7, FontWeight::semibold)) / 2 + 3.5f); }, Theme::inkFaint },
        { "lcd", "panel, right", [] (const Drawn& d) { return juce::Point<float> (d.width() - 10, d.height() / 2); }, Theme::lcdBg },
        { "lcd", "panel, left", [] (const Drawn& d) { return juce::Point<float> (10, d.height() / 2); }, Theme::lcdBg },
        { "strings", "the strip's middle gap", [] (const Drawn& d) { return juce::Point<float> (d.width() / 2, d.height() / 2); }, Theme::lcdBg },
        { "rack", "label strip", [] (const Drawn&) { return juce::Point<float> (33, 13); }, Theme::lcdBg },
        { "rack", "inside a key, no fill", [] (const Drawn&) { return juce::Point<float> (11, 4); }, Theme::panel },
        { "idea", "heard G", [cellCentre] (const Drawn& d) { return juce::Point<float> (cellCentre (d, 4), 12 - 7); }, Theme::signal },
        { "idea", "root C", [cellCentre] (const Drawn& d) { return juce::Point<float> (cellCentre (d, 2), 28 + 12 - 7); }, Theme::brass },
        { "idea", "E in key", [cellCentre] (const Drawn& d) { return juce::Point<float> (cellCentre (d, 0), 12 - 7); },
          onCard (Theme::ink.withAlpha (0.03f)).overlaidWith (Theme::brass.withAlpha (0.4f)) },
        { "idea", "an empty cell", [cellCentre] (const Drawn& d) { return juce::Point<float> (cellCentre (d, 1), 12); }, onCard (Theme::ink.withAlpha (0.03f)) },
        { "idea", "ROOT swatch", [swatchX] (const Drawn& d) { return juce::Point<float> (swatchX (0), d.height() - lineHeight (8) / 2); }, Theme::brass },
        { "idea", "HEARD NOW swatch", [swatchX] (const Drawn& d) { return juce::Point<float> (swatchX (2), d.height() - lineHeight (8) / 2); }, Theme::signal },
        { "key", "lit C", [] (const Drawn&) { return juce::Point<float> (3, 12); }, Theme::brass },
        { "key", "lit MAJOR", [] (const Drawn&) { return juce::Point<float> (3, 30 + 12); }, Theme::brass },
        { "key", "unlit C sharp", [] (const Drawn&) { return juce::Point<float> (FakeTag { "C", true }.size().width + 5 + 3, 12); }, Theme::panel },
        { "chords", "lit I", [] (const Drawn&) { return juce::Point<float> (3, 17); }, Theme::brass },
        { "chords", "unlit ii", [] (const Drawn& d) { return juce::Point<float> ((d.width() - 20) / 5 + 5 + 3, 17); }, Theme::panel },
        { "map", "unlit LIVE", [] (const Drawn& d) { return juce::Point<float> (3, d.height() / 2); }, Theme::panel },
        { "practice", "badge 1", [] (const Drawn&) { return juce::Point<float> (7.5f, 7.5f - 5); }, Theme::brass },
        { "practice", "badge 5", [] (const Drawn& d) { return juce::Point<float> (7.5f, d.height() - 7.5f - 5); }, Theme::brass },
        { "layout", "the pinned bar", [bar] (const Drawn&) { return juce::Point<float> (4, bar / 2); }, Theme::brass },
        { "layout", "a scrolling bar, no fill", [bar] (const Drawn&) { return juce::Point<float> (4, bar + 3 + lineHeight (7) + 4 + 3 + bar / 2); }, Theme::panel },
        { "folds", "an open row, no fill", [] (const Drawn& d) { return juce::Point<float> (d.width() / 2, 12); }, Theme::panel },
        { "lcd", "below the reading line", [cluster] (const Drawn& d) { return juce::Point<float> (d.width() / 2, cluster + 28 - 2); }, Theme::lcdBg },
    };

    // Every sample is checked at both widths, so positions tied to the left edge, the right edge
    // or the middle must hold in either layout.
    for (const auto width : { narrow, wide })
    {
        for (const auto& s : samples)
        {
            SCOPED_TRACE (juce::String (s.id) + ", " + s.what + " at " + juce::String (width));
            // Each sample draws its figure afresh, so no two samples share an image.
            const auto drawn = draw (s.id, width);
            const auto point = s.where (drawn);
            const auto found = drawn.at (point.x, point.y);
            EXPECT_TRUE (near (found, s.colour)) << found.toDisplayString (false) << " at " << point.toString() << ", expected "
                                                 << s.colour.toDisplayString (false);
        }
    }
}

TEST (FieldManualFigures, LitTextsAreDrawnInTheirColours)
{
    for (const auto width : { narrow, wide })
    {
        SCOPED_TRACE (width);
        const auto strings = draw ("strings", width);
        const auto name = TargetGlyph { "D3", TargetState::heard }.size();
        // Both boxes take the size of the D3 glyph and sit 10 points down, one inset 14 points
        // from the left edge and one 14 points from the right.
        const auto low = juce::Rectangle<float> (14, 10, name.width, name.height);
        const auto high = juce::Rectangle<float> (strings.width() - 14 - name.width, 10, name.width, name.height);
        EXPECT_GT (strings.countIn (low, Theme::signal), 10); // D3 heard, flush with the left inset
        // A heard note glows in the signal colour and not in the LCD green, so the left box must
        // hold no green at all.
        EXPECT_EQ (strings.countIn (low, Theme::lcdGreen), 0);
        EXPECT_GT (strings.countIn (high, Theme::lcdGreen), 10); // G3 played, flush with the right inset

        const auto lcd = draw ("lcd", width);
        // A band 50 points wide around the centre, inset 14 points at the top and bottom, where
        // the large note letter is drawn.
        const auto band = juce::Rectangle<float> (lcd.width() / 2 - 25, 14, 50, lcd.height() - 28);
        EXPECT_GT (lcd.countIn (band, Theme::lcdGreen), 100); // the large A

        const auto rack = draw ("rack", width);
        // The area between the keys, which starts 27 points in from each side, across the rack's
        // full 26-point height.
        EXPECT_GT (rack.countIn ({ 27, 0, rack.width() - 54, 26 }, Theme::brass), 20);

        // Only the note glows: A2 is green, and so is IN TUNE beside it.
        const auto folds = draw ("folds", width);
        // The bottom row is one 12-pt line plus 12 points tall. Its right half must show the
        // signal colour and its left half none.
        const auto tunerRow = juce::Rectangle<float> (0, folds.height() - lineHeight (12) - 12, folds.width(), lineHeight (12) + 12);
        EXPECT_GT (folds.countIn (tunerRow.withTrimmedLeft (folds.width() / 2), Theme::signal), 20);
        EXPECT_EQ (folds.countIn (tunerRow.withWidth (folds.width() / 2), Theme::signal), 0);
    }
}

TEST (FieldManualFigures, ClippedOutlinesShowTheirInnerHalfAndTheOthersTheWholeLine)
{
    const auto rack = draw ("rack", narrow);
    // 13 points is the middle of the 26-point rack, which is pixel row 26 at this scale.
    const auto middle = 13.0f * scale;

    // A key: a whole 1-pt outline, two pixels, inside its edge; nothing inside.
    EXPECT_TRUE (near (rack.image.getPixelAt (0, (int) middle), Theme::hairline));
    EXPECT_TRUE (near (rack.image.getPixelAt (1, (int) middle), Theme::hairline));
    EXPECT_TRUE (near (rack.image.getPixelAt (2, (int) middle), Theme::panel));

    // The label strip starts 27 pt in and shows only the inner half of its outline: one pixel.
    EXPECT_TRUE (near (rack.image.getPixelAt (53, (int) middle), Theme::panel));
    // At scale 2, 27 points is pixel 54. Pixel 53 is still ground, 54 is the single visible
    // outline pixel, and 55 is already inside the strip.
    EXPECT_TRUE (near (rack.image.getPixelAt (54, (int) middle), Theme::hairline));
    EXPECT_TRUE (near (rack.image.getPixelAt (55, (int) middle), Theme::lcdBg));
}

TEST (FieldManualFigures, WrappingTextsGrowTallerInsteadOfBeingCutShort)
{
    struct Case
    {
        const char* id;
        int width;
        const char* text;
    };

    const Case cases[] {
        { "map", 140, "SHIPS OFF. TAP IT AND THE MAP LISTENS." },
        { "signal", 220, "BRASS = ON THE PLUG. THE LABEL NAMES THE PORT — USB, JACK, BT." },
        { "practice", 160, "FLIP LIVE ON — PLAY THE LIT NOTES, CHASE THE GREEN" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        auto figure = makeFieldManualFigure (c.id);
        const auto tall = idealHeight (*figure, (float) c.width);
        // A width narrow enough to force wrapping must give a taller ideal height than the wide
        // card does.
        EXPECT_GT (tall, idealHeight (*figure, (float) wide));

        figure->setSize (c.width, (int) std::ceil (tall));
        juce::String words;
        for (const auto& line : paintedText (*figure))
            words << line << " ";

        // The text is checked word by word, because wrapping splits it across painted lines that
        // were joined with spaces.
        for (const auto& word : juce::StringArray::fromTokens (juce::String::fromUTF8 (c.text), " ", ""))
            EXPECT_TRUE (words.contains (word)) << word;
    }
}

TEST (MeterRow, LightsTheOneSegmentOrTheMiddleThree)
{
    struct Case
    {
        int lit;
        bool inTune;
        std::vector<int> on;
    };

    // An out-of-range lit index, 15 or -1, lights nothing. When in tune, segments 6, 7 and 8 light
    // whatever the index is.
    const Case cases[] {
        { 3, false, { 3 } },
        { 11, false, { 11 } },
        { 0, false, { 0 } },
        { 14, false, { 14 } },
        { 15, false, {} },
        { -1, false, {} },
        { 3, true, { 6, 7, 8 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.lit) + (c.inTune ? " in tune" : ""));
        const MeterRow row { c.lit, c.inTune, "X" };
        std::vector<int> on;
        // Every segment is asked in turn, so a stray extra lit segment also fails the comparison.
        for (int i = 0; i < MeterRow::segments; ++i)
            if (row.isOn (i))
                on.push_back (i);

        EXPECT_EQ (on, c.on);
    }

    // The centre is 15 tall, the others 10, all centred on the meter's middle; 88 wide in all.
    EXPECT_EQ (MeterRow::segmentBounds (7, {}).getHeight(), 15.0f);
    EXPECT_EQ (MeterRow::segmentBounds (6, {}).getHeight(), 10.0f);
    EXPECT_EQ (MeterRow::segmentBounds (6, {}).getCentreY(), 7.5f);
    // Segment 14's right edge at 88 fixes the meter's total width.
    EXPECT_EQ (MeterRow::segmentBounds (14, {}).getRight(), 88.0f);
}

} // namespace n5
