#pragma once

#include "theory/InstrumentTuning.h"

#include <nlohmann/json_fwd.hpp>

#include <stdexcept>

namespace n5::TuningJson
{

/** Thrown by decode(); what() names the offending key, e.g. "strings[2].midi: expected an integer". */
struct Error : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

/** The stored form of a tuning: an object with "name", "instrument" (raw text), "vibe",
    "strings" ([{"label", "midi"}], lowest first; [] for the piano) and "isCustom", in that order.
*/
nlohmann::ordered_json encode (const InstrumentTuning& tuning);

/** Reads a tuning strictly: every key present with its JSON type, the instrument's raw text exact,
    each "midi" an integer from 0 to 127, at most 8 strings. Other keys are ignored.
    Throws Error on anything else.
*/
InstrumentTuning decode (const nlohmann::ordered_json& json);

} // namespace n5::TuningJson
