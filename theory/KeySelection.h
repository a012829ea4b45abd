#pragma once

#include "theory/InstrumentTuning.h"
#include "theory/KeyValueStore.h"
#include "theory/ListenerList.h"
#include "theory/ScaleType.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace n5
{

/** A window's shared music state: the key, the current tuning, the capo, the rack of favourite
    tunings and the user's custom tunings. Views observe it and call its operations.

    The rack and the custom tunings persist in the settings store ("n5.rack", "n5.customTunings");
    everything else starts afresh with each selection. Loaded once, at construction.
    [message thread] for everything, listeners included.
*/
class KeySelection
{
public:
    /** Settings keys this class owns. */
    static constexpr std::string_view rackKey = "n5.rack";
    static constexpr std::string_view customTuningsKey = "n5.customTunings";

    /** Which published values one operation changed. */
    struct Changes
    {
        bool root = false;
        bool scaleType = false;
        bool tuning = false;
        bool capo = false;
        bool rack = false;
        bool customTunings = false;

        bool any() const noexcept { return root || scaleType || tuning || capo || rack || customTunings; }
    };

    /** Told once after each operation that really changed a published value. */
    struct Listener
    {
        virtual ~Listener() = default;

        /** The selection already holds the new values. Listeners may be added or removed from here. */
        virtual void keySelectionChanged (KeySelection& selection, const Changes& changes) = 0;
    };

    /** Starts at C Major, guitar Standard, no capo and the factory rack, then loads the rack and the
        custom tunings from the store. Loading never writes. The store must outlive this object.
    */
    explicit KeySelection (KeyValueStore& settings);

    KeySelection (const KeySelection&) = delete;
    KeySelection& operator= (const KeySelection&) = delete;

    /** Registers a listener (once, however often added); it must be removed before it dies. */
    void addListener (Listener* listener) { listeners.add (listener); }

    /** Unregisters a listener; unknown ones are ignored. */
    void removeListener (Listener* listener) { listeners.remove (listener); }

    //==============================================================================
    /** Pitch class of the key's root, C = 0 (0 at start). */
    int root() const noexcept { return published.root; }

    /** Sets the key's root pitch class (0 to 11, C = 0). */
    void setRoot (int pitchClass);

    /** The key's scale type; none when no scale is chosen ("Major" at start). */
    const std::optional<ScaleType>& scaleType() const noexcept { return published.scaleType; }

    /** Sets the key's scale type, or none. */
    void setScaleType (std::optional<ScaleType> type);

    /** The current instrument and tuning (guitar Standard at start). */
    const InstrumentTuning& tuning() const noexcept { return published.tuning; }

    /** Selects a tuning and remembers it as its instrument's last one, even when unchanged. */
    void setTuning (const InstrumentTuning& newTuning);

    /** Capo fret, 0 = none (0 at start). */
    int capo() const noexcept { return published.capo; }

    /** Sets the capo fret, 0 = none. */
    void setCapo (int fret);

    /** The favourite tunings, in rack order; never left empty by the operations below. */
    const std::vector<InstrumentTuning>& rack() const noexcept { return published.rack; }

    /** The user's tunings, in creation order. */
    const std::vector<InstrumentTuning>& customTunings() const noexcept { return published.customTunings; }

    //==============================================================================
    /** The rack a new user starts with: piano, guitar Standard, bass Standard. */
    static const std::vector<InstrumentTuning>& factoryRack();

    /** Every tuning: per instrument (piano, guitar, bass, oud), factory ones then custom ones. */
    std::vector<InstrumentTuning> allTunings() const;

    /** One instrument's factory tunings followed by its custom ones; never empty. */
    std::vector<InstrumentTuning> tunings (InstrumentKind instrument) const;

    /** The first tuning of allTunings() with exactly this id; none when nothing matches. */
    std::optional<InstrumentTuning> tuning (std::string_view id) const;

    //==============================================================================
    /** Inserts a tuning into the rack before the entry at index (clamped to 0...size), or moves it
        there when the rack already holds its id. Saves the rack unless nothing moved.
    */
    void rackDrop (const InstrumentTuning& tuning, int index);

    /** Takes the first entry with this tuning's id out of the rack, unless it is the last entry.
        The current tuning stays selected.
    */
    void rackRemove (const InstrumentTuning& tuning);

    /** Selects the previous (step < 0) or next rack tuning, wrapping around. From a tuning outside
        the rack, goes to the last entry for a negative step, else to the first.
    */
    void stepRack (int step);

    /** Switches to the instrument's last-used tuning in this session, else its first factory tuning.
        Nothing happens when the current tuning is already for this instrument.
    */
    void selectInstrument (InstrumentKind instrument);

    /** Saves a custom tuning and selects it. The name gets " 2", " 3"… appended while it clashes,
        ignoring case, with another tuning of its instrument. With the id of an existing custom tuning
        as replacing, that tuning (and its rack entry) is overwritten in place; otherwise it is added.
        The stored tuning always has the custom description and isCustom set.
    */
    void saveCustom (const InstrumentTuning& tuning, const std::optional<std::string>& replacing = std::nullopt);

    /** Deletes a custom tuning everywhere (custom list, rack, remembered tunings). If it was current,
        its instrument's first factory tuning is selected; an emptied rack becomes the factory rack.
    */
    void deleteCustom (const InstrumentTuning& tuning);

private:
    struct Published
    {
        int root = 0;
        std::optional<ScaleType> scaleType;
        InstrumentTuning tuning;
        int capo = 0;
        std::vector<InstrumentTuning> rack;
        std::vector<InstrumentTuning> customTunings;
    };

    void load();
    void persist();
    void assignTuning (const InstrumentTuning& newTuning);
    void publishChangesSince (const Published& before);

    KeyValueStore& settings;
    Published published;
    std::map<InstrumentKind, InstrumentTuning> lastTuning;
    ListenerList<Listener> listeners;
};

} // namespace n5
