/*
 * Tests PitchDetector as the engine configures it, measuring one window per frequency call. It
 * checks accuracy within half a cent on sines and harmonic tones at 44.1, 48 and 96 kHz. It checks
 * that nothing is reported outside 55 to 1200 Hz, on silence, on windows too short or empty, or at
 * rates that are not positive or are NaN. Last, it checks that a copy measures like the original.
 */
#include "analysis/PitchDetector.h"

#include "tests/analysis/Signals.h"

#include <gtest/gtest.h>

#include <optional>

namespace n5
{

namespace
{
PitchDetector engineDetector (double rate)
{
    return PitchDetector (0.15f, 0.35f, rate, 55.0, 1200.0);
}
} // namespace

TEST (PitchDetector, FindsTheFundamentalWithinHalfACent)
{
    struct Case
    {
        const char* what;
        double hz;
        double rate;
        int harmonics;
        // expected is the reading the detector must match. For a pure 440 Hz sine that is 440.02
        // rather than 440, still within the half-cent check.
        double expected;
    };

    const Case cases[] {
        { "A4 sine at 48 kHz", 440.0, 48000.0, 1, 440.02 },
        { "A4 sine at 44.1 kHz", 440.0, 44100.0, 1, 440.02 },
        { "E2 sine", 82.4069, 48000.0, 1, 82.406 },
        { "A2 with five harmonics", 110.0, 48000.0, 5, 110.0 },
        // A sine of exactly 55 Hz measures within 0.0002 Hz of it, either side, and the range
        // check then keeps or drops it; a third of a cent sharp is always in.
        { "A1, the lowest note, at 48 kHz", 55.01, 48000.0, 1, 55.01 },
        { "A1 at 44.1 kHz", 55.01, 44100.0, 1, 55.01 },
        { "near the top of the range", 1150.0, 48000.0, 1, 1150.0 },
        { "at 96 kHz", 440.0, 96000.0, 1, 440.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto detector = engineDetector (c.rate);
        const auto tone = testkit::harmonicTone (c.hz, c.rate, 2048, c.harmonics);
        const auto f = detector.frequency (tone);
        ASSERT_TRUE (f.has_value());
        EXPECT_NEAR (testkit::cents (*f, c.expected), 0.0, 0.5) << *f;
    }
}

TEST (PitchDetector, ReportsNothingOutsideTheRangeOrWithoutAPitch)
{
    struct Case
    {
        const char* what;
        std::vector<float> window;
    };

    // At 48 kHz one period of the lowest pitch is about 873 samples (48000 / 55), far longer than
    // the 64-sample window.
    const Case cases[] {
        { "E1 sine, below the range", testkit::sine (41.2, 48000.0, 2048) },
        { "54 Hz, just below the range", testkit::sine (54.0, 48000.0, 2048) },
        { "50 Hz, which once read as an in-tune A1", testkit::sine (50.0, 48000.0, 2048) },
        { "1300 Hz, above the range", testkit::sine (1300.0, 48000.0, 2048) },
        { "silence", std::vector<float> (2048, 0.0f) },
        { "a window too short for the lags", testkit::sine (440.0, 48000.0, 64) },
        { "an empty window", {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto detector = engineDetector (48000.0);
        EXPECT_EQ (detector.frequency (c.window), std::nullopt);
    }
}

TEST (PitchDetector, ReportsNothingAtRatesWithoutARange)
{
    const auto tone = testkit::sine (440.0, 48000.0, 2048);
    for (double rate : { 0.0, -48000.0, std::nan ("") })
    {
        SCOPED_TRACE (rate);
        auto detector = engineDetector (rate);
        EXPECT_EQ (detector.frequency (tone), std::nullopt);
    }
}

TEST (PitchDetector, ACopyMeasuresLikeTheOriginal)
{
    auto original = engineDetector (48000.0);
    const auto tone = testkit::sine (220.0, 48000.0, 2048);
    const auto first = original.frequency (tone);

    // The copy is taken after a measurement, and the original then measures a 1024-sample window
    // in between. Even so, both give the first result for the 2048-sample tone.
    auto copy = original;
    EXPECT_EQ (copy.frequency (tone), first);
    EXPECT_EQ (original.frequency (testkit::sine (220.0, 48000.0, 1024)).has_value(), true);
    EXPECT_EQ (original.frequency (tone), first);
}

} // namespace n5
