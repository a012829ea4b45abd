#pragma once

#include <array>

namespace n5
{

/** A chord fingering for a six-string guitar in standard tuning (E2 A2 D3 G3 B3 E4). */
struct GuitarShape
{
    /** Fret value of a string that is not played. */
    static constexpr int muted = -1;

    /** One entry per string from the lowest (sixth, E2) to the highest (first, E4):
        muted (-1), 0 = open, n >= 1 = pressed at fret n (at most 13 here). */
    std::array<int, 6> frets {};

    bool operator== (const GuitarShape&) const = default;
};

} // namespace n5
