/*
 * Checks the key panel and chords panel text as plain functions. The heading's trailing text and
 * the notes line follow the key or a picked chord. Every ordinary scale has a description and no
 * maqam does, and the oud swaps the scale list for the maqamat. Chord shapes appear only on the
 * standard guitar tuning, with a clamped index for the active one.
 */
#include "mainpage/KeyMapText.h"
#include "services/Text.h"

#include "tests/mainpage/MainPageTesting.h"

#include <gtest/gtest.h>

namespace n5
{
namespace
{
using namespace testkit;

TEST (KeyPanelText, HeadingNotesAndDescriptionFollowTheKeyOrThePickedChord)
{
    const Scale cMajor { 0, scaleNamed ("Major") };
    const Scale bMajor { 11, scaleNamed ("Major") };
    const Scale hijaz { 2, ScaleType::maqamat()[0] };

    const struct
    {
        const char* what;
        int root;
        std::optional<Scale> scale;
        std::optional<DiatonicChord> chord;
        const char* trailing;
        const char* notes;
    } cases[] {
        { "C Major", 0, cMajor, std::nullopt, "C MAJOR", "C  D  E  F  G  A  B" },
        { "B Major wraps past B", 11, bMajor, std::nullopt, "B MAJOR", "B  C♯  D♯  E  F♯  G♯  A♯" },
        { "ii picked in C Major", 0, cMajor, degreeOf (cMajor, 2), "DM · ii", "D  F  A" },
        { "vii° picked in C Major", 0, cMajor, degreeOf (cMajor, 7), "B° · vii°", "B  D  F" },
        { "no scale", 0, std::nullopt, std::nullopt, "C", "PICK A SCALE TO LIGHT THE NECK" },
        { "no scale on F♯", 6, std::nullopt, std::nullopt, "F♯", "PICK A SCALE TO LIGHT THE NECK" },
    };

    // Notes are joined by two spaces; for B major the count runs from 11 past the end of the
    // octave, so C♯ follows B.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A picked chord replaces the key in the trailing text with its name and numeral, for
        // example DM · ii for the second degree of C major.
        EXPECT_EQ (keyTrailing (c.root, c.scale, c.chord), fromUtf8 (c.trailing));
        // Without a scale, the notes line becomes a prompt whatever the root.
        EXPECT_EQ (notesLine (c.scale, c.chord), fromUtf8 (c.notes));
    }

    // A maqam: its own name, and notes on the twelve-tone grid.
    EXPECT_EQ (keyTrailing (2, hijaz, std::nullopt), "D HIJAZ");
    EXPECT_FALSE (scaleSays (hijaz.type.name));
}

TEST (KeyPanelText, EveryOrdinaryScaleHasADescriptionAndNoMaqamHasOne)
{
    EXPECT_EQ (scaleSays ("Major"), fromUtf8 ("THE BRIGHT, SETTLED ONE. MOST POP, COUNTRY AND FOLK SONGS."));
    EXPECT_EQ (scaleSays ("Harmonic Minor"), fromUtf8 ("MINOR WITH A RAISED SEVENTH. CLASSICAL, DRAMATIC, A LITTLE EASTERN."));

    // Every entry of ScaleType::all() must have a description, so a new ordinary scale needs one
    // too.
    for (const auto& type : ScaleType::all())
    {
        SCOPED_TRACE (type.name);
        EXPECT_TRUE (scaleSays (type.name));
    }

    for (const auto& type : ScaleType::maqamat())
    {
        SCOPED_TRACE (type.name);
        EXPECT_FALSE (scaleSays (type.name));
    }
}

TEST (KeyPanelText, TheOudOffersTheMaqamatAndEverythingElseTheOrdinaryScales)
{
    EXPECT_EQ (scaleChoices (InstrumentKind::oud).size(), 7u);
    // Compared by address: the oud gets the very same list object, not a copy.
    EXPECT_EQ (&scaleChoices (InstrumentKind::oud), &ScaleType::maqamat());

    // Every other kind gets the ordinary list, also checked by identity.
    for (const auto kind : { InstrumentKind::guitar, InstrumentKind::bass, InstrumentKind::piano })
        EXPECT_EQ (&scaleChoices (kind), &ScaleType::all());

    EXPECT_EQ (oudNote(), fromUtf8 ("MAQAMAT MAPPED TO 12 TONES — QUARTER-TONE MAQAMS NOT SHOWN"));
}

//==============================================================================
TEST (ChordsPanelText, ShapesOnlyOnTheStandardGuitarTuning)
{
    const Scale cMajor { 0, scaleNamed ("Major") };
    const Scale fMajor { 5, scaleNamed ("Major") };
    const Scale aHarmonic { 9, scaleNamed ("Harmonic Minor") };

    const struct
    {
        const char* what;
        std::optional<DiatonicChord> chord;
        InstrumentTuning tuning;
        std::vector<std::string> labels;
    } cases[] {
        { "I in C on Standard", degreeOf (cMajor, 1), InstrumentTuning::standard(), { "Open", "E-shape", "A-shape" } },
        { "I in C on Drop D", degreeOf (cMajor, 1), InstrumentTuning::guitar()[1], {} },
        { "I in C on the piano", degreeOf (cMajor, 1), InstrumentTuning::piano(), {} },
        { "III+ in A harmonic minor", degreeOf (aHarmonic, 3), InstrumentTuning::standard(), {} },
        { "vii° in F: only the A-form", degreeOf (fMajor, 7), InstrumentTuning::standard(), { "A-shape" } },
        { "no chord", std::nullopt, InstrumentTuning::standard(), {} },
    };

    // Only the labels are compared, in order.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        std::vector<std::string> labels;
        for (const auto& shape : shapes (c.chord, c.tuning))
            labels.push_back (shape.label);
        EXPECT_EQ (labels, c.labels);
    }
}

TEST (ChordsPanelText, AShapeIndexPastTheListSelectsTheLastShape)
{
    // No shapes, so no index.
    EXPECT_FALSE (activeShapeIndex (0, 0));
    EXPECT_EQ (activeShapeIndex (0, 3), 0u);
    EXPECT_EQ (activeShapeIndex (2, 3), 2u);
    // Index 5 of one shape clamps to the last, 0; below, -1 clamps up to 0.
    EXPECT_EQ (activeShapeIndex (5, 1), 0u);
    EXPECT_EQ (activeShapeIndex (-1, 3), 0u);
}

TEST (ChordsPanelText, LabelAndHints)
{
    // Root 9 with Minor reads as A MINOR.
    EXPECT_EQ (chordsPanelLabel ({ 9, scaleNamed ("Minor") }), "CHORDS IN A MINOR");
    EXPECT_EQ (chordHint (true), fromUtf8 ("DOTS ON THE NECK = WHERE YOUR FINGERS GO · ✕ = DON'T PLAY"));
    EXPECT_EQ (chordHint (false), "CHORD TONES LIT ON THE NECK AND PIANO");
}

} // namespace
} // namespace n5
