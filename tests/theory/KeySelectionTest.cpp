/*
 * Drives KeySelection against an in-memory key-value store: what it loads from the stored rack and
 * custom tunings, how it drops bad entries, and which calls write back. The rack is stored as a
 * string array of tuning ids and the custom tunings as JSON bytes, which the fixture decodes with
 * TuningJson to see what a relaunch would read. Rack edits, stepping, instrument switches, and
 * saving and deleting custom tunings are checked for the resulting tuning, rack and store, with
 * writeCount telling whether anything was written. A recording listener checks that only real
 * changes are announced and that listeners can be removed while being told.
 */
#include "theory/KeySelection.h"

#include "theory/TuningJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>

namespace n5
{

namespace
{
using Strings = KeyValueStore::Strings;

// Most checks compare ids, so a failure shows readable names rather than whole records.
Strings idsOf (const std::vector<InstrumentTuning>& tunings)
{
    Strings ids;
    for (const auto& t : tunings)
        ids.push_back (t.id());
    return ids;
}

InstrumentTuning customTuning (std::string name, InstrumentKind instrument, std::vector<int> midis)
{
    // The vibe and custom flag given here are placeholders; saveCustom is expected to replace them
    // with "Strung by hand." and true.
    InstrumentTuning t { std::move (name), instrument, "ignored", {}, false };
    for (const auto m : midis)
        t.strings.emplace_back (m);
    return t;
}

struct RecordingListener : KeySelection::Listener
{
    // Each change set is copied, so tests can count notifications and see which fields each one
    // flagged.
    void keySelectionChanged (KeySelection&, const KeySelection::Changes& changes) override { heard.push_back (changes); }
    std::vector<KeySelection::Changes> heard;
};

// A good stored custom tuning, and entries that cannot be read or that no string could hold.
const std::string goodOud = R"({"name":"MY OUD","instrument":"Oud","vibe":"Strung by hand.","strings":[{"label":"D2","midi":38}],"isCustom":true})";
// A second readable record, for another instrument, placed after bad entries to show reading goes
// on past them.
const std::string goodBass = R"({"name":"LOW","instrument":"Bass","vibe":"Strung by hand.","strings":[{"label":"C1","midi":24}],"isCustom":true})";
} // namespace

class KeySelectionTest : public ::testing::Test
{
protected:
    void storeCustomText (const std::string& text)
    {
        // Writes the text as raw bytes under the custom-tunings key, bypassing KeySelection so
        // malformed data can be planted.
        store.setBytes (KeySelection::customTuningsKey, KeyValueStore::Bytes (text.begin(), text.end()));
    }

    std::string storedCustomText() const
    {
        const auto bytes = store.getBytes (KeySelection::customTuningsKey, {});
        return { bytes.begin(), bytes.end() };
    }

    std::vector<InstrumentTuning> storedCustomTunings() const
    {
        std::vector<InstrumentTuning> tunings;
        // Parses the stored bytes with the same decoder the selection uses, so the tests see what
        // a relaunch would load; parsing throws if the stored text is not JSON.
        for (const auto& entry : nlohmann::ordered_json::parse (storedCustomText()))
            tunings.push_back (TuningJson::decode (entry));
        return tunings;
    }

    // The "(none)" default keeps a missing rack entry from comparing equal to any real rack.
    Strings storedRack() const { return store.getStringArray (KeySelection::rackKey, { "(none)" }); }

