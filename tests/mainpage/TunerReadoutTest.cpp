/*
 * Tests the free functions behind the tuner readout with plain values. They cover the lit meter
 * segment and its colours for a cents offset, the in-tune window, and the status and hertz text,
 * including under a comma-decimal locale. They also cover the colour ramp and text runs of the key
 * and tempo readout, and how strings split into two columns.
 */
#include "mainpage/TunerReadout.h"

#include "design/Theme.h"
#include "services/Text.h"
#include "theory/NoteUtils.h"

#include "tests/mainpage/MainPageTesting.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale>

namespace n5
{
namespace
{
using namespace testkit;
// An A4 (pitch class 9) at 440 Hz. Only cents varies between tests.
DetectedNote a4 (double cents)
{
    return { "A", 4, 9, 440.0, cents };
}

TEST (TunerMeter, CentsLightOneSegmentAndTheCentreTrioMeansInTune)
{
    // The unlit segment fill and the fainter centre mark drawn when out of tune.
    const auto unlit = Theme::ink.withAlpha (0.07f);
    const auto centreMark = Theme::ink.withAlpha (0.22f);

    // Maps cents to the lit segment and whether the note is in tune. 0 lights 7, the centre; ±4
    // lights 8 or 6 and is still in tune; ±4.01 lights the same segments but is not in tune, so
    // being in tune depends on cents, not on the segment. ±50 clamp to the ends, 0 and 14.
    const struct
    {
        double cents;
        int lit;
        bool inTune;
    } cases[] {
        { 0.0, 7, true },
        { 4.0, 8, true },
        { -4.0, 6, true },
        { 4.01, 8, false },
        { -4.01, 6, false },
        { 12.5, 9, false },
        { -12.5, 5, false },
        { -50.0, 0, false },
        { 49.99, 14, false },
        { 50.0, 14, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.cents << " cents");
        const std::optional<DetectedNote> note = a4 (c.cents);
        const auto lit = meterLitIndex (note);
        EXPECT_EQ (lit, c.lit);
        EXPECT_EQ (isInTune (note), c.inTune);

        for (int i = 0; i < meterSegments; ++i)
        {
            SCOPED_TRACE (testing::Message() << "segment " << i);
            const auto fill = segmentColor (i, lit, meterCentre, note);

            // In tune, all three middle segments 6 to 8 light in the signal colour. Out of tune,
            // only the lit segment is red, and the centre keeps its faint mark.
            if (c.inTune)
                EXPECT_EQ (fill, i >= 6 && i <= 8 ? Theme::signal : unlit);
            else if (i == lit)
                EXPECT_EQ (fill, Theme::ledRed);
            else
                EXPECT_EQ (fill, i == meterCentre ? centreMark : unlit);

            // Only lit segments glow: an unlit fill or the centre mark has a transparent glow.
            EXPECT_EQ (segmentGlow (i, lit, meterCentre, note).isTransparent(), fill == unlit || fill == centreMark);
        }
    }
}

TEST (TunerMeter, WithoutANoteEverySegmentIsDarkAndTheLitIndexIsTheCentre)
{
    // With no note the lit index rests at the centre, yet every segment, centre included, gets the
    // plain unlit fill and no glow.
    const std::optional<DetectedNote> none;
    EXPECT_EQ (meterLitIndex (none), meterCentre);

    for (int i = 0; i < meterSegments; ++i)
    {
        EXPECT_EQ (segmentColor (i, meterCentre, meterCentre, none), Theme::ink.withAlpha (0.07f));
        EXPECT_TRUE (segmentGlow (i, meterCentre, meterCentre, none).isTransparent());
    }
}

// Exactly ±4 cents lights neither mark; beyond that only the matching side lights. A sharp note
// never lights flat, and no note lights neither.
TEST (TunerMeter, FlatAndSharpMarksLightOnlyOutsideFourCents)
{
    EXPECT_FALSE (sharpLit (a4 (4.0)));
    EXPECT_TRUE (sharpLit (a4 (4.01)));
    EXPECT_FALSE (flatLit (a4 (-4.0)));
    EXPECT_TRUE (flatLit (a4 (-4.01)));
    EXPECT_FALSE (flatLit (a4 (30.0)));
    EXPECT_FALSE (sharpLit (std::nullopt) || flatLit (std::nullopt));
}

//==============================================================================
TEST (TunerStatus, TheLineSaysWhatTheTunerHears)
{
    // D6 (1174.66 Hz) heard 1.5 cents sharp: in tune, printed without decimals.
    const auto d6 = NoteUtils::note (1175.7);
    // The test stops here if 1175.7 Hz is not recognised as a note.
    ASSERT_TRUE (d6);

    // The cents are printed as whole numbers: 12.5 becomes 13 and 4.01 becomes 4. The frequency
    // shown is the heard one, the note's 440 Hz moved by its cents: 440 × 2^(47/1200) ≈ 452.1.
    const struct
    {
        const char* what;
        bool running;
        std::optional<DetectedNote> note;
        const char* expected;
    } cases[] {
        { "not listening", false, a4 (0.0), "MIC OFF · TAP MIC" },
        { "silence", true, std::nullopt, "PLAY ONE NOTE TO TUNE IT" },
        { "in tune", true, a4 (0.0), "IN TUNE · 440.0 HZ" },
        { "in tune at the edge", true, a4 (4.0), "IN TUNE · 441.0 HZ" },
        { "47 sharp", true, a4 (47.0), "452.1 HZ · +47 CENTS" },
        { "45 flat", true, a4 (-45.0), "428.7 HZ · -45 CENTS" },
        { "4.01 sharp", true, a4 (4.01), "441.0 HZ · +4 CENTS" },
        { "12.5 sharp", true, a4 (12.5), "443.2 HZ · +13 CENTS" },
        { "12.5 flat", true, a4 (-12.5), "436.8 HZ · -13 CENTS" },
        { "above 1000 Hz", true, d6, "IN TUNE · 1176 HZ" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (statusText (c.running, c.note), fromUtf8 (c.expected));
    }
}

/** The whole process in a German locale, whose decimal separator is a comma, while it lives: a
    plug-in's host may run so. The locale is built into the test tree, so it exists everywhere. */
class CommaLocale
{
public:
    // Points LOCPATH at the test's locale folder, saves the current C locale, then switches both
    // the C and the C++ global locale.
    CommaLocale()
    {
        if (const auto* path = std::getenv ("LOCPATH"))
            oldPath = path;

        ::setenv ("LOCPATH", N5_TEST_LOCALE_DIR, 1);
        // setlocale's returned string may be overwritten by later calls, so it is copied.
        oldC = std::setlocale (LC_ALL, nullptr);
        active = std::setlocale (LC_ALL, name) != nullptr;

        // oldCpp already holds the global locale from its default construction. If the switch
        // happens, it takes the previous locale that global returns.
        if (active)
            oldCpp = std::locale::global (std::locale (name));
    }

    // Restores the C++ and C locales, then LOCPATH, or removes LOCPATH if it was unset before.
    ~CommaLocale()
    {
        std::locale::global (oldCpp);
        std::setlocale (LC_ALL, oldC.c_str());

        if (oldPath)
            ::setenv ("LOCPATH", oldPath->c_str(), 1);
        else
            ::unsetenv ("LOCPATH");
    }

    // False when the locale could not be loaded. The test asserts on it instead of passing
    // vacuously.
    bool isActive() const noexcept { return active; }

private:
    static constexpr const char* name = "de_DE.UTF-8";
    std::optional<std::string> oldPath;
    std::string oldC;
    std::locale oldCpp;
    bool active = false;
};

TEST (TunerStatus, NumbersKeepTheirFullStopInACommaLocale)
{
    const CommaLocale comma;
    ASSERT_TRUE (comma.isActive()) << "no de_DE.UTF-8 in " << N5_TEST_LOCALE_DIR;

    char probe[16];
    std::snprintf (probe, sizeof (probe), "%.1f", 440.0);
    // C printf now prints a comma, proving the locale is in force while the hertz and status text
    // must still use a full stop.
    ASSERT_STREQ (probe, "440,0"); // the locale is in force

    EXPECT_EQ (hertzText (440.0), "440.0 HZ");
    // 999.96 is below 1000, so it takes the one-decimal format and only then rounds to 1000.0.
    EXPECT_EQ (hertzText (999.96), "1000.0 HZ");
    EXPECT_EQ (hertzText (1175.7), "1176 HZ");
    EXPECT_EQ (statusText (true, a4 (0.0)), fromUtf8 ("IN TUNE · 440.0 HZ"));
    EXPECT_EQ (statusText (true, a4 (47.0)), fromUtf8 ("452.1 HZ · +47 CENTS"));
    EXPECT_EQ (statusText (true, a4 (-45.0)), fromUtf8 ("428.7 HZ · -45 CENTS"));
}

TEST (TunerStatus, HertzChoosesItsFormatBeforeRounding)
{
    // The format depends on the unrounded value: under 1000 gets one decimal, 1000 and up gets
    // none.
    EXPECT_EQ (hertzText (999.96), "1000.0 HZ");
    EXPECT_EQ (hertzText (1000.0), "1000 HZ");
    EXPECT_EQ (hertzText (1175.7), "1176 HZ");
    EXPECT_EQ (hertzText (55.0), "55.0 HZ");
}

//==============================================================================
TEST (TunerDetectReadout, TheRampRunsFromDimInkToSignal)
{
    // Values outside 0 to 1 clamp to the ends. The two middle points pin exact blended colours.
    const struct
    {
        double v;
        juce::Colour expected;
    } cases[] {
        { 0.0, Theme::inkDim },
        { 0.45, juce::Colour (117, 170, 137) },
        { 0.55, juce::Colour (113, 177, 134) },
        { 1.0, Theme::signal },
        { -1.0, Theme::inkDim },
        { 7.0, Theme::signal },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.v);
        EXPECT_EQ (readoutRamp (c.v), c.expected);
    }
}

TEST (TunerDetectReadout, AnUnlockedKeyStaysBelowTheLockedHalfOfTheRamp)
{
    // Unlocked keys map into 0 to 0.45 and locked keys into 0.55 to 1, so a locked key always
    // draws brighter. Tempo maps confidence 0.35 to 0 and 0.8 to 1.
    EXPECT_DOUBLE_EQ (keyRampPosition (0.5, false), 0.0);
    EXPECT_DOUBLE_EQ (keyRampPosition (1.0, false), 0.45);
    EXPECT_DOUBLE_EQ (keyRampPosition (0.2, true), 0.55);
    EXPECT_DOUBLE_EQ (keyRampPosition (0.9, true), 1.0);
    EXPECT_DOUBLE_EQ (tempoRampPosition (0.35), 0.0);
    EXPECT_DOUBLE_EQ (tempoRampPosition (0.8), 1.0);
}

TEST (TunerDetectReadout, KeyThenTempoInTheirOwnColours)
{
    TunerReadings listening { .isRunning = true, .keyDetectOn = true };

    // Listening with nothing found yet gives a single dim run.
    auto runs = detectReadout (listening);
    ASSERT_EQ (runs.size(), 1u);
    EXPECT_EQ (runs[0], (TextRun { fromUtf8 ("LISTENING…"), Theme::inkDim }));

    listening.detectedBPM = 120;
    listening.tempoConfidence = 0.8;
    // With a tempo there are three runs: the key or listening text, a faded separator, and the
    // tempo, in signal colour at confidence 0.8.
    runs = detectReadout (listening);
    ASSERT_EQ (runs.size(), 3u);
    EXPECT_EQ (runs[0].text + runs[1].text + runs[2].text, fromUtf8 ("LISTENING… · 120 BPM"));
    EXPECT_EQ (runs[1].colour, Theme::inkDim.withAlpha (0.6f));
    EXPECT_EQ (runs[2].colour, Theme::signal);

    listening.key = "C♯ Major";
    listening.keyConfidence = 0.9;
    listening.keyLocked = true;
    runs = detectReadout (listening);
    ASSERT_EQ (runs.size(), 3u);
    // A locked key at 0.9 confidence is drawn in full signal colour and upper-cased, sharp sign
    // included.
    EXPECT_EQ (runs[0], (TextRun { fromUtf8 ("C♯ MAJOR"), Theme::signal }));
}

//==============================================================================
TEST (TunerStrings, LowerHalfOnTheLeftHighestOnTop)
{
    // A string count maps to indices per column. The lower half, including the extra string when
    // the count is odd, goes on the left, and each column lists its highest index first. Zero
    // strings gives two empty columns.
    const struct
    {
        int count;
        std::vector<int> left, right;
    } cases[] {
        { 6, { 2, 1, 0 }, { 5, 4, 3 } },
        { 5, { 2, 1, 0 }, { 4, 3 } },
        { 4, { 1, 0 }, { 3, 2 } },
        { 1, { 0 }, {} },
        { 0, {}, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.count);
        const auto columns = stringColumns (c.count);
        EXPECT_EQ (columns.left, c.left);
        EXPECT_EQ (columns.right, c.right);
    }
}

TEST (TunerStrings, TheStringNamingTheHeardNoteAndOctaveIsActive)
{
    const DetectedNote e2 { "E", 2, 4, 82.41, 10.0 };
    // TunedString(40) matches E2 by name and octave. 64 has the same name but another octave, and
    // 37 matches C♯2 through its sharp name.
    EXPECT_TRUE (isActiveString (TunedString (40), e2));
    EXPECT_FALSE (isActiveString (TunedString (64), e2)); // E4: another octave
    EXPECT_FALSE (isActiveString (TunedString (40), std::nullopt));
    EXPECT_TRUE (isActiveString (TunedString (37), DetectedNote { "C♯", 2, 1, 69.3, 0.0 }));
}

} // namespace
} // namespace n5
