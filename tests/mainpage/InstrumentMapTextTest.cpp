/*
 * Checks the text and small decisions behind the instrument map as plain functions, with no
 * components involved. It covers the capo line and chips, the neck and piano headings, the piano's
 * first key and octave count, the scale or chord shown on the map, when the heard note lights, and
 * the legend entries. Cases are listed in tables and run under SCOPED_TRACE, so a failure names
 * its case.
 */
#include "mainpage/InstrumentMapText.h"

#include "design/Theme.h"
#include "services/Text.h"

#include "tests/mainpage/MainPageTesting.h"

#include <gtest/gtest.h>

#include <limits>

namespace n5
{
namespace
{
using namespace testkit;

TEST (CapoText, TheLineNamesTheShapeToFingerUnderTheCapo)
{
    const auto guitar = InstrumentTuning::standard();
    const auto dadgad = InstrumentTuning::guitar()[2];
    const auto bass = InstrumentTuning::bass()[0];

    const struct
    {
        const char* what;
        InstrumentTuning tuning;
        int capo;
        std::optional<Scale> scale;
        const char* expected; // nullptr: no line
    } cases[] {
        { "capo 2 in D major", guitar, 2, Scale { 2, scaleNamed ("Major") }, "CAPO 2 · FINGER LIKE C MAJOR TO SOUND D MAJOR" },
        { "capo 3 in C major", guitar, 3, Scale { 0, scaleNamed ("Major") }, "CAPO 3 · FINGER LIKE A MAJOR TO SOUND C MAJOR" },
        { "capo 3 in E minor", guitar, 3, Scale { 4, scaleNamed ("Minor") }, "CAPO 3 · FINGER LIKE C♯ MINOR TO SOUND E MINOR" },
        { "capo 2 in C wraps down", guitar, 2, Scale { 0, scaleNamed ("Major") }, "CAPO 2 · FINGER LIKE A♯ MAJOR TO SOUND C MAJOR" },
        { "custom guitar tunings take the capo", dadgad, 5, Scale { 7, scaleNamed ("Dorian") }, "CAPO 5 · FINGER LIKE D DORIAN TO SOUND G DORIAN" },
        { "no capo", guitar, 0, Scale { 0, scaleNamed ("Major") }, nullptr },
        { "no scale", guitar, 3, std::nullopt, nullptr },
        { "bass", bass, 3, Scale { 0, scaleNamed ("Major") }, nullptr },
    };

    // The shape to finger lies capo frets below the key's root, wrapping round twelve: capo 2 in D
    // gives 2 - 2 = 0, C; capo 2 in C gives 0 - 2 = -2, which wraps to 10, A♯.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto line = capoShapeLine (c.tuning, c.capo, c.scale);
        // ASSERT, so a missing line stops the case before the optional is read.
        ASSERT_EQ (line.has_value(), c.expected != nullptr);
        if (line)
        {
            EXPECT_EQ (*line, fromUtf8 (c.expected));
        }
    }
}

TEST (CapoText, TheCapoActsOnGuitarsOnlyAndItsChipsReadAsFrets)
{
    EXPECT_EQ (activeCapo (InstrumentTuning::standard(), 3), 3);
    EXPECT_EQ (activeCapo (InstrumentTuning::guitar()[4], 3), 3);
    // Only guitar tunings keep the capo; bass, oud and piano give 0 whatever is stored.
    EXPECT_EQ (activeCapo (InstrumentTuning::bass()[0], 3), 0);
    EXPECT_EQ (activeCapo (InstrumentTuning::oud()[0], 3), 0);
    EXPECT_EQ (activeCapo (InstrumentTuning::piano(), 3), 0);

    EXPECT_EQ (capoSummaryText (0), "CAPO");
    EXPECT_EQ (capoSummaryText (5), "CAPO 5");
    EXPECT_EQ (capoChipText (0), "OFF");
    EXPECT_EQ (capoChipText (9), "9");
}

//==============================================================================
TEST (NeckText, HeadingAndTrailingFollowTheTuning)
{
    EXPECT_EQ (neckHeading (InstrumentKind::oud), "OUD NECK");
    EXPECT_EQ (neckHeading (InstrumentKind::bass), "NECK");
    EXPECT_EQ (neckHeading (InstrumentKind::guitar), "NECK");

    // An empty optional for the standard guitar tuning, so its heading shows nothing extra.
    EXPECT_FALSE (neckTrailing (InstrumentTuning::standard()));
    EXPECT_EQ (neckTrailing (InstrumentTuning::guitar()[1]), "DROP D");
    EXPECT_EQ (neckTrailing (InstrumentTuning::bass()[0]), "STANDARD"); // the bass's own Standard

    auto renamed = InstrumentTuning::standard();
    renamed.isCustom = true;
    EXPECT_EQ (neckTrailing (renamed), "STANDARD"); // equal only in every field

    renamed.name = "ré ouvert";
    // The custom name is upper-cased, accented letters included.
    EXPECT_EQ (neckTrailing (renamed), juce::String::fromUTF8 ("RÉ OUVERT"));
}

TEST (PianoText, TheFirstKeyForEveryShiftWideAndNarrow)
{
    const struct
    {
        std::int64_t shift;
        int wide, narrow;
    } cases[] {
        { -3, 24, 24 },
        { -2, 24, 24 },
        { -1, 24, 36 },
        { 0, 36, 48 },
        { 1, 48, 60 },
        { 2, 60, 72 },
        { 3, 60, 84 },
        { 10, 60, 84 },
        { -10, 24, 24 },
        { std::numeric_limits<std::int64_t>::max(), 60, 84 },
        { std::numeric_limits<std::int64_t>::min(), 24, 24 },
    };

    // From the table: each shift moves the first key by 12, starting at 36 wide and 48 narrow. The
    // result is held between 24 and 60 wide and between 24 and 84 narrow, and the int64 extremes
    // land on the same limits.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.shift);
        EXPECT_EQ (pianoLowMidi (c.shift, true), c.wide);
        EXPECT_EQ (pianoLowMidi (c.shift, false), c.narrow);
    }