    // Shared within a test, so each KeySelection built on it reads whatever earlier steps of that
    // test wrote.
    MemoryKeyValueStore store;
};

//==============================================================================
TEST_F (KeySelectionTest, FreshStoreGivesTheStartingStateAndWritesNothing)
{
    // Nothing is stored, so every value comes from code: root 0, the Major scale, standard guitar
    // tuning, no capo and a three-entry factory rack.
    const KeySelection selection (store);

    EXPECT_EQ (selection.root(), 0);
    ASSERT_TRUE (selection.scaleType().has_value());
    EXPECT_EQ (selection.scaleType()->name, "Major");
    EXPECT_EQ (selection.tuning(), InstrumentTuning::standard());
    EXPECT_EQ (selection.capo(), 0);
    EXPECT_EQ (idsOf (selection.rack()), (Strings { "Piano 88 Keys", "Guitar Standard", "Bass Standard" }));
    EXPECT_EQ (selection.rack()[1].rackLabel(), "GUITAR \u00B7 STANDARD");
    EXPECT_TRUE (selection.customTunings().empty());
    // Reading the defaults must not seed the store.
    EXPECT_EQ (store.writeCount(), 0);
}

TEST_F (KeySelectionTest, LoadsTheStoredRack)
{
    const Strings factory { "Piano 88 Keys", "Guitar Standard", "Bass Standard" };
    const struct
    {
        const char* what;
        Strings stored;
        Strings loaded;
    } cases[] {
        { "unknown ids dropped", { "Guitar DADGAD", "Guitar Nope", "Bass Standard" }, { "Guitar DADGAD", "Bass Standard" } },
        { "only unknown ids", { "Guitar Nope", "guitar standard" }, factory },
        { "empty", {}, factory },
        { "duplicates kept", { "Guitar Standard", "Guitar Standard" }, { "Guitar Standard", "Guitar Standard" } },
        { "a custom tuning", { "Oud MY OUD", "Piano 88 Keys" }, { "Oud MY OUD", "Piano 88 Keys" } },
    };

    // Ids match exactly, so "guitar standard" is dropped like an unknown id; a rack left empty
    // after dropping falls back to the factory rack, and repeated ids are kept.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        MemoryKeyValueStore settings;
        settings.setStringArray (KeySelection::rackKey, c.stored);
        // Each case stores the same one custom tuning, so "Oud MY OUD" in a stored rack can
        // resolve.
        const std::string customs = "[" + goodOud + "]";
        settings.setBytes (KeySelection::customTuningsKey, KeyValueStore::Bytes (customs.begin(), customs.end()));
        const auto writes = settings.writeCount();

        const KeySelection selection (settings);
        EXPECT_EQ (idsOf (selection.rack()), c.loaded);
        // The current tuning does not follow the rack's first entry; it starts at the standard
        // guitar tuning.
        EXPECT_EQ (selection.tuning(), InstrumentTuning::standard());
        // Loading writes nothing back, even when it dropped ids.
        EXPECT_EQ (settings.writeCount(), writes);
    }
}

TEST_F (KeySelectionTest, RackOfAnotherKindLoadsAsTheFactoryRack)
{
    // A single string where a string array belongs is treated as no rack at all.
    store.setRaw (KeySelection::rackKey, std::string ("Guitar DADGAD"));
    const KeySelection selection (store);
    EXPECT_EQ (selection.rack(), KeySelection::factoryRack());
}

TEST_F (KeySelectionTest, UnreadableCustomTuningDataLoadsNone)
{
    const struct
    {
        const char* what;
        std::string text;
    } cases[] {
        { "not JSON", "[{\"name\":" },
        { "an object", goodOud },
        { "empty", "" },
    };

    // Text that is not JSON, a lone object instead of an array, and empty text each load no custom
    // tunings instead of failing.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        MemoryKeyValueStore settings;
        settings.setBytes (KeySelection::customTuningsKey, KeyValueStore::Bytes (c.text.begin(), c.text.end()));
        EXPECT_TRUE (KeySelection (settings).customTunings().empty());
    }

    // The right JSON stored as a string array rather than as bytes is not read either.
    store.setRaw (KeySelection::customTuningsKey, Strings { "[" + goodOud + "]" });
    EXPECT_TRUE (KeySelection (store).customTunings().empty());
}

