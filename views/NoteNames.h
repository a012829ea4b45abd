#pragma once

#include <juce_core/juce_core.h>

namespace n5::NoteNames
{

/** The pitch name of a pitch class (0…11), sharps only: "C", "C♯" … "B". */
const juce::String& sharp (int pitchClass);

/** The pitch name with its octave, "C4" for 60. */
juce::String withOctave (int midi);

/** The mark of a string not played, "✕". */
const juce::String& cross();

} // namespace n5::NoteNames
