#pragma once

#include <algorithm>
#include <array>
#include <string>

namespace n5::Theory
{

/** Frets under which the fretboard prints a fret number, ascending. */
inline constexpr std::array<int, 6> markerFrets { 3, 5, 7, 9, 12, 15 };

/** True when the fretboard prints a number under this fret. */
constexpr bool isMarkerFret (int fret) noexcept
{
    return std::find (markerFrets.begin(), markerFrets.end(), fret) != markerFrets.end();
}

/** Pitch name and octave of a MIDI number without separator: 60 gives "C4", 61 "C♯4", 0 "C-1". */
std::string name (int midi);

} // namespace n5::Theory
