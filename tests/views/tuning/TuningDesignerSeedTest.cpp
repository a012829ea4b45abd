/*
 * Tests the tuning designer's model without any components. It covers cleanName trimming,
 * frequencyText formatting, and TuningDesignerSeed's fresh and editing seeds with their bounded
 * string steppers. It also covers saveSeed and deleteCustomTuning against a KeySelection backed by
 * an in-memory store. A seed holds the instrument kind, typed name, string MIDI notes and an
 * optional id of the tuning being edited. That id is what lets a save replace a tuning rather than
 * add one.
 */
#include "views/tuning/TuningDesignerSeed.h"
#include "services/Text.h"

#include <gtest/gtest.h>

namespace n5
{
namespace
{

TEST (TuningDesignerSeed, CleanNameTrimsBlanksAndTabsThenUpperCases)
{
    const struct
    {
        const char* typed;
        const char* clean;
    } cases[] {
        { "  drop c\t", "DROP C" },
        { "   ", "" },
        { "\t \t", "" },
        { "", "" },
        { "\tx", "X" },
        { "open  g", "OPEN  G" },                   // inner blanks stay
        { "\nopen\n", "\nOPEN\n" },                 // line breaks are not trimmed
        { "r\xc3\xa9 mineur", "R\xc3\x89 MINEUR" }, // é upper-cases whatever the locale
        { "\xce\xb1\xce\xb2", "\xce\x91\xce\x92" }, // Greek too
        { "\xc2\xa0"
          "a",
          "\xc2\xa0"
          "A" }, // only blanks and tabs are trimmed
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        // Both sides go through fromUtf8, so multi-byte text is compared as juce::String rather
        // than as raw bytes.
        EXPECT_EQ (cleanName (fromUtf8 (c.typed)), fromUtf8 (c.clean));
    }
}

// These values follow equal temperament with MIDI 69 at 440 Hz, f = 440 * 2^((m - 69) / 12). For
// example, 45 gives 440 / 4 = 110.0, and 0 gives about 8.18, shown as 8.2. One decimal is always
// printed, even when it is zero.
TEST (TuningDesignerSeed, FrequenciesReadWithOneDecimal)
{
    const struct
    {
        int midi;
        const char* text;
    } cases[] {
        { 40, "82.4" },
        { 45, "110.0" },
        { 50, "146.8" },
        { 55, "196.0" },
        { 59, "246.9" },
        { 64, "329.6" },
        { 69, "440.0" },
        { 127, "12543.9" },
        { 0, "8.2" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.midi);
        EXPECT_EQ (frequencyText (c.midi), juce::String (c.text));
    }
}

TEST (TuningDesignerSeed, FreshAndEditingSeeds)
{
    const auto fresh = TuningDesignerSeed::fresh (InstrumentTuning::standard());
    // A fresh seed copies the template's kind and string notes but starts with a blank name and no
    // id to replace.
    EXPECT_EQ (fresh, (TuningDesignerSeed { InstrumentKind::guitar, "", { 40, 45, 50, 55, 59, 64 }, std::nullopt }));

    // The fields are name, kind, vibe, strings and isCustom.
    const InstrumentTuning mine { "MY DROP", InstrumentKind::bass, InstrumentTuning::customVibe, { TunedString (26), TunedString (33) }, true };
    // An editing seed keeps the stored name and records the tuning's id, "Bass MY DROP" here.
    EXPECT_EQ (TuningDesignerSeed::editing (mine),
               (TuningDesignerSeed { InstrumentKind::bass, "MY DROP", { 26, 33 }, std::string ("Bass MY DROP") }));
}

TEST (TuningDesignerSeed, SteppersStopAtTheMidiRange)
{
    TuningDesignerSeed seed { InstrumentKind::guitar, "", { 0, 127, 60 }, std::nullopt };

    seed.lower (0);
    seed.raise (1);
    seed.raise (2);
    seed.lower (7); // no such string
    // Lowering 0 and raising 127 leave the notes unchanged. Only string 2 moves, 60 to 61.
    EXPECT_EQ (seed.midis, (std::vector<int> { 0, 127, 61 }));

    seed.raise (0);
    seed.lower (1);
    EXPECT_EQ (seed.midis, (std::vector<int> { 1, 126, 61 }));
}

// Each case expects a new string 5 semitones above the last, capped at 127: 40 gives 45, and 124
// gives 127 rather than 129. An empty seed gets 50, and at eight strings nothing is added.
TEST (TuningDesignerSeed, AddStringGoesAFourthUpCappedAndStopsAtEight)
{
    const struct
    {
        std::vector<int> before;
        std::vector<int> after;
    } cases[] {
        { {}, { 50 } },
        { { 40 }, { 40, 45 } },
        { { 124 }, { 124, 127 } },
        { { 127 }, { 127, 127 } },
        { { 1, 2, 3, 4, 5, 6, 7 }, { 1, 2, 3, 4, 5, 6, 7, 12 } },
        { { 1, 2, 3, 4, 5, 6, 7, 8 }, { 1, 2, 3, 4, 5, 6, 7, 8 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::PrintToString (c.before));
        TuningDesignerSeed seed { InstrumentKind::guitar, "", c.before, std::nullopt };
        // canAddString holds while the seed has at most seven strings.
        EXPECT_EQ (seed.canAddString(), c.before.size() <= 7);
        seed.addString();
        EXPECT_EQ (seed.midis, c.after);
    }
}

TEST (TuningDesignerSeed, TheLastStringCannotBeRemoved)
{
    TuningDesignerSeed seed { InstrumentKind::oud, "", { 40, 45 }, std::nullopt };
    EXPECT_TRUE (seed.canRemoveString());

    seed.removeString (0);
    EXPECT_EQ (seed.midis, std::vector<int> { 45 });
    EXPECT_FALSE (seed.canRemoveString());

    seed.removeString (0);
    // The sole remaining string stays put.
    EXPECT_EQ (seed.midis, std::vector<int> { 45 });
}

//==============================================================================
class SeedSaving : public ::testing::Test
{
protected:
    MemoryKeyValueStore store;
    KeySelection selection { store };
};

TEST_F (SeedSaving, ANewStandardIsSavedAsStandard2AndSelected)
{
    auto seed = TuningDesignerSeed::fresh (InstrumentTuning::standard());
    // The blanks are trimmed, and the cleaned STANDARD gets the suffix " 2" that the test expects.
    seed.name = " standard ";

    ASSERT_TRUE (saveSeed (selection, seed));

    ASSERT_EQ (selection.customTunings().size(), 1u);
    const auto& saved = selection.customTunings().front();
    EXPECT_EQ (saved.name, "STANDARD 2");
    // saveSeed supplies this vibe, marks the tuning custom, selects it and persists the custom
    // list.
    EXPECT_EQ (saved.vibe, "Strung by hand.");
    EXPECT_TRUE (saved.isCustom);
    EXPECT_EQ (saved.strings, InstrumentTuning::standard().strings);
    EXPECT_EQ (selection.tuning(), saved);
    EXPECT_TRUE (store.contains (KeySelection::customTuningsKey));
}

TEST_F (SeedSaving, ABlankNameSavesNothing)
{
    auto seed = TuningDesignerSeed::fresh (InstrumentTuning::standard());
    seed.name = " \t ";

    // A name that cleans to empty is refused: false, no tuning, no write.
    EXPECT_FALSE (saveSeed (selection, seed));
    EXPECT_TRUE (selection.customTunings().empty());
    EXPECT_EQ (selection.tuning(), InstrumentTuning::standard());
    EXPECT_EQ (store.writeCount(), 0);
}

TEST_F (SeedSaving, EditingReplacesTheTuningInPlaceAndInTheRack)
{
    auto seed = TuningDesignerSeed::fresh (InstrumentTuning::standard());
    seed.name = "mine";
    saveSeed (selection, seed);
    // Puts the custom tuning at the rack's front, so the edit below can be seen to reach the rack
    // copy too.
    selection.rackDrop (selection.tuning(), 0);

    auto edit = TuningDesignerSeed::editing (selection.tuning());
    edit.name = "Mine";
    // String 1 goes from 40 to 39.
    edit.lower (0);
    ASSERT_TRUE (saveSeed (selection, edit));

    ASSERT_EQ (selection.customTunings().size(), 1u);
    EXPECT_EQ (selection.customTunings().front().name, "MINE"); // not MINE 2: it does not clash with itself
    EXPECT_EQ (selection.customTunings().front().strings.front().midi, 39);
    EXPECT_EQ (selection.rack().front(), selection.customTunings().front());
}

TEST_F (SeedSaving, DeleteRemovesTheTuningOnlyWhenItStillExists)
{
    auto seed = TuningDesignerSeed::fresh (InstrumentTuning::standard());
    seed.name = "gone soon";
    saveSeed (selection, seed);
    const auto writes = store.writeCount();

    // An unknown id changes nothing and writes nothing.
    deleteCustomTuning (selection, "Guitar NOT THERE");
    EXPECT_EQ (selection.customTunings().size(), 1u);
    EXPECT_EQ (store.writeCount(), writes);

    deleteCustomTuning (selection, "Guitar GONE SOON");
    EXPECT_TRUE (selection.customTunings().empty());
    // Deleting the selected tuning falls back to standard.
    EXPECT_EQ (selection.tuning(), InstrumentTuning::standard());
}

} // namespace
} // namespace n5
