/*
 * Tests MIDI note naming, including negative and extreme numbers, and which frets from 0 to 24
 * count as marker frets.
 */
#include "theory/Theory.h"

#include <gtest/gtest.h>

#include <climits>

namespace n5
{

TEST (Theory, NameOfMidiNumbers)
{
    const struct
    {
        int midi;
        const char* name;
    } cases[] {
        { 60, "C4" },
        { 61, "C\u266F4" },
        { 40, "E2" },
        { 21, "A0" },
        { 0, "C-1" },
        { 11, "B-1" },
        { 127, "G9" },
        { -1, "B-2" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.midi);
        EXPECT_EQ (Theory::name (c.midi), c.name);
    }
}

TEST (Theory, NameOfExtremeNumbersDoesNotOverflow)
{
    // The octave is floor(midi / 12) − 1: INT_MAX gives 178956970 − 1, and INT_MIN, −2147483648,
    // floors to −178956971, minus 1.
    EXPECT_EQ (Theory::name (INT_MAX), "G178956969");
    EXPECT_EQ (Theory::name (INT_MIN), "E-178956972");
}

TEST (Theory, MarkerFrets)
{
    for (int fret = 0; fret <= 24; ++fret)
    {
        SCOPED_TRACE (fret);
        // Only 3, 5, 7, 9, 12 and 15 are marked; 17, 19, 21 and 24 are not.
        const bool marked = fret == 3 || fret == 5 || fret == 7 || fret == 9 || fret == 12 || fret == 15;
        EXPECT_EQ (Theory::isMarkerFret (fret), marked);
    }
}

} // namespace n5
