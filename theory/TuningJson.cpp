/*
 * Converts tunings to and from ordered JSON. encode writes the keys in a fixed order; decode reads
 * them strictly through helpers that check presence and type and throw Error with a dotted path
 * such as "tuning.strings[1].midi", so the first bad field ends decoding with no partial tuning.
 */
#include "theory/TuningJson.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace n5::TuningJson
{

namespace
{
using Json = nlohmann::ordered_json;

// The object check comes first, so a bare number inside "strings" reports "expected an object" at
// its own path rather than a missing key.
const Json& field (const Json& object, const char* key, const std::string& where)
{
    if (! object.is_object())
        throw Error (where + ": expected an object");

    const auto it = object.find (key);
    if (it == object.end())
        throw Error (where + "." + key + ": missing");

    return *it;
}

std::string stringField (const Json& object, const char* key, const std::string& where)
{
    const auto& value = field (object, key, where);
    if (! value.is_string())
        throw Error (where + "." + key + ": expected a string");

    return value.get<std::string>();
}

int midiField (const Json& object, const std::string& where)
{
    const auto& value = field (object, "midi", where);

    // Both signed and unsigned JSON integers pass here; unsigned ones need only the upper bound. A
    // float such as 40.0 is no integer and reaches the throw.
    if (value.is_number_integer())
    {
        // Compared before narrowing, so a huge stored number cannot wrap into range.
        const bool fits = value.is_number_unsigned()
            ? value.get<std::uint64_t>() <= TunedString::highestMidi
            : value.get<std::int64_t>() >= TunedString::lowestMidi && value.get<std::int64_t>() <= TunedString::highestMidi;
        if (fits)
            return static_cast<int> (value.get<std::int64_t>());
    }

    throw Error (where + ".midi: expected an integer from 0 to 127");
}

InstrumentKind instrumentField (const Json& object, const std::string& where)
{
    // The raw text must match an instrument exactly; an unknown name is quoted in the message.
    const auto raw = stringField (object, "instrument", where);
    if (const auto kind = instrumentKindFromRaw (raw))
        return *kind;

    throw Error (where + ".instrument: unknown instrument \"" + raw + "\"");
}
} // namespace

Json encode (const InstrumentTuning& tuning)
{
    auto strings = Json::array();
    for (const auto& s : tuning.strings)
        strings.push_back ({ { "label", s.label }, { "midi", s.midi } });

    return { { "name", tuning.name },
             { "instrument", rawValue (tuning.instrument) },
             { "vibe", tuning.vibe },
             { "strings", std::move (strings) },
             { "isCustom", tuning.isCustom } };
}

InstrumentTuning decode (const Json& json)
{
    const std::string where = "tuning";

    InstrumentTuning tuning;
    tuning.name = stringField (json, "name", where);
    tuning.instrument = instrumentField (json, where);
    tuning.vibe = stringField (json, "vibe", where);

    const auto& strings = field (json, "strings", where);
    if (! strings.is_array())
        throw Error (where + ".strings: expected an array");
    // The count is checked before any element is read, so an array over the limit fails without
    // decoding strings.
    if (strings.size() > InstrumentTuning::maxStrings)
        throw Error (where + ".strings: more than 8 strings");

    for (std::size_t i = 0; i < strings.size(); ++i)
    {
        const auto at = where + ".strings[" + std::to_string (i) + "]";
        // Each element gets its own path, e.g. the third is "tuning.strings[2]", so an error names
        // the index.
        tuning.strings.emplace_back (stringField (strings[i], "label", at), midiField (strings[i], at));
    }

    const auto& isCustom = field (json, "isCustom", where);
    if (! isCustom.is_boolean())
        throw Error (where + ".isCustom: expected true or false");
    tuning.isCustom = isCustom.get<bool>();

    return tuning;
}

} // namespace n5::TuningJson
