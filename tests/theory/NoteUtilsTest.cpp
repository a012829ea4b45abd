/*
 * Tests conversion between frequency and note with A4 at 440 Hz as MIDI 69 and twelve equal steps
 * per octave: the nearest note's name, octave, pitch class, nominal frequency and cents offset,
 * the refusal of frequencies that are not positive and finite, and MIDI numbers far outside 0 to
 * 127.
 */
#include "theory/NoteUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace n5
{

TEST (NoteUtils, NamesUseTheSharpSignOnly)
{
    EXPECT_EQ (NoteUtils::names[1], "C\u266F");
    EXPECT_EQ (NoteUtils::names[10], "A\u266F");
    EXPECT_EQ (NoteUtils::names[11], "B");
}

TEST (NoteUtils, NearestNoteAndCents)
{
    struct Case
    {
        double frequency;
        const char* name;
        int octave;
        int pitchClass;
        double nominal;
        double cents;
    };

    // Cents are 1200·log2(frequency / nominal): 445 Hz over A4 gives about 19.562 and 435 Hz about
    // −19.786, so equal steps in Hz are not equal in cents.
    const Case cases[] {
        { 440.0, "A", 4, 9, 440.0, 0.0 },
        { 445.0, "A", 4, 9, 440.0, 19.562 },
        { 435.0, "A", 4, 9, 440.0, -19.786 },
        { 82.41, "E", 2, 4, 82.4069, 0.065 },
        { 1200.0, "D", 6, 2, 1174.659, 36.951 },
        { 55.0, "A", 1, 9, 55.0, 0.0 },
        // Exactly half-way between A4 and A♯4: the upper note, 50 cents flat.
        { 440.0 * std::exp2 (0.5 / 12.0), "A\u266F", 4, 10, 466.1638, -50.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.frequency);
        const auto note = NoteUtils::note (c.frequency);
        ASSERT_TRUE (note.has_value());
        EXPECT_EQ (note->name, c.name);
        EXPECT_EQ (note->octave, c.octave);
        EXPECT_EQ (note->pitchClass, c.pitchClass);
        EXPECT_NEAR (note->frequency, c.nominal, 1e-3);
        EXPECT_NEAR (note->cents, c.cents, 1e-3);
        // Stepping from the nominal frequency by the cents must give back the input, to one part
        // in a billion.
        EXPECT_NEAR (note->frequency * std::exp2 (note->cents / 1200.0), c.frequency, 1e-9 * c.frequency);
    }
}

TEST (NoteUtils, NoNoteWithoutAPositiveFiniteFrequency)
{
    using limits = std::numeric_limits<double>;
    const double inputs[] { 0.0, -0.0, -5.0, limits::quiet_NaN(), limits::infinity(), -limits::infinity() };

    for (const auto f : inputs)
    {
        SCOPED_TRACE (f);
        EXPECT_FALSE (NoteUtils::note (f).has_value());
    }
}

TEST (NoteUtils, MidiOfTheNoteMatchesItsNameAtTheExtremes)
{
    // Below MIDI 0 the octave still rounds down, so the live note's MIDI number stays right.
    const int midis[] { 69, 40, 12, 0, -1, -13, 127, 200 };

    for (const auto midi : midis)
    {
        SCOPED_TRACE (midi);
        const auto note = NoteUtils::note (440.0 * std::exp2 ((midi - 69) / 12.0));
        ASSERT_TRUE (note.has_value());
        EXPECT_EQ (note->midi(), midi);
        EXPECT_NEAR (note->cents, 0.0, 1e-6);
    }

    // Finite extremes still name a note: the largest double is near 2^1024, so 69 + 12·(1024 −
    // log2 440) ≈ 12251.6 rounds to 12252; the smallest denormal, 2^−1074, gives about −12924.4,
    // so −12924.
    EXPECT_EQ (NoteUtils::note (std::numeric_limits<double>::max())->midi(), 12252);
    EXPECT_EQ (NoteUtils::note (std::numeric_limits<double>::denorm_min())->midi(), -12924);
}

TEST (NoteUtils, FrequencyOfAMidiNumber)
{
    const struct
    {
        double midi, hz;
    } cases[] { { 69, 440.0 }, { 57, 220.0 }, { 81, 880.0 }, { 60, 261.6255653 }, { 40, 82.4068892 }, { 0, 8.1757989 }, { 127, 12543.8539514 }, { 69.5, 452.8929841 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.midi);
        EXPECT_NEAR (NoteUtils::frequency (c.midi), c.hz, 1e-6);
        // 69.5 lies exactly half-way, so std::round gives 70, agreeing with a half-way frequency
        // naming the upper note.
        EXPECT_EQ (NoteUtils::note (NoteUtils::frequency (c.midi))->midi(), static_cast<int> (std::round (c.midi)));
    }
}

} // namespace n5
