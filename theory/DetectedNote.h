#pragma once

#include <string>

namespace n5
{

/** The equal-tempered note nearest to a measured frequency, as the tuner shows it. */
struct DetectedNote
{
    std::string name;       ///< Pitch name from NoteUtils::names, e.g. "A♯".
    int octave = 0;         ///< Octave of the nearest note; MIDI 60 is octave 4.
    int pitchClass = 0;     ///< 0 to 11, C = 0.
    double frequency = 0.0; ///< Nominal frequency of the nearest note in Hz (not the measured one).
    double cents = 0.0;     ///< Measured minus nominal pitch, in cents: -50 <= cents < +50, positive = sharp.

    /** MIDI number of the nearest note: the cell or key the live note lights. */
    int midi() const noexcept { return (octave + 1) * 12 + pitchClass; }

    bool operator== (const DetectedNote&) const = default;
};

} // namespace n5
