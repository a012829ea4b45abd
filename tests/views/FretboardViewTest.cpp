// The fretboard drawn offscreen, and its taps.
#include "views/FretboardView.h"
#include "tests/support/ComponentTesting.h"

#include <gtest/gtest.h>

namespace n5
{

using namespace testkit;

namespace
{

// Pixel positions in the rendered image are point positions times this factor, so every probe
// below multiplies cell bounds or points by it before reading a pixel.
constexpr float scale = 2.0f; // two pixels a point, so 1-pt lines cover whole pixels

// Each test starts from standard tuning in C major with a brass accent. The view is sized to its
// ideal size and made visible, so the render covers the whole neck with no scrolled-off columns.
class FretboardRender : public ::testing::Test
{
protected:
    FretboardRender()
    {
        view.setTuning (InstrumentTuning::standard());
        view.setScale (Scale { 0, ScaleType::all().front() }); // C major
        view.setAccent (Theme::brass);
        // With default metrics the ideal size equals neckSize(), 640 by 224 points for six
        // strings, as the geometry tests show.
        const auto size = view.getIdealSize();
        view.setSize ((int) size.width, (int) size.height);
        view.setVisible (true);
    }

    juce::Image draw() { return render (view, Theme::chassis, scale); }

    // A point on the dot, below its name.
    juce::Colour dotPixel (const juce::Image& image, int row, int fret) const
    {
        const auto cell = view.cellBounds (row, fret);
        // Inset 6 is the scale-dot inset, the same one the geometry tests pair with scale marks.
        // So the probe is sized for the dot that scale cells draw.
        const auto dot = FretboardView::dotDiameter (cell.getWidth(), cell.getHeight(), 6, view.getMetrics().maxDot);
        // Moving down by half the diameter less 3 points lands 3 points inside the dot's lower
        // edge, below its centred name. For a 40 by 34 cell the diameter is 28, so the probe sits
        // 11 points below the centre, or 22 pixels at this scale.
        return pixel (image, (cell.getCentre() + juce::Point<float> (0.0f, dot / 2.0f - 3.0f)) * scale);
    }

    void tapCell (int row, int fret)
    {
        // The click goes to the neck component that getNeck returns, at a point in the coordinates
        // that cellBounds uses.
        click (view.getNeck(), view.cellBounds (row, fret).getCentre());
    }