TEST_F (KeySelectionTest, UnreadableCustomTuningsAreSkippedAndTheGoodOnesSurviveTheNextSave)
{
    // Nine strings, each a valid C4, so this entry is rejected for its count alone.
    std::string nineStrings = R"({"label":"C4","midi":60})";
    for (int i = 1; i < 9; ++i)
        nineStrings += R"(,{"label":"C4","midi":60})";

    // Between the two good entries: an instrument in the wrong case, MIDI 128 past the 0–127
    // range, MIDI 4294967336, which cut to 32 bits would be 4294967336 − 4294967296 = 40 and pass,
    // a nine-string oud, and a bare string. Each is skipped on its own while its neighbours load.
    storeCustomText ("[" + goodOud + "," + R"({"name":"LOWER","instrument":"guitar","vibe":"","strings":[],"isCustom":true},)" + R"({"name":"HIGH","instrument":"Guitar","vibe":"","strings":[{"label":"X","midi":128}],"isCustom":true},)" + R"({"name":"HUGE","instrument":"Guitar","vibe":"","strings":[{"label":"X","midi":4294967336}],"isCustom":true},)" + R"({"name":"NINE","instrument":"Oud","vibe":"","strings":[)" + nineStrings + R"(],"isCustom":true},)" + R"("text",)" + goodBass + "]");

    KeySelection selection (store);
    EXPECT_EQ (idsOf (selection.customTunings()), (Strings { "Oud MY OUD", "Bass LOW" }));

    // Dropping into the rack forces a save; the rewritten list must hold only the two readable
    // tunings, so bad entries are not carried over.
    selection.rackDrop (*selection.tuning ("Oud MY OUD"), 0);
    EXPECT_EQ (idsOf (storedCustomTunings()), (Strings { "Oud MY OUD", "Bass LOW" }));
    // The custom tuning dropped at 0 goes before the three factory entries.
    EXPECT_EQ (storedRack(), (Strings { "Oud MY OUD", "Piano 88 Keys", "Guitar Standard", "Bass Standard" }));
}

//==============================================================================
TEST_F (KeySelectionTest, LookUpsListFactoryThenCustomTuningsPerInstrument)
{
    std::string nineStrings = R"({"label":"C4","midi":60})";
    for (int i = 1; i < 9; ++i)
        nineStrings += R"(,{"label":"C4","midi":60})";

    storeCustomText ("[" + goodOud + "," + goodBass + "]");
    const KeySelection selection (store);

    // Per instrument, the factory tunings come first in table order, then that instrument's custom
    // ones.
    EXPECT_EQ (idsOf (selection.tunings (InstrumentKind::bass)), (Strings { "Bass Standard", "Bass Drop D", "Bass 5-String", "Bass LOW" }));
    EXPECT_EQ (idsOf (selection.tunings (InstrumentKind::piano)), (Strings { "Piano 88 Keys" }));

    const auto all = idsOf (selection.allTunings());
    // 1 piano + 5 guitar + 3 bass and LOW + 3 oud and MY OUD = 14, grouped by instrument in
    // listing order.
    ASSERT_EQ (all.size(), 1u + 5u + 4u + 4u);
    EXPECT_EQ (all[0], "Piano 88 Keys");
    // Index 6 follows the piano at 0 and the five guitars at 1 to 5.
    EXPECT_EQ (all[6], "Bass Standard");
    EXPECT_EQ (all.back(), "Oud MY OUD");

    EXPECT_EQ (selection.tuning ("Guitar Drop D"), InstrumentTuning::guitar()[1]);
    EXPECT_EQ (selection.tuning ("Bass Drop D"), InstrumentTuning::bass()[1]);
    // Lookup by id is case-sensitive.
    EXPECT_FALSE (selection.tuning ("guitar drop d").has_value());
}

//==============================================================================
class KeySelectionRackTest : public KeySelectionTest
{
protected:
    // The rack [A, B, C] of the cases below, and D outside it.
    const InstrumentTuning& a = InstrumentTuning::guitar()[0];
    const InstrumentTuning& b = InstrumentTuning::guitar()[1];
    const InstrumentTuning& c = InstrumentTuning::guitar()[2];
    const InstrumentTuning& d = InstrumentTuning::bass()[0];

    // Every test on this fixture starts from the rack [A, B, C] of three guitar tunings; D is the
    // standard bass tuning, never in it.
    KeySelectionRackTest() { store.setStringArray (KeySelection::rackKey, { a.id(), b.id(), c.id() }); }

