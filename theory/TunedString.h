#pragma once

#include <string>

namespace n5
{

/** One open string of a tuning. Two strings of a tuning may share a label: key them by position. */
struct TunedString
{
    /** Lowest and highest MIDI numbers a string can be tuned to. */
    static constexpr int lowestMidi = 0;
    static constexpr int highestMidi = 127;

    std::string label; ///< Note name shown for the open string, e.g. "E2".
    int midi = 0;      ///< MIDI number of the open string, 0 to 127.

    /** A string labelled with its note name and octave: 40 gives "E2", 37 "C♯2". */
    explicit TunedString (int midiNumber);

    /** A string with a label of its own. */
    TunedString (std::string labelText, int midiNumber);

    /** The identity: the label. */
    const std::string& id() const noexcept { return label; }

    bool operator== (const TunedString&) const = default;
};

} // namespace n5
