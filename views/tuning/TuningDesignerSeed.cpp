/*
 * Builds and edits the designer's working copy of a tuning, and turns that copy into a saved or
 * deleted custom tuning. fresh and editing copy a tuning's string pitches into the seed. The
 * editing methods then change those pitches in place and ignore indexes past the end. saveSeed and
 * deleteCustomTuning are the only steps that touch the KeySelection.
 */
#include "views/tuning/TuningDesignerSeed.h"

#include "design/Typography.h"
#include "services/Text.h"
#include "theory/NoteUtils.h"

#include <algorithm>
#include <cmath>

namespace n5
{

namespace
{
constexpr int fourth = 5;
constexpr int firstAddedMidi = 50; // D3: a fourth above A2, as if the tuning ended there

std::vector<int> midisOf (const InstrumentTuning& tuning)
{
    std::vector<int> midis;
    midis.reserve (tuning.strings.size());
    for (const auto& s : tuning.strings)
        midis.push_back (s.midi);
    return midis;
}
} // namespace

//==============================================================================
TuningDesignerSeed TuningDesignerSeed::fresh (const InstrumentTuning& base)
{
    return { base.instrument, {}, midisOf (base), std::nullopt };
}

TuningDesignerSeed TuningDesignerSeed::editing (const InstrumentTuning& tuning)
{
    return { tuning.instrument, tuning.name, midisOf (tuning), tuning.id() };
}

void TuningDesignerSeed::lower (std::size_t index)
{
    // The pitch is clamped at TunedString's bounds, so repeated presses at the lowest pitch leave
    // it there.
    if (index < midis.size())
        midis[index] = std::max (midis[index] - 1, TunedString::lowestMidi);
}

void TuningDesignerSeed::raise (std::size_t index)
{
    if (index < midis.size())
        midis[index] = std::min (midis[index] + 1, TunedString::highestMidi);
}

bool TuningDesignerSeed::canAddString() const noexcept
{
    return midis.size() < InstrumentTuning::maxStrings;
}

void TuningDesignerSeed::addString()
{
    if (! canAddString())
        return;

    // Each added string sits a fourth above the last. After 45 comes 50. After 125, the 130 is
    // clamped to TunedString::highestMidi.
    const auto next = midis.empty() ? firstAddedMidi : midis.back() + fourth;
    midis.push_back (std::min (next, TunedString::highestMidi));
}

bool TuningDesignerSeed::canRemoveString() const noexcept
{
    return midis.size() > 1;
}

void TuningDesignerSeed::removeString (std::size_t index)
{
    // Both checks must hold. With one string left, or with an index past the end, nothing is
    // erased.
    if (canRemoveString() && index < midis.size())
        midis.erase (midis.begin() + static_cast<std::ptrdiff_t> (index));
}

//==============================================================================
juce::String cleanName (const juce::String& typed)
{
    return upperCased (typed.trimCharactersAtStart (" \t").trimCharactersAtEnd (" \t"));
}

juce::String frequencyText (int midi)
{
    return Text::decimal (NoteUtils::frequency (midi), 1);
}

bool saveSeed (KeySelection& selection, const TuningDesignerSeed& seed)
{
    // The stored name is raw UTF-8 as typed. It is trimmed and upper-cased here, so a name made
    // only of blanks and tabs is refused.
    const auto name = cleanName (juce::String::fromUTF8 (seed.name.data(), static_cast<int> (seed.name.size()))).toStdString();

    if (name.empty())
        return false;

    InstrumentTuning record;
    record.name = name;
    record.instrument = seed.instrument;
    record.vibe = InstrumentTuning::customVibe;
    record.isCustom = true;

    for (const auto midi : seed.midis)
        record.strings.emplace_back (midi);

    // editingID is passed as it stands, empty for a new seed, so the selection can tell a new
    // tuning from a replacement.
    selection.saveCustom (record, seed.editingID);
    return true;
}

void deleteCustomTuning (KeySelection& selection, const std::string& id)
{
    const auto& custom = selection.customTunings();
    // Looks the tuning up by id; an id no longer in the list deletes nothing.
    const auto found = std::find_if (custom.begin(), custom.end(), [&id] (const auto& t) { return t.id() == id; });

    if (found != custom.end())
        selection.deleteCustom (InstrumentTuning (*found)); // a copy: the list changes underneath
}

} // namespace n5
