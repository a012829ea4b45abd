#pragma once

#include <string>

namespace n5
{

/** A detected key: tonic pitch class, mode and how well the heard notes fit it. */
struct KeyCandidate
{
    int root = 0;            ///< Pitch class of the tonic, C = 0 ... B = 11.
    bool isMinor = false;    ///< False for major, true for minor.
    double confidence = 0.0; ///< At most 1; the key engine reports nothing below 0.35.

    /** The tonic's pitch name (root taken modulo 12), a blank, "Major" or "Minor": "C♯ Major". */
    std::string name() const;

    bool operator== (const KeyCandidate&) const = default;
};

} // namespace n5
