#pragma once

#include "theory/InstrumentKind.h"
#include "theory/TunedString.h"

#include <string>
#include <vector>

namespace n5
{

/** A named tuning of an instrument: the factory ones and the user's own. */
struct InstrumentTuning
{
    /** Most strings a tuning can have. */
    static constexpr std::size_t maxStrings = 8;

    /** The description every custom tuning carries. */
    static constexpr const char* customVibe = "Strung by hand.";

    std::string name;                                   ///< Display name; custom names are unique per instrument.
    InstrumentKind instrument = InstrumentKind::guitar; ///< The instrument it tunes.
    std::string vibe;                                   ///< One-line description shown under the tuning shelf.
    std::vector<TunedString> strings;                   ///< Lowest-sounding string first; empty for the piano.
    bool isCustom = false;                              ///< True for tunings the user made.

    /** The identity everywhere (rack, look-ups, drag and drop): raw instrument, a blank, the name,
        e.g. "Guitar Standard". Compared exactly, case included. */
    std::string id() const;

    /** Label on the rack: "PIANO" for any piano tuning, else e.g. "GUITAR · DADGAD". */
    std::string rackLabel() const;

    /** Equal only when all five fields are; tunings with the same id may still differ. */
    bool operator== (const InstrumentTuning&) const = default;

    /** The factory tunings, in listing order. */
    static const std::vector<InstrumentTuning>& guitar();
    static const std::vector<InstrumentTuning>& bass();
    static const std::vector<InstrumentTuning>& oud();

    /** The piano's one tuning, "88 Keys", without strings. */
    static const InstrumentTuning& piano();

    /** Guitar "Standard": the tuning at start, and the only one chord shapes are offered for. */
    static const InstrumentTuning& standard();
};

} // namespace n5
