/*
 * Checks TonePlayer::makeBuffer and TonePlayer::frequencyOf. For makeBuffer it checks the buffer's
 * length, its zero start, its fade and its peak at several rates, and the pitch that PitchDetector
 * measures in it. For frequencyOf it checks equal-tempered values for MIDI notes. Out-of-range
 * notes must give an empty optional, and bad frequencies, durations or rates must make makeBuffer
 * return nullptr.
 */
#include "audio/TonePlayer.h"

#include "analysis/PitchDetector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <span>

namespace n5
{

TEST (TonePlayer, TheToneLastsOnePointOneSecondsRisesFromZeroAndFadesOut)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        const auto tone = TonePlayer::makeBuffer (440.0, TonePlayer::toneSeconds, rate);
        ASSERT_NE (tone, nullptr);

        const auto& s = tone->samples;
        EXPECT_EQ (tone->sampleRate, rate);
        // The length is floor(seconds × rate): 1.1 × 48000 gives 52800, and 1.1 × 96000 gives
        // 105600.
        EXPECT_EQ (s.size(), static_cast<std::size_t> (std::floor (1.1 * rate)));
        EXPECT_EQ (s.front(), 0.0f);
        EXPECT_LT (std::abs (s.back()), 1.0e-5f);

        const auto peak = std::abs (*std::max_element (s.begin(), s.end(), [] (float a, float b) { return std::abs (a) < std::abs (b); }));
        // The peak must stay between 0.3 and 0.405 at every rate tested.
        EXPECT_GT (peak, 0.3f);
        EXPECT_LT (peak, 0.405f);
    }

    // The classic 44.1 kHz length.
    EXPECT_EQ (TonePlayer::makeBuffer (440.0, 1.1, 44100.0)->samples.size(), 48510u);
}

TEST (TonePlayer, MidiSixtyNineSoundsAt440HzAtTheRateItWasRenderedFor)
{
    for (double rate : { 44100.0, 48000.0 })
    {
        SCOPED_TRACE (rate);
        const auto tone = TonePlayer::makeBuffer (*TonePlayer::frequencyOf (69), TonePlayer::toneSeconds, rate);
        ASSERT_NE (tone, nullptr);

        // A window from the middle of the tone, past the attack.
        PitchDetector detector (0.15f, 0.35f, rate, 55.0, 1200.0);
        // The window starts 0.3 s in (13230 samples at 44.1 kHz, 14400 at 48 kHz) and is 2048
        // samples long, well inside the 1.1 s tone.
        const auto window = std::span<const float> (tone->samples).subspan (static_cast<std::size_t> (0.3 * rate), 2048);
        const auto measured = detector.frequency (window);

        ASSERT_TRUE (measured.has_value());
        EXPECT_NEAR (*measured, 440.0, 0.5);
    }
}

TEST (TonePlayer, NoteFrequencies)
{
    const struct
    {
        int midi;
        double hz;
    } notes[] { { 69, 440.0 }, { 60, 261.6256 }, { 40, 82.4069 }, { 81, 880.0 } };

    for (const auto& n : notes)
    {
        SCOPED_TRACE (n.midi);
        ASSERT_TRUE (TonePlayer::frequencyOf (n.midi).has_value());
        EXPECT_NEAR (*TonePlayer::frequencyOf (n.midi), n.hz, 1.0e-3);
    }
}

TEST (TonePlayer, WildNotesAndBadArgumentsNeverReachTheRenderer)
{
    // Far out of range: infinite or zero frequencies would put NaN or nothing into the output.
    for (int midi : { INT_MAX, INT_MIN, 20000, -20000 })
    {
        SCOPED_TRACE (midi);
        EXPECT_FALSE (TonePlayer::frequencyOf (midi).has_value());
    }

    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        double frequency, duration, rate;
    } bad[] { { inf, 1.1, 48000 }, { nan, 1.1, 48000 }, { -440, 1.1, 48000 }, { 440, nan, 48000 }, { 440, 1.1, 0 }, { 440, 1.0e-6, 48000 } };

    for (const auto& b : bad)
    {
        SCOPED_TRACE (testing::Message() << b.frequency << " Hz, " << b.duration << " s, " << b.rate << " Hz");
        EXPECT_EQ (TonePlayer::makeBuffer (b.frequency, b.duration, b.rate), nullptr);
    }

    // The highest note that still renders gives finite samples.
    const auto high = TonePlayer::makeBuffer (*TonePlayer::frequencyOf (1000), 0.01, 48000.0);
    ASSERT_NE (high, nullptr);
    EXPECT_TRUE (std::all_of (high->samples.begin(), high->samples.end(), [] (float v) { return std::isfinite (v); }));
}

} // namespace n5