    Strings rackOf (std::initializer_list<const InstrumentTuning*> tunings)
    {
        Strings ids;
        for (const auto* t : tunings)
            ids.push_back (t->id());
        return ids;
    }
};

TEST_F (KeySelectionRackTest, DropInsertsOrMoves)
{
    // The index names a gap in the rack before the move, clamped to 0..size: with [A, B, C], A at
    // 2 lands between B and C, giving [B, A, C]; B at 1 or 2 is a gap beside B, so nothing moves;
    // A at -1 clamps to 0 and C at INT_MAX to 3, both where they already are. A tuning not in the
    // rack is inserted: at 99 appended, at -4 or INT_MIN put first.
    const struct
    {
        const InstrumentTuning* dropped;
        int index;
        Strings rack;
        bool written;
    } cases[] {
        { &a, 2, rackOf ({ &b, &a, &c }), true },
        { &a, 3, rackOf ({ &b, &c, &a }), true },
        { &c, 0, rackOf ({ &c, &a, &b }), true },
        { &b, 1, rackOf ({ &a, &b, &c }), false },
        { &b, 2, rackOf ({ &a, &b, &c }), false },
        { &a, -1, rackOf ({ &a, &b, &c }), false },
        { &c, INT_MAX, rackOf ({ &a, &b, &c }), false },
        { &a, INT_MAX, rackOf ({ &b, &c, &a }), true },
        { &d, 99, rackOf ({ &a, &b, &c, &d }), true },
        { &d, -4, rackOf ({ &d, &a, &b, &c }), true },
        { &d, INT_MIN, rackOf ({ &d, &a, &b, &c }), true },
        { &d, 1, rackOf ({ &a, &d, &b, &c }), true },
    };

    for (const auto& row : cases)
    {
        SCOPED_TRACE (row.dropped->id() + " at " + std::to_string (row.index));
        // Each row gets its own store so rows cannot affect each other.
        MemoryKeyValueStore settings;
        settings.setStringArray (KeySelection::rackKey, rackOf ({ &a, &b, &c }));
        KeySelection selection (settings);
        RecordingListener listener;
        selection.addListener (&listener);
        const auto writes = settings.writeCount();

        selection.rackDrop (*row.dropped, row.index);

        EXPECT_EQ (idsOf (selection.rack()), row.rack);
        // A drop that leaves the rack as it was neither writes nor notifies; one that changes it
        // writes and notifies exactly once.
        EXPECT_EQ (settings.writeCount() > writes, row.written);
        EXPECT_EQ (listener.heard.size(), row.written ? 1u : 0u);
        if (row.written)
        {
            // The stored rack must match the in-memory one entry for entry.
            EXPECT_EQ (settings.getStringArray (KeySelection::rackKey, {}), row.rack);
        }
    }
}

TEST_F (KeySelectionRackTest, MovingKeepsTheRacksOwnEntry)
{
    KeySelection selection (store);
    // The lookalike shares A's id but not its vibe.
    auto lookalike = a;
    lookalike.vibe = "another description";

    selection.rackDrop (lookalike, 3);

    // Matching is by id, so the rack's own A moves to the end rather than the dropped copy taking
    // its place.
    EXPECT_EQ (selection.rack().back(), a);
}

TEST_F (KeySelectionRackTest, RemoveTakesTheEntryButKeepsTheCurrentTuning)
{
    KeySelection selection (store);
    selection.rackRemove (a);

    EXPECT_EQ (idsOf (selection.rack()), rackOf ({ &b, &c }));
    EXPECT_EQ (storedRack(), rackOf ({ &b, &c }));
    // Taking a tuning out of the rack does not deselect it.
    EXPECT_EQ (selection.tuning(), a);

    const auto writes = store.writeCount();
    // D is not in the rack, so nothing changes and nothing is written.
    selection.rackRemove (d);
    EXPECT_EQ (store.writeCount(), writes);
}

