#pragma once

#include "theory/DiatonicChord.h"
#include "theory/ScaleType.h"

#include <bitset>
#include <string>
#include <vector>

namespace n5
{

/** A key: a root pitch class with a scale type. */
struct Scale
{
    int root = 0;   ///< Pitch class of the root, C = 0; taken modulo 12.
    ScaleType type; ///< The scale's intervals.

    /** The scale's pitch classes: bit n is set when pitch class n (C = 0) belongs to it. */
    std::bitset<12> pitchClasses() const;

    /** Root name, a blank and the type's name: "C Major", "F♯ Hijaz". */
    std::string name() const;

    /** The triads on each degree, in degree order. Empty unless the type has exactly 7 notes;
        a degree whose third and fifth fit no quality is left out. */
    std::vector<DiatonicChord> diatonicChords() const;

    bool operator== (const Scale&) const = default;
};

} // namespace n5
