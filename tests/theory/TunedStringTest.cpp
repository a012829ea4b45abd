/*
 * Tests that a string built from just a MIDI number keeps the number and takes the note name plus
 * octave as its label, down to C-1 at MIDI 0.
 */
#include "theory/TunedString.h"

#include <gtest/gtest.h>

namespace n5
{

TEST (TunedString, LabelFromMidiIsNoteNameAndOctave)
{
    const struct
    {
        int midi;
        const char* label;
    } cases[] { { 40, "E2" }, { 54, "F\u266F3" }, { 37, "C\u266F2" }, { 0, "C-1" }, { 127, "G9" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.midi);
        const TunedString s (c.midi);
        EXPECT_EQ (s.label, c.label);
        EXPECT_EQ (s.midi, c.midi);
    }
}

} // namespace n5