TEST_F (KeySelectionRackTest, RemoveNeverEmptiesTheRack)
{
    store.setStringArray (KeySelection::rackKey, { a.id() });
    KeySelection selection (store);
    const auto writes = store.writeCount();

    selection.rackRemove (a);

    // Removing the only entry is refused, and nothing is written.
    EXPECT_EQ (idsOf (selection.rack()), rackOf ({ &a }));
    EXPECT_EQ (store.writeCount(), writes);
}

TEST_F (KeySelectionRackTest, StepWrapsAroundAndPersistsNothing)
{
    KeySelection selection (store);
    selection.setTuning (b);
    const auto writes = store.writeCount();

    // Stepping from B: +1 gives C, +1 wraps to A, -1 wraps back to C.
    selection.stepRack (+1);
    EXPECT_EQ (selection.tuning(), c);
    selection.stepRack (+1);
    EXPECT_EQ (selection.tuning(), a);
    selection.stepRack (-1);
    EXPECT_EQ (selection.tuning(), c);
    // Stepping changes only the current tuning, which is not stored.
    EXPECT_EQ (store.writeCount(), writes);
}

TEST_F (KeySelectionRackTest, StepFromOutsideTheRackGoesToAnEnd)
{
    // D is outside the rack: stepping back picks the last entry, stepping forward the first.
    for (const auto& [step, expected] : { std::pair { -1, &c }, std::pair { +1, &a } })
    {
        SCOPED_TRACE (step);
        KeySelection selection (store);
        selection.setTuning (d);
        selection.stepRack (step);
        EXPECT_EQ (selection.tuning(), *expected);
    }
}

TEST_F (KeySelectionRackTest, StepRemembersTheTuningForItsInstrument)
{
    store.setStringArray (KeySelection::rackKey, { a.id(), d.id(), InstrumentTuning::bass()[2].id() });
    KeySelection selection (store);
    // Starting at standard guitar (A, rack index 0), two steps forward land on the five-string
    // bass.
    selection.stepRack (+1);
    selection.stepRack (+1);
    selection.selectInstrument (InstrumentKind::guitar);
    selection.selectInstrument (InstrumentKind::bass);

    // Switching to guitar and back to bass returns the tuning reached by stepping, so a step also
    // updates the tuning remembered for its instrument.
    EXPECT_EQ (selection.tuning(), InstrumentTuning::bass()[2]);
}

//==============================================================================
TEST_F (KeySelectionTest, SelectInstrumentReturnsToTheLastTuningUsedThisSession)
{
    {
        KeySelection selection (store);
        selection.selectInstrument (InstrumentKind::bass);
        // An instrument not yet used this session opens on its first factory tuning.
        EXPECT_EQ (selection.tuning(), InstrumentTuning::bass()[0]);

        selection.setTuning (InstrumentTuning::bass()[1]);
        selection.selectInstrument (InstrumentKind::guitar);
        EXPECT_EQ (selection.tuning(), InstrumentTuning::standard());
        selection.selectInstrument (InstrumentKind::oud);
        EXPECT_EQ (selection.tuning(), InstrumentTuning::oud()[0]);
        selection.selectInstrument (InstrumentKind::bass);
        // Bass comes back to Drop D, which was set before switching away.
        EXPECT_EQ (selection.tuning(), InstrumentTuning::bass()[1]);
    }

    KeySelection relaunched (store);
    relaunched.selectInstrument (InstrumentKind::bass);
    // The per-instrument memory is not stored, so a new KeySelection on the same store starts bass
    // over at its first tuning.
    EXPECT_EQ (relaunched.tuning(), InstrumentTuning::bass()[0]);
}

TEST_F (KeySelectionTest, SelectingTheCurrentInstrumentKeepsItsTuning)
{
    KeySelection selection (store);
    selection.setTuning (InstrumentTuning::guitar()[4]);
    // Selecting the instrument already current leaves its tuning alone instead of resetting it to
    // the first factory one.
    selection.selectInstrument (InstrumentKind::guitar);
    EXPECT_EQ (selection.tuning(), InstrumentTuning::guitar()[4]);
}

