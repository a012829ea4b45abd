// The piano's keys, colours and labels, drawn offscreen, and its taps.
#include "views/PianoView.h"
#include "tests/support/ComponentTesting.h"

#include <gtest/gtest.h>

namespace n5
{

using namespace testkit;

TEST (PianoKeys, ListsWhiteAndBlackKeysOfARange)
{
    const struct
    {
        int low, octaves;
        bool topC;
        std::size_t whites, blacks;
        int firstWhite, lastWhite;
        // A black key pairs its MIDI note with the index of the white key whose left edge it
        // straddles. In the range starting at 60, C♯ (61) sits at index 1, on the edge of D.
        PianoView::BlackKey firstBlack, lastBlack;
    } cases[] {
        { 60, 2, true, 15, 10, 60, 84, { 61, 1 }, { 82, 13 } },
        { 60, 2, false, 14, 10, 60, 83, { 61, 1 }, { 82, 13 } },
        { 61, 1, false, 7, 4, 62, 72, { 63, 1 }, { 70, 5 } }, // starts on a black key, which is not drawn
        { 36, 4, true, 29, 20, 36, 84, { 37, 1 }, { 82, 27 } },
        { 60, 0, true, 1, 0, 60, 60, {}, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << c.low << " + " << c.octaves << (c.topC ? " and top C" : ""));
        const auto whites = PianoView::whiteMidis (c.low, c.octaves, c.topC);
        const auto blacks = PianoView::blackKeys (c.low, c.octaves, c.topC);

        ASSERT_EQ (whites.size(), c.whites);
        ASSERT_EQ (blacks.size(), c.blacks);
        EXPECT_EQ (whites.front(), c.firstWhite);
        EXPECT_EQ (whites.back(), c.lastWhite);

        // The front and back of an empty list cannot be read, so only the size check applies when
        // there are no black keys.
        if (! blacks.empty())
        {
            EXPECT_EQ (blacks.front(), c.firstBlack);
            EXPECT_EQ (blacks.back(), c.lastBlack);
        }
    }
}

TEST (PianoKeys, ExtremeRangesNeitherOverflowNorDrawKeys)
{
    // A negative octave count draws nothing at all, not even the top C.
    EXPECT_TRUE (PianoView::whiteMidis (60, -1, false).empty());
    EXPECT_TRUE (PianoView::blackKeys (60, -1, true).empty());
    EXPECT_EQ (PianoView::whiteMidis (std::numeric_limits<int>::max() - 1, 0, true).size(), 0u); // 2147483646 is an F♯
    EXPECT_EQ (PianoView::whiteMidis (std::numeric_limits<int>::max(), 1, false),
               std::vector<int> { std::numeric_limits<int>::max() }); // a G; nothing above it is drawn
}

TEST (PianoKeys, ColoursKeysByTheFirstRuleThatHolds)
{
    PianoView piano;
    const auto accent = Theme::brass;

    // No scale: plain keys.
    EXPECT_EQ (piano.fill (62, true), PianoView::plainWhite);
    EXPECT_EQ (piano.fill (61, false), PianoView::plainBlack);

    piano.setScale (Scale { 2, ScaleType::all().front() }); // D major: F♯ and C♯ black
    const struct
    {
        const char* what;
        std::optional<int> live;
        int midi;
        bool white;
        juce::Colour expected;
    } cases[] {
        { "root", std::nullopt, 62, true, accent },
        { "white in scale", std::nullopt, 64, true, accent.withAlpha (0.45f) },
        { "black in scale", std::nullopt, 66, false, accent.withAlpha (0.6f) },
        { "white outside", std::nullopt, 65, true, PianoView::plainWhite },
        { "black outside", std::nullopt, 63, false, PianoView::plainBlack },
        { "root while live", 69, 62, true, accent.withAlpha (0.45f) },
        { "white in scale while live", 69, 64, true, accent.withAlpha (0.45f * 0.45f) },
        { "black in scale while live", 69, 66, false, accent.withAlpha (0.6f * 0.45f) },
        { "the live key", 66, 66, false, Theme::signal },
        { "the live key, not in the scale", 65, 65, true, Theme::signal },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        piano.setLiveMidi (c.live);
        const auto fill = piano.fill (c.midi, c.white);
        // The colour and its alpha are compared separately, and alpha gets a tolerance. Alpha is
        // stored in eight bits, so 0.45 × 0.45 = 0.2025 comes back as 52/255, about 0.204.
        EXPECT_EQ (fill.withAlpha (1.0f), c.expected.withAlpha (1.0f));
        EXPECT_NEAR (fill.getFloatAlpha(), c.expected.getFloatAlpha(), 0.005f);
    }
}

TEST (PianoKeys, LabelsNamesOrOctaveMarksOnTheCsAndTheFullNameOfTheLiveKey)
{
    PianoView piano;
    piano.setRange (36, 4, true);
    // Without octave labels, every key shows its note name, with a sharp sign on the black keys.
    EXPECT_EQ (piano.label (62), "D");
    EXPECT_EQ (piano.label (61), juce::String::fromUTF8 ("C\u266F"));

    piano.setShowOctaveLabels (true);
    // With octave labels on, only the Cs get a name, which includes the octave. Other keys such as
    // 38 get an empty label.
    EXPECT_EQ (piano.label (36), "C2");
    EXPECT_EQ (piano.label (60), "C4");
    EXPECT_EQ (piano.label (38), "");

    piano.setLiveMidi (64);
    // The live key gets its full name even though it is not a C.
    EXPECT_EQ (piano.label (64), "E4");
    EXPECT_EQ (piano.label (60), "C4");
}

TEST (PianoKeys, BlackKeysSitOnTheBoundaryAndWinTheHitTest)
{
    PianoView piano;
    piano.setRange (60, 2, true);
    piano.setSize (450, 118);

    // At 450 points wide, the 15 white keys from 60 to the top C are 30 points each.
    EXPECT_FLOAT_EQ (piano.whiteKeyWidth(), 30.0f);
    // A black key is 0.62 of a white key in both width and height. Its width of 18.6 is centred on
    // the boundary at x 30, so it starts at 30 − 9.3.
    EXPECT_EQ (piano.blackKeyBounds (1), juce::Rectangle<float> (30.0f - 9.3f, 0.0f, 18.6f, 118.0f * 0.62f));
    EXPECT_EQ (piano.whiteKeyBounds (14), juce::Rectangle<float> (420, 0, 30, 118));

    EXPECT_EQ (piano.keyAt ({ 25, 20 }), 61);  // over C♯'s left half, above C
    EXPECT_EQ (piano.keyAt ({ 25, 100 }), 60); // below the black key
    EXPECT_EQ (piano.keyAt ({ 449, 20 }), 84); // the closing C has no black key after it
    // y 119 lies below the 118-point height, so no key is found there.
    EXPECT_EQ (piano.keyAt ({ 10, 119 }), std::nullopt);
}

TEST (PianoKeys, FixedKeysSetTheWidthAndSharedKeysFillIt)
{
    PianoView piano;
    piano.setRange (60, 2, true);
    piano.setWhiteKeyWidth (30.0f);
    // Fixed 30-point keys set the width to 15 × 30 = 450, even when 900 points are offered.
    EXPECT_EQ (piano.sizeThatFits (900.0f), (Size { 450, 118 }));
    piano.setSize (900, 118);
    // The 450-point keyboard is centred in the 900-point view: (900 − 450) / 2 = 225.
    EXPECT_EQ (piano.keyboardBounds(), juce::Rectangle<float> (225, 0, 450, 118));

    piano.setWhiteKeyWidth (std::nullopt);
    piano.setRange (36, 4, true);
    // Without a fixed width, the 29 white keys from C2 to C6 share the whole 900 points, about
    // 31.03 each.
    EXPECT_EQ (piano.sizeThatFits (900.0f), (Size { 900, 118 }));
    EXPECT_NEAR (piano.whiteKeyWidth(), 900.0f / 29.0f, 0.001f);
    EXPECT_NEAR (piano.blackKeyBounds (1).getWidth(), 0.62f * 900.0f / 29.0f, 0.001f);
}

//==============================================================================
class PianoRender : public ::testing::Test
{
protected:
    PianoRender()
    {
        piano.setRange (36, 4, true); // C2 to C6
        piano.setShowOctaveLabels (true);
        piano.setScale (Scale { 0, ScaleType::all().front() });
        // 29 white keys at 30 points each make the view 870 points wide.
        piano.setSize (29 * 30, 118);
        piano.setVisible (true);
    }

