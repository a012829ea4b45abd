/*
 * Holds the user's key selection — root, scale type, tuning, capo, tuning rack and custom tunings
 * — in one Published snapshot. Each mutator copies the snapshot, changes it, then calls
 * publishChangesSince, which notifies listeners with one flag per changed field and stays silent
 * when nothing changed. Rack and custom-tuning edits also persist to the KeyValueStore: the rack
 * as a list of tuning ids, the custom tunings as a JSON array. At construction, load reads the
 * custom tunings before the rack, so stored rack ids can resolve to them. lastTuning remembers
 * each instrument's most recent tuning for selectInstrument.
 */
#include "theory/KeySelection.h"

#include "theory/TuningJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace n5
{

namespace
{
using Json = nlohmann::ordered_json;

// The piano gets a one-entry list of its own so that every instrument returns a list; the trailing
// return covers any value outside the switch.
const std::vector<InstrumentTuning>& factoryTunings (InstrumentKind instrument)
{
    static const std::vector<InstrumentTuning> piano { InstrumentTuning::piano() };

    switch (instrument)
    {
        case InstrumentKind::piano:
            return piano;
        case InstrumentKind::guitar:
            return InstrumentTuning::guitar();
        case InstrumentKind::bass:
            return InstrumentTuning::bass();
        case InstrumentKind::oud:
            return InstrumentTuning::oud();
    }
    return piano;
}

// Names reach us upper-cased by the designer, so folding ASCII letters is enough to catch
// "Standard" against "STANDARD"; other letters compare exactly.
bool sameIgnoringCase (std::string_view a, std::string_view b)
{
    // The four-iterator std::equal returns false when the lengths differ, so a prefix never
    // matches.
    return std::equal (a.begin(), a.end(), b.begin(), b.end(), [] (char x, char y) { return std::tolower (static_cast<unsigned char> (x)) == std::tolower (static_cast<unsigned char> (y)); });
}

// The predicate holds id by reference, so the string must outlive it; each use here passes the
// predicate straight into an algorithm call within the same expression.
auto hasId (const std::string& id)
{
    return [&id] (const InstrumentTuning& t) { return t.id() == id; };
}
} // namespace

// Defaults are set first, and then load overwrites whatever the store holds. Listeners are not
// notified, since load writes the snapshot directly.
KeySelection::KeySelection (KeyValueStore& store)
    : settings (store)
{
    published.scaleType = ScaleType::all().front();
    published.tuning = InstrumentTuning::standard();
    published.rack = factoryRack();
    load();
}

const std::vector<InstrumentTuning>& KeySelection::factoryRack()
{
    static const std::vector<InstrumentTuning> rack { InstrumentTuning::piano(), InstrumentTuning::standard(),
                                                      InstrumentTuning::bass().front() };
    return rack;
}

//==============================================================================
void KeySelection::publishChangesSince (const Published& before)
{
    // InstrumentTuning compares all five fields, so re-saving a custom tuning with new strings
    // flags a tuning change even when its id stays the same.
    const Changes changes { before.root != published.root,
                            before.scaleType != published.scaleType,
                            before.tuning != published.tuning,
                            before.capo != published.capo,
                            before.rack != published.rack,
                            before.customTunings != published.customTunings };
    if (! changes.any())
        return;

    listeners.call ([this, &changes] (Listener& l) { l.keySelectionChanged (*this, changes); });
}

//==============================================================================
void KeySelection::setRoot (int pitchClass)
{
    const auto before = published;
    published.root = pitchClass;
    publishChangesSince (before);
}

void KeySelection::setScaleType (std::optional<ScaleType> type)
{
    const auto before = published;
    published.scaleType = std::move (type);
    publishChangesSince (before);
}

void KeySelection::setTuning (const InstrumentTuning& newTuning)
{
    const auto before = published;
    assignTuning (newTuning);
    publishChangesSince (before);
}

void KeySelection::setCapo (int fret)
{
    const auto before = published;
    published.capo = fret;
    publishChangesSince (before);
}

// Does not notify; each caller takes the before copy and publishes around it.
void KeySelection::assignTuning (const InstrumentTuning& newTuning)
{
    published.tuning = newTuning;
    lastTuning.insert_or_assign (newTuning.instrument, newTuning);
}

//==============================================================================
std::vector<InstrumentTuning> KeySelection::tunings (InstrumentKind instrument) const
{
    // Factory tunings come first, then custom tunings in saved order, so front() is always a
    // factory tuning.
    auto result = factoryTunings (instrument);
    for (const auto& custom : published.customTunings)
        if (custom.instrument == instrument)
            result.push_back (custom);
    return result;
}

std::vector<InstrumentTuning> KeySelection::allTunings() const
{
    std::vector<InstrumentTuning> result;
    for (const auto instrument : allInstrumentKinds)
    {
        const auto some = tunings (instrument);
        result.insert (result.end(), some.begin(), some.end());
    }
    return result;
}

// Searches every instrument's list in listing order and returns the first tuning whose id matches
// exactly.
std::optional<InstrumentTuning> KeySelection::tuning (std::string_view id) const
{
    for (auto& t : allTunings())
        if (t.id() == id)
            return std::move (t);

    return std::nullopt;
}

//==============================================================================
void KeySelection::rackDrop (const InstrumentTuning& dropped, int index)
{
    auto& rack = published.rack;
    // Index is an insert position before the stop at that index, clamped to 0 through size, so any
    // out-of-range drop lands at an end.
    const auto target = static_cast<std::size_t> (std::clamp<std::int64_t> (index, 0, static_cast<std::int64_t> (rack.size())));
    const auto before = published;

    if (const auto found = std::find_if (rack.begin(), rack.end(), hasId (dropped.id())); found != rack.end())
    {
        // Taking the entry out first shifts every later position down by one.
        const auto from = static_cast<std::size_t> (found - rack.begin());
        // E.g. rack A B C with A dropped at 2: from 0, to 1, giving B A C. Dropping onto its own
        // position or just after it returns early without writing.
        const auto to = from < target ? target - 1 : target;
        if (to == from)
            return;

        auto moved = std::move (*found);
        rack.erase (found);
        rack.insert (rack.begin() + static_cast<std::ptrdiff_t> (std::min (to, rack.size())), std::move (moved));
    }
    else
    {
        rack.insert (rack.begin() + static_cast<std::ptrdiff_t> (target), dropped);
    }

    // The store is written before listeners run, so a listener reading the store sees the new
    // rack.
    persist();
    publishChangesSince (before);
}

void KeySelection::rackRemove (const InstrumentTuning& removed)
{
    auto& rack = published.rack;
    // Refuses to remove the last entry, so the rack can never be emptied through here. An unknown
    // id is ignored, and only the first matching entry is removed.
    if (rack.size() < 2)
        return;

    const auto found = std::find_if (rack.begin(), rack.end(), hasId (removed.id()));
    if (found == rack.end())
        return;

    const auto before = published;
    rack.erase (found);
    persist();
    publishChangesSince (before);
}

void KeySelection::stepRack (int step)
{
    const auto& rack = published.rack;
    if (rack.empty())
        return;

    const auto count = static_cast<std::int64_t> (rack.size());
    const auto found = std::find_if (rack.begin(), rack.end(), hasId (published.tuning.id()));

    // If the current tuning is not on the rack, a backward step picks the last entry and any other
    // step picks the first.
    std::int64_t position = step < 0 ? count - 1 : 0;
    if (found != rack.end())
        position = (((found - rack.begin()) + step) % count + count) % count;

    setTuning (InstrumentTuning (rack[static_cast<std::size_t> (position)]));
}

void KeySelection::selectInstrument (InstrumentKind instrument)
{
    if (published.tuning.instrument == instrument)
        return;

    const auto remembered = lastTuning.find (instrument);
    // Without a remembered tuning it falls back to the first factory tuning for that instrument.
    setTuning (remembered != lastTuning.end() ? InstrumentTuning (remembered->second) : tunings (instrument).front());
}

void KeySelection::saveCustom (const InstrumentTuning& tuning, const std::optional<std::string>& replacing)
{
    // The tuning being replaced is left out of the clash check, so re-saving it under its own name
    // keeps that name.
    auto others = tunings (tuning.instrument);
    if (replacing)
        std::erase_if (others, hasId (*replacing));

    const auto clashes = [&others] (const std::string& name) {
        return std::any_of (others.begin(), others.end(), [&name] (const auto& t) { return sameIgnoringCase (t.name, name); });
    };

    // The number always goes on the requested name: MY TUNING 2, then MY TUNING 3, never MY TUNING 2 2.
    auto name = tuning.name;
    // Names are compared with ASCII case folded: if "MY TUNING" exists, "my tuning" becomes "my
    // tuning 2", then "my tuning 3" if that also clashes.
    for (int n = 2; clashes (name); ++n)
        name = tuning.name + " " + std::to_string (n);

    // Every record gets the shared custom vibe and isCustom set, whatever the input carried.
    const InstrumentTuning record { name, tuning.instrument, InstrumentTuning::customVibe, tuning.strings, true };
    const auto before = published;
    auto& custom = published.customTunings;
    auto& rack = published.rack;

    const auto edited = replacing ? std::find_if (custom.begin(), custom.end(), hasId (*replacing)) : custom.end();
    // Editing replaces the record in place and keeps its rack position. A replacing id that is not
    // found is saved as a new tuning.
    if (edited != custom.end())
    {
        *edited = record;
        if (const auto inRack = std::find_if (rack.begin(), rack.end(), hasId (*replacing)); inRack != rack.end())
            *inRack = record;
    }
    else
    {
        custom.push_back (record);
    }

    // The saved tuning always becomes current and is remembered for its instrument.
    assignTuning (record);
    persist();
    publishChangesSince (before);
}

void KeySelection::deleteCustom (const InstrumentTuning& deleted)
{
    const auto id = deleted.id();
    const auto before = published;

    // Every entry with the deleted id goes from the custom list, the rack and the remembered
    // tunings. An emptied rack falls back to the factory rack.
    std::erase_if (published.customTunings, hasId (id));
    std::erase_if (published.rack, hasId (id));
    if (published.rack.empty())
        published.rack = factoryRack();

    std::erase_if (lastTuning, [&id] (const auto& entry) { return entry.second.id() == id; });

    if (published.tuning.id() == id)
        assignTuning (factoryTunings (deleted.instrument).front());

    persist();
    publishChangesSince (before);
}

//==============================================================================
void KeySelection::load()
{
    // Custom tunings first, so that the rack's ids can name them. An entry that cannot be read,
    // or that no instrument could hold, is skipped rather than costing the user every other tuning.
    const auto bytes = settings.getBytes (customTuningsKey, {});
    // With exceptions off, unreadable bytes parse to a value that is not an array, so no custom
    // tunings are loaded.
    const auto stored = Json::parse (bytes.begin(), bytes.end(), nullptr, false);

    if (stored.is_array())
    {
        for (const auto& entry : stored)
        {
            try
            {
                // Each entry is decoded on its own, so one bad entry is skipped without losing the
                // rest.
                published.customTunings.push_back (TuningJson::decode (entry));
            }
            catch (const TuningJson::Error&)
            {
            }
        }
    }

    // An absent, empty or wholly unmatched rack leaves the factory rack.
    std::vector<InstrumentTuning> rack;
    // Ids that resolve to no tuning are dropped; duplicates are kept in their stored positions.
    for (const auto& id : settings.getStringArray (rackKey, {}))
        if (auto t = tuning (id))
            rack.push_back (std::move (*t));

    if (! rack.empty())
        published.rack = std::move (rack);
}

void KeySelection::persist()
{
    KeyValueStore::Strings ids;
    for (const auto& t : published.rack)
        ids.push_back (t.id());
    // The rack is written first, before the custom list is built.
    settings.setStringArray (rackKey, ids);

    auto list = Json::array();
    for (const auto& t : published.customTunings)
        list.push_back (TuningJson::encode (t));

    try
    {
        const auto text = list.dump();
        settings.setBytes (customTuningsKey, KeyValueStore::Bytes (text.begin(), text.end()));
    }
    catch (const Json::exception&)
    {
        // A name that is not valid UTF-8 cannot be written as JSON; the stored list stays as it was.
    }
}

} // namespace n5
