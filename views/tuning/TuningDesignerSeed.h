#pragma once

#include "theory/KeySelection.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <string>
#include <vector>

namespace n5
{

/** The tuning designer's private working copy of a tuning. Nothing reaches the selection until
    it is saved; the controls keep every pitch in 0...127 and never go past eight strings.
*/
struct TuningDesignerSeed
{
    InstrumentKind instrument = InstrumentKind::guitar; ///< fixed for the seed's life
    std::string name;                                   ///< as typed (UTF-8), untrimmed, in the user's case
    std::vector<int> midis;                             ///< one MIDI number per string, lowest first
    std::optional<std::string> editingID;               ///< the custom tuning being edited; none for a new one

    /** A new tuning based on another: its instrument and strings, an empty name. */
    static TuningDesignerSeed fresh (const InstrumentTuning& base);

    /** Edits a tuning: its instrument, name and strings, and its id. */
    static TuningDesignerSeed editing (const InstrumentTuning& tuning);

    /** One semitone down or up for string index, stopping at 0 and 127. */
    void lower (std::size_t index);
    void raise (std::size_t index);

    /** Offered while there are at most seven strings. */
    bool canAddString() const noexcept;

    /** Appends the last string's pitch plus a fourth (D3 when there is none), at most 127. */
    void addString();

    /** The last string cannot be taken away. */
    bool canRemoveString() const noexcept;

    /** Takes string index away, unless it is the only one. */
    void removeString (std::size_t index);

    bool operator== (const TuningDesignerSeed&) const = default;
};

/** The name a typed one is saved under: blanks and tabs trimmed from both ends (line breaks and
    other white space kept), then upper-cased the same way in every locale. */
juce::String cleanName (const juce::String& typed);

/** A string's frequency in Hz with one decimal and no unit, "82.4" for MIDI 40, whatever the
    locale. */
juce::String frequencyText (int midi);

/** Saves the seed as a custom tuning (replacing the one it edits) and selects it. Returns false,
    changing nothing, when the cleaned name is blank. [message thread] */
bool saveSeed (KeySelection& selection, const TuningDesignerSeed& seed);

/** Deletes the custom tuning with this id, when it still exists. [message thread] */
void deleteCustomTuning (KeySelection& selection, const std::string& id);

} // namespace n5