    // A point low on a white key, below the black keys and above its label.
    static juce::Point<float> bodyOf (juce::Rectangle<float> key) { return { key.getX() + 0.3f * key.getWidth(), key.getY() + 0.72f * key.getHeight() }; }

    PianoView piano;
};

TEST_F (PianoRender, LabelsOnlyTheCsAndFillsTheRootsInBrass)
{
    // These probes read pixels at point positions directly, with no scale factor applied.
    const auto image = render (piano, Theme::panel);
    const auto whites = piano.whiteMidis();

    for (std::size_t i = 0; i < whites.size(); ++i)
    {
        SCOPED_TRACE (whites[i]);
        // In C major every white key is in the scale, and the Cs are its roots.
        const auto isC = whites[i] % 12 == 0;
        const auto key = piano.whiteKeyBounds ((int) i);
        const auto body = pixel (image, bodyOf (key));

        EXPECT_TRUE (near (body, isC ? juce::Colour (209, 164, 77) : over (Theme::brass.withAlpha (0.45f), Theme::panel)))
            << body.toDisplayString (false).toStdString();

        // The label area holds only the key's fill unless the key is labelled.
        const auto labelArea = piano.labelBounds ((int) i).reduced (3.0f, 0.0f).getSmallestIntegerContainer();
        // With octave labels on, only the Cs should have marks in their label area.
        EXPECT_EQ (countAwayFrom (image, labelArea, body, 20) > 0, isC);
    }

    for (const auto& black : piano.blackKeys())
        EXPECT_TRUE (near (pixel (image, piano.blackKeyBounds (black.whiteIndex).getCentre()), PianoView::plainBlack));
}

TEST_F (PianoRender, TheLiveKeyLightsGreenAndTheTintsFade)
{
    piano.setLiveMidi (64); // E4
    const auto image = render (piano, Theme::panel);
    const auto whites = piano.whiteMidis();
    const auto e4 = (int) (std::find (whites.begin(), whites.end(), 64) - whites.begin());
    const auto c4 = (int) (std::find (whites.begin(), whites.end(), 60) - whites.begin());

    EXPECT_TRUE (near (pixel (image, bodyOf (piano.whiteKeyBounds (e4))), Theme::signal));
    // While E4 is live, the C4 root loses its solid fill and drops to the 0.45 tint.
    EXPECT_TRUE (near (pixel (image, bodyOf (piano.whiteKeyBounds (c4))), over (Theme::brass.withAlpha (0.45f), Theme::panel)));
    // The live key is labelled although it is not a C.
    EXPECT_GT (countAwayFrom (image, piano.labelBounds (e4).reduced (3.0f, 0.0f).getSmallestIntegerContainer(), Theme::signal, 20), 0);
}

TEST_F (PianoRender, ATapReportsTheKeyOnceAndLightsItOnlyWhenSomeoneListens)
{
    const auto cSharp4 = piano.blackKeyBounds (15).getCentre(); // 61 sits between C4 (white key 14 from C2) and D4
    ASSERT_EQ (piano.keyAt (cSharp4), 61);

    click (piano, cSharp4); // nobody listens: nothing at all
    EXPECT_EQ (piano.pressedMidi(), std::nullopt);

    std::vector<int> tapped;
    piano.onTapKey = [&] (int midi) { tapped.push_back (midi); };
    click (piano, cSharp4);
    EXPECT_EQ (tapped, std::vector<int> { 61 });
    EXPECT_EQ (piano.pressedMidi(), 61);
    // While pressed, the black key is filled with solid brass instead of plain black.
    EXPECT_EQ (piano.fill (61, false), Theme::brass);
    EXPECT_TRUE (near (pixel (render (piano, Theme::panel), cSharp4), Theme::brass));

    click (piano, cSharp4 + juce::Point<float> (0, 200));         // outside the keyboard
    click (piano, cSharp4 + juce::Point<float> (20, 0), cSharp4); // dragged away
    EXPECT_EQ (tapped.size(), 1u);

    // Pumping 400 ms of messages lets the press highlight clear.
    pumpMessages (400);
    EXPECT_EQ (piano.pressedMidi(), std::nullopt);
}

TEST (PianoView, APendingClearGoesWithTheView)
{
    auto piano = std::make_unique<PianoView>();
    piano->setSize (450, 118);
    piano->onTapKey = [] (int) {};
    // The point lands on the first white key of the default range, which reports 60. The view is
    // then destroyed while its clear is still pending.
    click (*piano, { 10, 100 });
    EXPECT_EQ (piano->pressedMidi(), 60);
    piano.reset();
    pumpMessages (400);
}

} // namespace n5
