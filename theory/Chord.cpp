/*
 * Maps each chord quality to its raw text, its triad intervals and its name suffix through one
 * table indexed by the enum's value. The table rows must follow ChordQuality's declaration order,
 * since each lookup casts the enum straight to an index.
 */
#include "theory/Chord.h"

#include "theory/NoteUtils.h"

namespace n5
{

namespace
{
struct QualityInfo
{
    std::string_view raw;
    std::array<int, 3> intervals;
    std::string_view suffix;
};

constexpr std::array<QualityInfo, 4> qualityInfo { {
    { "Major", { 0, 4, 7 }, "" },
    { "Minor", { 0, 3, 7 }, "m" },
    { "Diminished", { 0, 3, 6 }, "°" },
    { "Augmented", { 0, 4, 8 }, "+" },
} };

// No bounds check: a value outside the four declared enumerators would index past the table.
constexpr const QualityInfo& info (ChordQuality quality) noexcept
{
    return qualityInfo[static_cast<std::size_t> (quality)];
}
} // namespace

std::string_view rawValue (ChordQuality quality) noexcept
{
    return info (quality).raw;
}

std::array<int, 3> intervals (ChordQuality quality) noexcept
{
    return info (quality).intervals;
}

// Exact, case-sensitive match against each raw text in declared order.
std::optional<ChordQuality> chordQualityFromRaw (std::string_view raw) noexcept
{
    for (const auto quality : allChordQualities)
        if (info (quality).raw == raw)
            return quality;

    return std::nullopt;
}

std::string Chord::name() const
{
    // The root is wrapped to a pitch class first; e.g. root 14 as minor gives names[2] followed by
    // "m".
    return std::string (NoteUtils::names[static_cast<std::size_t> (NoteUtils::pitchClass (root))]) + std::string (info (quality).suffix);
}

} // namespace n5
