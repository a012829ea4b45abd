/*
 * Checks CaptureFilter through its static factorFor and its process call, which hands output to a
 * callback in chunks. factorFor is checked against a table of rates. process is checked at 48 kHz
 * for an exact pass-through with non-finite samples zeroed and chunks no larger than chunkSize. At
 * high rates it is checked for unit gain on in-band tones, near-zero output for tones above the
 * band, and an output length equal to the input length over the factor.
 */
#include "analysis/CaptureFilter.h"

#include "tests/analysis/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace n5
{

namespace
{
// Feeds the whole input in one call and joins every chunk in order. When largestChunk is given,
// the caller starts it at zero and it ends as the biggest chunk seen.
std::vector<float> run (CaptureFilter& filter, const std::vector<float>& in, double rate, int* largestChunk = nullptr)
{
    std::vector<float> out;
    filter.process (in.data(), static_cast<int> (in.size()), rate, [&] (const float* s, int n) {
        out.insert (out.end(), s, s + n);
        if (largestChunk != nullptr)
            *largestChunk = std::max (*largestChunk, n);
    });
    return out;
}

double rms (const std::vector<float>& v, std::size_t from)
{
    double sum = 0.0;
    for (std::size_t i = from; i < v.size(); ++i)
        sum += double (v[i]) * v[i];
    // Root mean square of v[from] onward; callers keep from below v.size(), since the divisor is
    // the count of those samples.
    return std::sqrt (sum / double (v.size() - from));
}
} // namespace

TEST (CaptureFilter, DecimatesOnlyAbove96kHz)
{
    struct Case
    {
        double rate;
        int factor;
    };

    // The expected factors are rate / 96000 rounded up: 96000 stays at 1 while 96000.5 needs 2,
    // and 176400 gives 1.8375, also 2. Zero, negative and NaN rates fall back to 1, and huge or
    // infinite ones stop at maxFactor.
    const Case cases[] {
        { 44100.0, 1 },
        { 48000.0, 1 },
        { 96000.0, 1 },
        { 96000.5, 2 },
        { 176400.0, 2 },
        { 192000.0, 2 },
        { 288000.0, 3 },
        { 384000.0, 4 },
        { 0.0, 1 },
        { -48000.0, 1 },
        { std::nan (""), 1 },
        { 1e9, CaptureFilter::maxFactor },
        { std::numeric_limits<double>::infinity(), CaptureFilter::maxFactor },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        EXPECT_EQ (CaptureFilter::factorFor (c.rate), c.factor);
    }
}

TEST (CaptureFilter, PassesSamplesInOrderWithNonFiniteOnesZeroed)
{
    CaptureFilter filter;
    auto in = testkit::sine (440.0, 48000.0, 5000);
    in[7] = std::numeric_limits<float>::quiet_NaN();
    in[600] = std::numeric_limits<float>::infinity();
    in[4999] = -std::numeric_limits<float>::infinity();

    int largestChunk = 0;
    const auto out = run (filter, in, 48000.0, &largestChunk);

    auto expected = in;
    expected[7] = expected[600] = expected[4999] = 0.0f;
    // Exact equality: at 48 kHz the factor is 1, so every finite sample must come out unchanged.
    EXPECT_EQ (out, expected);
    EXPECT_LE (largestChunk, CaptureFilter::chunkSize);
}

TEST (CaptureFilter, KeepsTheBandAndStopsWhatWouldFoldIntoIt)
{
    struct Case
    {
        double rate;
        double hz;
        double gain; // output RMS over input RMS
        double tolerance;
    };

    const Case cases[] {
        { 192000.0, 1000.0, 1.0, 0.01 },
        { 192000.0, 15000.0, 1.0, 0.01 },
        { 192000.0, 90000.0, 0.0, 0.001 }, // would fold to 6 kHz
        { 176400.0, 80000.0, 0.0, 0.001 }, // would fold to 8.2 kHz
        { 384000.0, 2000.0, 1.0, 0.01 },
        { 384000.0, 180000.0, 0.0, 0.001 }, // would fold to 12 kHz
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.rate) + " Hz rate, tone " + std::to_string (c.hz));
        CaptureFilter filter;
        const int factor = CaptureFilter::factorFor (c.rate);
        const auto in = testkit::sine (c.hz, c.rate, 48000);
        const auto out = run (filter, in, c.rate);

        // For example, 48000 samples at 192 kHz with factor 2 must give exactly 24000.
        ASSERT_EQ (out.size(), in.size() / static_cast<std::size_t> (factor));
        // The first 200 output samples are left out, so only the steady state counts against the
        // tolerance.
        EXPECT_NEAR (rms (out, 200) / rms (in, 0), c.gain, c.tolerance);
    }
}

} // namespace n5