    FretboardView view;
};

} // namespace

TEST_F (FretboardRender, CMajorOnStandardGuitarShowsFiftyNineDotsWithEightBrassRoots)
{
    const auto image = draw();
    const auto brass = Theme::brass;
    // A non-root scale dot is brass at 0.32 alpha composed by over. Anything matching plain brass
    // instead must be one of the roots.
    const auto faded = over (Theme::brass.withAlpha (0.32f));
    // These are every C between frets 0 and 15 on the six strings, listed as row and fret, with
    // row 0 the high E string.
    const FretCellKey roots[] { { 0, 8 }, { 1, 1 }, { 1, 13 }, { 2, 5 }, { 3, 10 }, { 4, 3 }, { 4, 15 }, { 5, 8 } };

    ASSERT_EQ (view.rowCount(), 6);
    int solid = 0, dotted = 0;

    for (int row = 0; row < 6; ++row)
        for (int fret = 0; fret < FretboardView::columnCount; ++fret)
        {
            SCOPED_TRACE (::testing::Message() << "row " << row << " fret " << fret);
            const auto colour = dotPixel (image, row, fret);
            const auto isRoot = std::find (std::begin (roots), std::end (roots), FretCellKey { row, fret }) != std::end (roots);

            // A solid brass dot counts toward both totals, since it is a scale dot too. The check
            // beneath it requires the dot to be a root.
            if (near (colour, brass))
            {
                ++solid;
                ++dotted;
                EXPECT_TRUE (isRoot);
            }
            else if (near (colour, faded))
            {
                ++dotted;
            }
            else
            {
                // A cell with no dot must show the bare background at the probe point. The message
                // prints the colour found when it does not.
                EXPECT_TRUE (near (colour, Theme::chassis)) << colour.toDisplayString (false).toStdString();
            }
        }

    // Ten scale notes on each string's sixteen cells, nine on the G string (G to A).
    EXPECT_EQ (solid, 8);
    EXPECT_EQ (dotted, 59);
}

TEST_F (FretboardRender, NumbersTheOpenColumnAndTheMarkerFretsOnly)
{
    const auto image = draw();
    juce::StringArray numbered;

    // A number counts as drawn when more than zero pixels in its box differ from the background by
    // more than 8.
    for (int fret = 0; fret < FretboardView::columnCount; ++fret)
        if (countAwayFrom (image, (view.numberBounds (fret) * scale).getSmallestIntegerContainer(), Theme::chassis, 8) > 0)
            numbered.add (juce::String (fret));

    EXPECT_EQ (numbered.joinIntoString (" "), "0 3 5 7 9 12 15");
    // The numbers are faint ink.
    EXPECT_GT (countNear (image, (view.numberBounds (12) * scale).getSmallestIntegerContainer(), Theme::inkFaint, 12), 5);
}

TEST_F (FretboardRender, DrawsStringsFretWiresAndTheNut)
{
    const auto image = draw();
    const auto cell = view.cellBounds (0, 2) * scale; // F♯4: no dot
    const auto open = view.cellBounds (0, 0) * scale;

    // The probe sits 6 pixels into the F♯ cell at its vertical centre, on the string line. A fret
    // wire is checked at the cell's right edge, and the heavier nut at the open column's right
    // edge.
    EXPECT_TRUE (near (pixel (image, { cell.getX() + 6, cell.getCentreY() }), over (Theme::ink.withAlpha (0.16f))));
    EXPECT_TRUE (near (pixel (image, { cell.getRight() - 1, cell.getY() + 4 }), over (Theme::ink.withAlpha (0.14f))));
    EXPECT_TRUE (near (pixel (image, { open.getRight() - 3, open.getY() + 4 }), over (Theme::ink.withAlpha (0.55f))));
    EXPECT_TRUE (near (pixel (image, { open.getX() + 4, open.getCentreY() }), Theme::chassis)); // no string line in the open column
}

TEST_F (FretboardRender, ACapoTintsItsFretAndDimsOnlyTheDotsBelowIt)
{
    view.setCapo (3);
    const auto image = draw();
    const auto capoCell = view.cellBounds (0, 3) * scale;
    const auto below = view.cellBounds (0, 2) * scale;

    EXPECT_TRUE (near (pixel (image, { capoCell.getX() + 2, capoCell.getY() + 20 }), Theme::brass));                         // the bar
    EXPECT_TRUE (near (pixel (image, { capoCell.getX() + 9, capoCell.getY() + 4 }), over (Theme::brass.withAlpha (0.14f)))); // the tint
    // C4 on the B string at fret 1 is below the capo, so its root dot drops to 0.25 alpha instead
    // of solid brass.
    EXPECT_TRUE (near (dotPixel (image, 1, 1), over (Theme::brass.withAlpha (0.25f))));                                      // C4 root below the capo
    EXPECT_TRUE (near (dotPixel (image, 4, 3), Theme::brass));                                                               // C3 root on the capo fret
    EXPECT_TRUE (near (pixel (image, { below.getX() + 6, below.getCentreY() }), over (Theme::ink.withAlpha (0.16f))));       // lines stay
}

TEST_F (FretboardRender, ALiveNoteLightsEveryCellOfItsNumberAndFadesTheScale)
{
    view.setLiveMidi (64); // E4: top string open and B string fret 5, not the E an octave down
    const auto image = draw();

    // Thirteen points below the centre is inside the live dot, whose diameter is 30 in a 40 by 34
    // cell at inset 4. The probe lands under the dot's name, on the signal colour.
    EXPECT_TRUE (near (pixel (image, (view.cellBounds (0, 0).getCentre() + juce::Point<float> (0, 13)) * scale), Theme::signal));
    EXPECT_TRUE (near (pixel (image, (view.cellBounds (1, 5).getCentre() + juce::Point<float> (0, 13)) * scale), Theme::signal));
    // While a note is live, E3 keeps its scale dot but at half strength: 0.32 × 0.5 = 0.16.
    EXPECT_TRUE (near (dotPixel (image, 3, 2), over (Theme::brass.withAlpha (0.32f * 0.5f)))); // E3
    // The root at fret 8 drops from solid brass to 0.5 alpha while another note is live.
    EXPECT_TRUE (near (dotPixel (image, 0, 8), over (Theme::brass.withAlpha (0.5f))));         // a root, faded
}

TEST_F (FretboardRender, ATapReportsTheCellsMidiAndLightsItForAMoment)
{
    std::vector<int> tapped;
    view.onTapNote = [&] (int midi) { tapped.push_back (midi); };

    tapCell (0, 2);
    // The top string is E4 (64), so fret 2 reports 66.
    EXPECT_EQ (tapped, std::vector<int> { 66 });
    EXPECT_EQ (view.pressedKey(), (FretCellKey { 0, 2 }));
    // Fret 2 on the top string has no scale dot, so the 0.5 brass seen here is the tap highlight
    // alone.
    EXPECT_TRUE (near (dotPixel (draw(), 0, 2), over (Theme::brass.withAlpha (0.5f))));

    // Pumping 450 ms of messages lets the highlight's pending clear run.
    pumpMessages (450);
    EXPECT_EQ (view.pressedKey(), std::nullopt);
    EXPECT_TRUE (near (dotPixel (draw(), 0, 2), Theme::chassis));
}

TEST_F (FretboardRender, TapsReachDimmedEmptyAndOpenCellsButNotDrags)
{
    std::vector<int> tapped;
    view.onTapNote = [&] (int midi) { tapped.push_back (midi); };
    view.setCapo (5);

    tapCell (0, 6); // A♯4: no dot
    tapCell (5, 0); // open low E, below the capo
    tapCell (0, 1); // F4, below the capo
    // This press is 30 points right of the centre and is released on the centre. A drag like this
    // reports nothing, so tapped ends with only three notes.
    click (view.getNeck(), view.cellBounds (2, 8).getCentre() + juce::Point<float> (30, 0), view.cellBounds (2, 8).getCentre());

    // The expected values are 64 + 6 = 70, the open low E at 40, and 64 + 1 = 65. Cells that are
    // empty, open or below the capo still report their notes.
    EXPECT_EQ (tapped, (std::vector<int> { 70, 40, 65 }));
    // A lit cell below the capo is drawn at full strength while it lasts: its scale dot under the highlight.
    EXPECT_TRUE (near (dotPixel (draw(), 0, 1), over (Theme::brass.withAlpha (0.5f), over (Theme::brass.withAlpha (0.32f)))));
}

TEST_F (FretboardRender, TheHighlightShowsWithoutACallbackAndMovesToTheLatestTap)
{
    // No onTapNote is set here, yet the tap still lights the cell.
    tapCell (0, 2);
    pumpMessages (200);
    tapCell (3, 4);
    EXPECT_EQ (view.pressedKey(), (FretCellKey { 3, 4 }));

    pumpMessages (200); // the first tap's clear finds another cell lit and leaves it
    EXPECT_EQ (view.pressedKey(), (FretCellKey { 3, 4 }));

    // At this point the second tap has had 600 ms, long enough for its own clear to run.
    pumpMessages (400);
    EXPECT_EQ (view.pressedKey(), std::nullopt);
}

// The view goes while its clear is pending. The pumped messages afterwards must not reach it.
TEST (FretboardView, APendingClearGoesWithTheView)
{
    auto view = std::make_unique<FretboardView>();
    view->setTuning (InstrumentTuning::standard());
    view->setSize (640, 224);
    view->onTapNote = [] (int) {};
    click (view->getNeck(), { 20, 20 });
    view.reset();
    pumpMessages (450);

    // A callback that deletes the view ends the tap there.
    auto doomed = std::make_unique<FretboardView>();
    doomed->setTuning (InstrumentTuning::standard());
    doomed->setSize (640, 224);
    // The callback destroys the view in the middle of its own click handling. The click has to
    // stop there without touching the view again.
    doomed->onTapNote = [&] (int) { doomed.reset(); };
    click (doomed->getNeck(), { 20, 20 });
    EXPECT_EQ (doomed, nullptr);
    pumpMessages (450);
}

TEST (FretboardView, ScrollsSidewaysByHorizontalWheelButLeavesVerticalWheelToThePage)
{
    FretboardView view;
    view.setTuning (InstrumentTuning::standard());
    // At 300 points wide the view is narrower than the 640-point neck, so there is room to scroll
    // sideways.
    view.setSize (300, 224);
    auto& viewport = view.getViewport();
    auto wheel = [&] (float dx, float dy, juce::ModifierKeys mods) {
        const juce::MouseWheelDetails details { dx, dy, false, false, false };
        viewport.mouseWheelMove (mouseEvent (viewport, { 50, 50 }, { 50, 50 }, mods), details);
    };

    // A plain vertical wheel movement is left to the page, so the horizontal position stays at 0.
    wheel (0.0f, -0.5f, {});
    EXPECT_EQ (viewport.getViewPositionX(), 0);

    wheel (-0.5f, 0.0f, {});
    const auto afterHorizontal = viewport.getViewPositionX();
    EXPECT_GT (afterHorizontal, 0);

    // Holding shift turns a vertical wheel movement into a sideways scroll. The vertical position
    // stays at 0.
    wheel (0.0f, -0.5f, juce::ModifierKeys::shiftModifier);
    EXPECT_GT (viewport.getViewPositionX(), afterHorizontal);
    EXPECT_EQ (viewport.getViewPositionY(), 0);
}

} // namespace n5