    // The keyboard never passes C8: four octaves from 60, two from 84, each with the top C.
    EXPECT_EQ (pianoLowMidi (3, true) + 12 * pianoOctaves (true), 108);
    // Two octaves from 84 is 108.
    EXPECT_EQ (pianoLowMidi (3, false) + 12 * pianoOctaves (false), 108);
}

TEST (PianoText, WidthDecidesTheKeyboardAndTheHeadingShowsTheStoredShift)
{
    // 600 points is the first wide width.
    EXPECT_FALSE (isWideKeyboard (599.9));
    EXPECT_TRUE (isWideKeyboard (600.0));

    // Shift 0 shows nothing; any other shift shows its sign, as in OCT +2 or OCT -1.
    EXPECT_FALSE (pianoTrailing (0));
    EXPECT_EQ (pianoTrailing (2), "OCT +2");
    EXPECT_EQ (pianoTrailing (-1), "OCT -1");
    EXPECT_EQ (pianoTrailing (10), "OCT +10");
}

//==============================================================================
TEST (MapText, APickedChordReplacesTheKeyOnTheMap)
{
    const Scale cMajor { 0, scaleNamed ("Major") };
    // Index 1 of the diatonic chords is the ii chord, D minor in C major.
    const auto ii = cMajor.diatonicChords()[1];

    EXPECT_EQ (mapScale (cMajor, std::nullopt), cMajor);
    EXPECT_FALSE (mapScale (std::nullopt, std::nullopt));

    // With a chord picked, the map takes the chord's root and its intervals, 0, 3 and 7, in place
    // of the key.
    const auto chordMap = mapScale (cMajor, ii);
    ASSERT_TRUE (chordMap);
    EXPECT_EQ (chordMap->root, 2);
    EXPECT_EQ (chordMap->type.name, "Dm");
    EXPECT_EQ (chordMap->type.intervals, (std::vector<int> { 0, 3, 7 }));
}

TEST (MapText, TheHeardNoteLightsOnlyWithTheLiveSwitch)
{
    const DetectedNote a4 { "A", 4, 9, 440.0, 3.0 };
    // 69 is the MIDI number of A4.
    EXPECT_EQ (liveMidi (true, a4), 69);
    EXPECT_FALSE (liveMidi (false, a4));
    EXPECT_FALSE (liveMidi (true, std::nullopt));
}

TEST (MapText, LegendCaptions)
{
    // Root 6 names F♯ in the first caption. With both flags false there are two entries: the home
    // note in full brass and the rest at 40% alpha.
    const auto key = legendItems (6, false, false);
    ASSERT_EQ (key.size(), 2u);
    EXPECT_EQ (key[0], (LegendEntry { Theme::brass, fromUtf8 ("F♯: THE HOME NOTE THE KEY IS NAMED AFTER") }));
    EXPECT_EQ (key[1], (LegendEntry { Theme::brass.withAlpha (0.4f), "THE OTHER NOTES IN THE KEY" }));

    // With both flags true the list grows to three, the last in the signal colour.
    const auto chord = legendItems (0, true, true);
    ASSERT_EQ (chord.size(), 3u);
    EXPECT_EQ (chord[0].label, "PUT A FINGER HERE");
    EXPECT_EQ (chord[1].label, "ALSO IN THE CHORD");
    EXPECT_EQ (chord[2], (LegendEntry { Theme::signal, "THE NOTE YOU ARE PLAYING" }));
}

} // namespace
} // namespace n5