//==============================================================================
TEST_F (KeySelectionTest, SaveCustomNumbersClashingNames)
{
    KeySelection selection (store);
    const auto guitar = InstrumentKind::guitar;

    const struct
    {
        InstrumentTuning tuning;
        const char* saved;
    } cases[] {
        { customTuning ("STANDARD", guitar, { 40, 45 }), "STANDARD"
                                                         " 2" },
        { customTuning ("STANDARD", guitar, { 41 }), "STANDARD 3" },
        { customTuning ("standard 2", guitar, { 42 }), "standard 2 2" },
        { customTuning ("dadgad", guitar, { 43 }), "dadgad 2" },
        { customTuning ("DADGAD", InstrumentKind::bass, { 28 }), "DADGAD" },
        { customTuning ("MY TUNING", guitar, { 44 }), "MY TUNING" },
        { customTuning ("MY TUNING", guitar, { 45 }), "MY TUNING 2" },
        { customTuning ("MY TUNING", guitar, { 46 }), "MY TUNING 3" },
        { customTuning ("F\u266F", InstrumentKind::oud, { 47 }), "F\u266F" },
        { customTuning ("F\u266F", InstrumentKind::oud, { 48 }), "F\u266F 2" },
    };

    // Names clash case-insensitively with factory and custom names of the same instrument, and a
    // clash is numbered from 2 upward until free: "STANDARD" becomes "STANDARD 2", the next
    // "STANDARD 3", and "standard 2" meets "STANDARD 2" and becomes "standard 2 2". "DADGAD" on
    // bass clashes with nothing, since that name belongs to guitar.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.tuning.name);
        selection.saveCustom (c.tuning);

        // Saving sets the vibe to "Strung by hand.", marks the tuning custom, keeps its strings
        // and makes it current.
        const InstrumentTuning expected { c.saved, c.tuning.instrument, "Strung by hand.", c.tuning.strings, true };
        EXPECT_EQ (selection.customTunings().back(), expected);
        EXPECT_EQ (selection.tuning(), expected);
        // After each save the stored list must decode to the in-memory one.
        EXPECT_EQ (storedCustomTunings(), selection.customTunings());
    }

    // Saving alone does not add to the rack.
    EXPECT_EQ (selection.rack(), KeySelection::factoryRack());
}

TEST_F (KeySelectionTest, SaveCustomReplacesInPlace)
{
    KeySelection selection (store);
    selection.saveCustom (customTuning ("FIRST", InstrumentKind::guitar, { 40 }));
    selection.saveCustom (customTuning ("STANDARD", InstrumentKind::guitar, { 38, 45 }));
    selection.saveCustom (customTuning ("LAST", InstrumentKind::guitar, { 40 }));
    // The rack becomes [Piano, STANDARD 2, Guitar Standard, Bass Standard].
    selection.rackDrop (*selection.tuning ("Guitar STANDARD 2"), 1);

    // Saved unchanged over itself: no clash with its own name, same places.
    selection.saveCustom (*selection.tuning ("Guitar STANDARD 2"), "Guitar STANDARD 2");
    EXPECT_EQ (idsOf (selection.customTunings()), (Strings { "Guitar FIRST", "Guitar STANDARD 2", "Guitar LAST" }));
    EXPECT_EQ (selection.rack()[1].id(), "Guitar STANDARD 2");

    // Edited and renamed: the record replaces the old one in the list and in the rack.
    selection.saveCustom (customTuning ("DEEP", InstrumentKind::guitar, { 36, 45 }), "Guitar STANDARD 2");
    const InstrumentTuning deep { "DEEP", InstrumentKind::guitar, "Strung by hand.", { TunedString (36), TunedString (45) }, true };
    EXPECT_EQ (selection.customTunings()[1], deep);
    EXPECT_EQ (selection.rack()[1], deep);
    EXPECT_EQ (selection.tuning(), deep);
    // The rack is stored by id, so the renamed entry is written as "Guitar DEEP" in the old slot.
    EXPECT_EQ (storedRack(), (Strings { "Piano 88 Keys", "Guitar DEEP", "Guitar Standard", "Bass Standard" }));
    EXPECT_EQ (storedCustomTunings(), selection.customTunings());

    // A replaced id that no longer exists saves a new tuning.
    selection.saveCustom (customTuning ("GONE", InstrumentKind::guitar, { 40 }), "Guitar NOT THERE");
    // The new tuning is appended, making four custom tunings.
    EXPECT_EQ (selection.customTunings().size(), 4u);
}

