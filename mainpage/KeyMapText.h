#pragma once

#include "services/Text.h"
#include "theory/ChordLibrary.h"
#include "theory/DiatonicChord.h"
#include "theory/InstrumentTuning.h"
#include "theory/Scale.h"
#include "theory/ScaleType.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace n5
{

/** The sharp pitch name of a count of semitones above C, taken to its pitch class: "C♯" for 13 or -11. */
const juce::String& pitchName (std::int64_t semitones);

//==============================================================================
// The key panel.

/** Right-hand text of the FIND A KEY heading: "DM · ii" for a picked chord, else "C MAJOR", else the root. */
juce::String keyTrailing (int root, const std::optional<Scale>& scale, const std::optional<DiatonicChord>& chord);

/** The chord's or the key's pitch names with two blanks between, or "PICK A SCALE TO LIGHT THE NECK". */
juce::String notesLine (const std::optional<Scale>& scale, const std::optional<DiatonicChord>& chord);

/** The scale chips: the maqamat on an oud, the ordinary scales otherwise. */
const std::vector<ScaleType>& scaleChoices (InstrumentKind instrument);

/** The plain-language line for an ordinary scale's name; none for the maqamat and anything else. */
std::optional<juce::String> scaleSays (std::string_view scaleName);

/** The line shown under the key on oud tunings. */
juce::String oudNote();

//==============================================================================
// The chords panel.

/** "CHORDS IN " and the key's name, upper case. */
juce::String chordsPanelLabel (const Scale& scale);

/** Guitar shapes offered for the picked chord: only on the standard guitar tuning. Capo ignored. */
std::vector<ChordLibrary::NamedShape> shapes (const std::optional<DiatonicChord>& chord, const InstrumentTuning& tuning);

/** Position of the shape drawn on the neck: the chosen one, or the last when the list is shorter. */
std::optional<std::size_t> activeShapeIndex (int shapeIndex, std::size_t shapeCount) noexcept;

/** The line under the picked chord: where the fingers go when there are shapes, else the chord tones. */
juce::String chordHint (bool hasShapes);

} // namespace n5
