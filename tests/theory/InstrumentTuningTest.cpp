/*
 * Checks the factory tuning tables: ids join instrument and name, rack labels uppercase both
 * around a middle dot with the piano as plain "PIANO", equality covers every field while the id
 * ignores most, and each factory string carries the label its MIDI number gives it.
 */
#include "theory/InstrumentTuning.h"

#include "tests/theory/TestTunings.h"

#include <gtest/gtest.h>

namespace n5
{

TEST (InstrumentTuning, IdsAndRackLabels)
{
    const struct
    {
        const InstrumentTuning& tuning;
        const char* id;
        const char* rackLabel;
    } cases[] {
        { InstrumentTuning::standard(), "Guitar Standard", "GUITAR \u00B7 STANDARD" },
        { InstrumentTuning::guitar()[1], "Guitar Drop D", "GUITAR \u00B7 DROP D" },
        { InstrumentTuning::guitar()[2], "Guitar DADGAD", "GUITAR \u00B7 DADGAD" },
        { InstrumentTuning::bass()[1], "Bass Drop D", "BASS \u00B7 DROP D" },
        { InstrumentTuning::bass()[2], "Bass 5-String", "BASS \u00B7 5-STRING" },
        { InstrumentTuning::oud()[2], "Oud Old Arabic", "OUD \u00B7 OLD ARABIC" },
        { InstrumentTuning::piano(), "Piano 88 Keys", "PIANO" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        EXPECT_EQ (c.tuning.id(), c.id);
        EXPECT_EQ (c.tuning.rackLabel(), c.rackLabel);
    }

    // The piano's rack label does not use its name, so renaming it still shows "PIANO".
    auto renamedPiano = InstrumentTuning::piano();
    renamedPiano.name = "Upright";
    EXPECT_EQ (renamedPiano.rackLabel(), "PIANO");
}

TEST (InstrumentTuning, EqualityComparesEveryFieldWhileTheIdIgnoresMost)
{
    const auto& base = InstrumentTuning::bass()[1];
    auto otherVibe = base;
    otherVibe.vibe = "Strung by hand.";
    auto custom = base;
    custom.isCustom = true;
    auto relabelled = base;
    relabelled.strings[0].label = "D";

    // The vibe, the custom flag and a string's label each break equality yet leave the id as it
    // was, so a lookup by id can find a tuning that compares unequal.
    for (const auto* variant : { &otherVibe, &custom, &relabelled })
    {
        EXPECT_NE (*variant, base);
        EXPECT_EQ (variant->id(), base.id());
    }
    EXPECT_EQ (InstrumentTuning (base), base);
}

TEST (InstrumentTuning, FactoryTablesAsListed)
{
    EXPECT_EQ (InstrumentTuning::guitar().size(), 5u);
    EXPECT_EQ (InstrumentTuning::bass().size(), 3u);
    EXPECT_EQ (InstrumentTuning::oud().size(), 3u);
    // standard() is the first guitar entry itself, not a copy, so their addresses match.
    EXPECT_EQ (&InstrumentTuning::standard(), &InstrumentTuning::guitar().front());
    EXPECT_TRUE (InstrumentTuning::piano().strings.empty());
    // The five-string bass reaches down to MIDI 23 on its lowest string.
    EXPECT_EQ (InstrumentTuning::bass()[2].strings.front().midi, 23);
    EXPECT_EQ (InstrumentTuning::oud()[1].strings[1].label, "F\u266F2");

    for (const auto& tuning : testkit::everyFactoryTuning())
    {
        SCOPED_TRACE (tuning.id());
        EXPECT_FALSE (tuning.isCustom);
        // A factory string equal to one built from its MIDI number alone means its label is the
        // default one for that note.
        for (const auto& s : tuning.strings)
            EXPECT_EQ (s, TunedString (s.midi));
    }
}

TEST (InstrumentTuning, DescriptionsUseTheLongDashAndThePlainApostrophe)
{
    // The texts use the em dash and the ASCII apostrophe; a typographic quote would fail the
    // comparison.
    EXPECT_EQ (InstrumentTuning::standard().vibe, "The baseline \u2014 chord fingerings on the KEY page assume this.");
    EXPECT_EQ (InstrumentTuning::guitar()[3].vibe, "Strummed open it's already a D chord. Slide and hypnotic vamps.");
    EXPECT_EQ (InstrumentTuning::piano().vibe, "Twelve notes, no arguments.");
}

} // namespace n5