TEST_F (KeySelectionTest, CustomTuningsAndRackSurviveARelaunch)
{
    {
        KeySelection selection (store);
        selection.saveCustom (customTuning ("MY OUD", InstrumentKind::oud, { 38, 43, 45 }));
        // saveCustom made the new tuning current, so tuning() here is the saved one.
        selection.rackDrop (selection.tuning(), 0);
    }

    const KeySelection relaunched (store);
    EXPECT_EQ (idsOf (relaunched.rack()), (Strings { "Oud MY OUD", "Piano 88 Keys", "Guitar Standard", "Bass Standard" }));
    ASSERT_EQ (relaunched.customTunings().size(), 1u);
    // The rack entry resolves to the stored custom record with all its fields.
    EXPECT_EQ (relaunched.rack()[0], relaunched.customTunings()[0]);
    // The current tuning is not stored, so a relaunch starts on standard guitar.
    EXPECT_EQ (relaunched.tuning(), InstrumentTuning::standard());
}

TEST_F (KeySelectionTest, ANameThatCannotBeWrittenLeavesTheStoredListAlone)
{
    KeySelection selection (store);
    selection.saveCustom (customTuning ("KEPT", InstrumentKind::guitar, { 40 }));
    const auto before = storedCustomText();

    // The byte 0xFF never occurs in valid UTF-8, so the list cannot be written as JSON.
    selection.saveCustom (customTuning ("BAD \xFF", InstrumentKind::guitar, { 40 }));

    EXPECT_EQ (storedCustomText(), before);
    // The in-memory list still takes the tuning; only the stored text stays as it was.
    EXPECT_EQ (selection.customTunings().size(), 2u);
}

//==============================================================================
TEST_F (KeySelectionTest, DeletingTheCurrentCustomTuningSelectsTheFirstFactoryTuning)
{
    KeySelection selection (store);
    selection.saveCustom (customTuning ("MINE", InstrumentKind::oud, { 38, 43 }));
    const auto mine = selection.tuning();
    // Index 3 appends to the three-entry factory rack.
    selection.rackDrop (mine, 3);

    selection.deleteCustom (mine);

    // With the current tuning gone, the selection falls back to the first factory tuning of the
    // same instrument, oud()[0].
    EXPECT_EQ (selection.tuning(), InstrumentTuning::oud()[0]);
    EXPECT_TRUE (selection.customTunings().empty());
    EXPECT_EQ (selection.rack(), KeySelection::factoryRack());
    // The emptied list is still written, as "[]", and the rack loses the deleted id.
    EXPECT_EQ (storedCustomText(), "[]");
    EXPECT_EQ (storedRack(), idsOf (KeySelection::factoryRack()));
}

TEST_F (KeySelectionTest, DeletingTheOnlyRackEntryRestoresTheFactoryRack)
{
    KeySelection selection (store);
    selection.saveCustom (customTuning ("ONLY", InstrumentKind::bass, { 28 }));
    const auto only = selection.tuning();
    selection.rackDrop (only, 0);
    // Entries can be removed while one is left, so this leaves only the custom tuning.
    for (const auto& t : KeySelection::factoryRack())
        selection.rackRemove (t);
    ASSERT_EQ (idsOf (selection.rack()), (Strings { "Bass ONLY" }));

    selection.setTuning (InstrumentTuning::standard());
    selection.deleteCustom (only);

    // Deleting the last rack entry would empty the rack, so the factory rack comes back.
    EXPECT_EQ (selection.rack(), KeySelection::factoryRack());
    // The current tuning was not the deleted one, so it stays.
    EXPECT_EQ (selection.tuning(), InstrumentTuning::standard());

    // Nor is it remembered as the bass's last tuning.
    selection.selectInstrument (InstrumentKind::bass);
    EXPECT_EQ (selection.tuning(), InstrumentTuning::bass()[0]);
}

