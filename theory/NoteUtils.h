#pragma once

#include "theory/DetectedNote.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace n5::NoteUtils
{

/** The twelve pitch names by pitch class, sharps only (U+266F); there are no flat names. */
inline constexpr std::array<std::string_view, 12> names { "C", "C♯", "D", "D♯", "E", "F",
                                                          "F♯", "G", "G♯", "A", "A♯", "B" };

/** Pitch class of a MIDI number (or of any semitone sum): 0 to 11, also for negative input. */
constexpr int pitchClass (std::int64_t semitones) noexcept
{
    const auto r = static_cast<int> (semitones % 12);
    return r < 0 ? r + 12 : r;
}

/** Octave of a MIDI number: 60 is octave 4, 0 is octave -1 (rounds down for negative input). */
constexpr int octave (std::int64_t midi) noexcept
{
    const auto below = midi < 0 && midi % 12 != 0 ? 1 : 0;
    return static_cast<int> (midi / 12 - below - 1);
}

/** Equal-tempered frequency in Hz of a MIDI number (A4 = 69 = 440 Hz); fractional numbers give
    the pitches between. Overflows to infinity and underflows to zero far outside the MIDI range. */
inline double frequency (double midi) noexcept
{
    return 440.0 * std::exp2 ((midi - 69.0) / 12.0);
}

/** Nearest equal-tempered note (A4 = 440 Hz) to a frequency in Hz, with its offset in cents.
    No note for zero, negative, infinite or NaN frequencies. Half-way pitches go to the upper note.
*/
std::optional<DetectedNote> note (double frequency);

} // namespace n5::NoteUtils
