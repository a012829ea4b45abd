#pragma once

#include "theory/Chord.h"

#include <string>

namespace n5
{

/** One triad built on a degree of a seven-note scale; made only by Scale::diatonicChords(). */
struct DiatonicChord
{
    int degree = 1;      ///< Scale degree, 1 to 7; also the identity.
    std::string numeral; ///< Roman numeral: lower case for minor and diminished, "°" or "+" appended.
    Chord chord;         ///< The triad itself.

    /** The identity: the degree. */
    int id() const noexcept { return degree; }

    bool operator== (const DiatonicChord&) const = default;
};

} // namespace n5
