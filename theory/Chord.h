#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace n5
{

/** The four triad qualities, in their listing order. */
enum class ChordQuality
{
    major,
    minor,
    dim,
    aug
};

/** Every quality in declared order. */
inline constexpr std::array<ChordQuality, 4> allChordQualities { ChordQuality::major, ChordQuality::minor,
                                                                 ChordQuality::dim, ChordQuality::aug };

/** The quality's raw text and identity: "Major", "Minor", "Diminished" or "Augmented". */
std::string_view rawValue (ChordQuality quality) noexcept;

/** The quality named by its exact raw text (case included); none for any other text. */
std::optional<ChordQuality> chordQualityFromRaw (std::string_view raw) noexcept;

/** Semitones of the triad above its root: major 0 4 7, minor 0 3 7, dim 0 3 6, aug 0 4 8. */
std::array<int, 3> intervals (ChordQuality quality) noexcept;

/** A triad: a root pitch class with a quality. */
struct Chord
{
    int root = 0;                               ///< Pitch class, C = 0; taken modulo 12.
    ChordQuality quality = ChordQuality::major; ///< The triad's quality.

    /** Root name plus suffix: "C", "Dm", "B°", "D♯+". */
    std::string name() const;

    bool operator== (const Chord&) const = default;
};

} // namespace n5
