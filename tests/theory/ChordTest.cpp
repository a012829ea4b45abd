/*
 * Checks that chord qualities read back only from their exact raw strings, and that a chord's name
 * is its root's name followed by the quality's suffix.
 */
#include "theory/Chord.h"

#include <gtest/gtest.h>

namespace n5
{

TEST (ChordQuality, RawValuesRoundTripExactly)
{
    for (const auto quality : allChordQualities)
    {
        SCOPED_TRACE (rawValue (quality));
        EXPECT_EQ (chordQualityFromRaw (rawValue (quality)), quality);
    }

    EXPECT_EQ (chordQualityFromRaw ("Minor"), ChordQuality::minor);
    EXPECT_EQ (chordQualityFromRaw ("Diminished"), ChordQuality::dim);

    // Matching is exact: changed case, a shortened word, a trailing space or empty text give no
    // quality.
    for (const auto* text : { "minor", "MAJOR", "Dim", "Augmented ", "" })
    {
        SCOPED_TRACE (text);
        EXPECT_FALSE (chordQualityFromRaw (text).has_value());
    }
}

TEST (Chord, NameIsRootPlusSuffix)
{
    const struct
    {
        Chord chord;
        const char* name;
    } cases[] {
        { { 0, ChordQuality::major }, "C" },
        { { 2, ChordQuality::minor }, "Dm" },
        { { 11, ChordQuality::dim }, "B\u00B0" },
        { { 3, ChordQuality::aug }, "D\u266F+" },
        { { 13, ChordQuality::major }, "C\u266F" },
        { { -3, ChordQuality::minor }, "Am" },
    };

    // Roots wrap modulo 12, so 13 names C♯ and -3 names A; sharps use the ♯ sign and diminished
    // chords the degree sign.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.chord.name(), c.name);
    }
}

} // namespace n5
