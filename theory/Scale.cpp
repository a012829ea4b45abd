/*
 * Derives a key's pitch-class set, display name and diatonic triads from a root and a ScaleType's
 * intervals. For seven-note types, diatonicChords measures each degree's semitones to the scale
 * notes two and four steps up, asks triadQuality for a matching chord quality and names it with
 * numeralFor.
 */
#include "theory/Scale.h"

#include "theory/NoteUtils.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <optional>

namespace n5
{

namespace
{
// Returns the first quality in allChordQualities whose intervals hold this third at index 1 and
// this fifth at index 2; none makes diatonicChords drop that degree.
std::optional<ChordQuality> triadQuality (int third, int fifth) noexcept
{
    for (const auto quality : allChordQualities)
        if (const auto iv = intervals (quality); iv[1] == third && iv[2] == fifth)
            return quality;

    return std::nullopt;
}

std::string numeralFor (std::string_view upper, ChordQuality quality)
{
    std::string numeral (upper);

    // Minor and diminished triads get a lowercase numeral, so a minor VI reads "vi" and a
    // diminished VII "vii°".
    if (quality == ChordQuality::minor || quality == ChordQuality::dim)
        for (auto& c : numeral)
            c = static_cast<char> (std::tolower (static_cast<unsigned char> (c)));

    if (quality == ChordQuality::dim)
        numeral += "°";
    else if (quality == ChordQuality::aug)
        numeral += "+";

    return numeral;
}
} // namespace

std::bitset<12> Scale::pitchClasses() const
{
    std::bitset<12> classes;

    for (const auto interval : type.intervals)
        classes.set (static_cast<std::size_t> (NoteUtils::pitchClass (std::int64_t { root } + interval)));

    return classes;
}

std::string Scale::name() const
{
    return std::string (NoteUtils::names[static_cast<std::size_t> (NoteUtils::pitchClass (root))]) + " " + type.name;
}

std::vector<DiatonicChord> Scale::diatonicChords() const
{
    static constexpr std::array<std::string_view, 7> numerals { "I", "II", "III", "IV", "V", "VI", "VII" };

    const auto& iv = type.intervals;
    std::vector<DiatonicChord> chords;

    if (iv.size() != numerals.size())
        return chords;

    // Stacked on degree i: the scale notes two and four steps up, wrapping past the octave.
    const auto above = [&iv] (std::size_t i, std::size_t steps) {
        // pitchClass folds negative differences past the octave: in Major at i = 6 (interval 11),
        // two steps up gives 2 - 11 = -9, so 3, and four steps up gives 5 - 11 = -6, so 6.
        return NoteUtils::pitchClass (std::int64_t { iv[(i + steps) % 7] } - iv[i]);
    };

    for (std::size_t i = 0; i < numerals.size(); ++i)
    {
        if (const auto quality = triadQuality (above (i, 2), above (i, 4)))
            chords.push_back ({ static_cast<int> (i) + 1,
                                numeralFor (numerals[i], *quality),
                                Chord { NoteUtils::pitchClass (std::int64_t { root } + iv[i]), *quality } });
    }

    return chords;
}

} // namespace n5