TEST_F (KeySelectionTest, DeletingAnUnknownTuningChangesNothingButStillSaves)
{
    KeySelection selection (store);
    RecordingListener listener;
    selection.addListener (&listener);

    selection.deleteCustom (customTuning ("NOBODY", InstrumentKind::guitar, {}));

    // Nothing changed, so listeners hear nothing.
    EXPECT_TRUE (listener.heard.empty());
    // Yet the custom list and the rack are both written, one write each, on a store that had none.
    EXPECT_EQ (store.writeCount(), 2);
    EXPECT_EQ (storedRack(), idsOf (KeySelection::factoryRack()));
}

//==============================================================================
TEST_F (KeySelectionTest, ListenersHearOnlyRealChanges)
{
    KeySelection selection (store);
    RecordingListener listener;
    selection.addListener (&listener);
    // Added twice, it is still told once per change, as the count of three below shows.
    selection.addListener (&listener);

    // Assigning the values already held, and stepping a rack whose only entry is current.
    selection.rackRemove (InstrumentTuning::piano());
    selection.rackRemove (InstrumentTuning::bass()[0]);
    listener.heard.clear();
    selection.setRoot (0);
    selection.setCapo (0);
    selection.setScaleType (ScaleType::all().front());
    selection.setTuning (InstrumentTuning::standard());
    selection.selectInstrument (InstrumentKind::guitar);
    selection.stepRack (+1);
    // The rack now holds only Guitar Standard, the current tuning: stepping stays put and dropping
    // it at 1 leaves it in place.
    selection.rackDrop (InstrumentTuning::standard(), 1);
    EXPECT_TRUE (listener.heard.empty());

    selection.setRoot (7);
    selection.setScaleType (std::nullopt);
    selection.setCapo (3);
    ASSERT_EQ (listener.heard.size(), 3u);
    // Each notification flags only what changed: root alone, then scale alone, then capo alone.
    EXPECT_TRUE (listener.heard[0].root && ! listener.heard[0].scaleType && ! listener.heard[0].tuning);
    EXPECT_TRUE (listener.heard[1].scaleType && ! listener.heard[1].root);
    EXPECT_TRUE (listener.heard[2].capo && ! listener.heard[2].rack);
    listener.heard.clear();

    selection.saveCustom (customTuning ("NEW", InstrumentKind::guitar, { 40 }));
    ASSERT_EQ (listener.heard.size(), 1u);
    // A save changes the custom list and the current tuning but not the rack.
    EXPECT_TRUE (listener.heard[0].customTunings && listener.heard[0].tuning && ! listener.heard[0].rack);

    selection.removeListener (&listener);
    selection.setRoot (8);
    // After removal setRoot reaches nobody; the count stays at the one from the save.
    EXPECT_EQ (listener.heard.size(), 1u);
}

TEST_F (KeySelectionTest, AListenerMayRemoveAnotherWhileBeingTold)
{
    struct Remover : KeySelection::Listener
    {
        void keySelectionChanged (KeySelection& selection, const KeySelection::Changes&) override
        {
            // During its first notification it removes the other listener before that one is told,
            // then itself.
            selection.removeListener (other);
            selection.removeListener (this);
            ++calls;
        }
        KeySelection::Listener* other = nullptr;
        int calls = 0;
    };

    KeySelection selection (store);
    Remover remover;
    RecordingListener removed;
    remover.other = &removed;
    selection.addListener (&remover);
    selection.addListener (&removed);

    selection.setRoot (2);
    selection.setRoot (3);

    // The second setRoot finds no listeners left, so the remover ran once.
    EXPECT_EQ (remover.calls, 1);
    // The removed listener, added after the remover, is never told, not even of the change during
    // which it was removed.
    EXPECT_TRUE (removed.heard.empty());
}

} // namespace n5
