#pragma once

#include <string>
#include <vector>

namespace n5
{

/** A named list of semitone intervals above a root: a scale, a maqam, or a picked chord's tones. */
struct ScaleType
{
    std::string name;           ///< Display name; also the identity.
    std::vector<int> intervals; ///< Semitones above the root, ascending, starting with 0, each 0 to 11.

    /** The identity: the name. */
    const std::string& id() const noexcept { return name; }

    bool operator== (const ScaleType&) const = default;

    /** The 13 ordinary scales, in chip order; element 0 ("Major") is the default key's scale. */
    static const std::vector<ScaleType>& all();

    /** The 7 maqamat offered instead of all() for oud tunings, on the 12-tone grid. */
    static const std::vector<ScaleType>& maqamat();
};

} // namespace n5
