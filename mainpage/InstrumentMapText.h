#pragma once

#include "theory/DetectedNote.h"
#include "theory/DiatonicChord.h"
#include "theory/InstrumentTuning.h"
#include "theory/Scale.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace n5
{

//==============================================================================
// The instrument switch and the capo.

/** Order of the instrument buttons, whatever is shown. */
inline constexpr std::array<InstrumentKind, 4> instrumentSwitchOrder { InstrumentKind::guitar, InstrumentKind::bass,
                                                                       InstrumentKind::piano, InstrumentKind::oud };

/** The capo the neck uses: the stored fret on guitar tunings, 0 on every other instrument. */
int activeCapo (const InstrumentTuning& tuning, int capo) noexcept;

/** Frets the capo chips offer: 0 (OFF) to 9. */
inline constexpr int highestCapoChip = 9;

/** "CAPO" or "CAPO 3". */
juce::String capoSummaryText (int capo);
/** "OFF" for 0, else the fret. */
juce::String capoChipText (int fret);

/** Which shape to finger under the capo to sound the key, e.g. "CAPO 2 · FINGER LIKE C MAJOR TO SOUND
    D MAJOR"; none off the guitar, without a capo or without a scale. */
std::optional<juce::String> capoShapeLine (const InstrumentTuning& tuning, int capo, const std::optional<Scale>& scale);

//==============================================================================
// The neck and piano sections.

/** "OUD NECK" on an oud, else "NECK". */
juce::String neckHeading (InstrumentKind instrument);
/** Right-hand text of the neck heading: the tuning's name upper case, none for the standard guitar tuning. */
std::optional<juce::String> neckTrailing (const InstrumentTuning& tuning);

/** Right-hand text of the piano heading: "OCT +2", "OCT -1"; none at 0. */
std::optional<juce::String> pianoTrailing (std::int64_t pianoShift);

/** A keyboard this wide shows four octaves with octave labels, a narrower one two. */
inline constexpr double wideKeyboardWidth = 600.0;
bool isWideKeyboard (double width) noexcept;
/** First key of the keyboard: 36 (wide) or 48 plus twelve per octave shifted, kept within C1...C4 (wide)
    or C1...C6, for any stored shift. */
int pianoLowMidi (std::int64_t pianoShift, bool wide) noexcept;
int pianoOctaves (bool wide) noexcept;

/** What the neck and piano show: the picked chord's tones as a scale named after the chord, else the key. */
std::optional<Scale> mapScale (const std::optional<Scale>& scale, const std::optional<DiatonicChord>& chord);

/** The MIDI number to light: the heard note while the live switch is on. */
std::optional<int> liveMidi (bool liveMap, const std::optional<DetectedNote>& note) noexcept;

/** One legend entry: a dot and its caption. */
struct LegendEntry
{
    juce::Colour colour;
    juce::String label;

    bool operator== (const LegendEntry&) const = default;
};

/** The two or three legend entries, the same under the neck and the piano. */
std::vector<LegendEntry> legendItems (int root, bool chordPicked, bool liveMap);

} // namespace n5
