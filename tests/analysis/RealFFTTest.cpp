// RealFFT against a plain DFT, at the sizes the engines use and at sizes that are not powers of
// two; and its planning beside other code that plans with FFTW in the same process.

#include "analysis/RealFFT.h"

#include <fftw3.h>

#include <atomic>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace n5
{
namespace
{
// X[k] = sum of x[j] e^(-2 pi i j k / n), in double precision.
std::complex<double> plainDft (const std::vector<float>& x, int k)
{
    const auto n = static_cast<std::int64_t> (x.size());
    std::complex<double> sum;
    for (std::int64_t j = 0; j < n; ++j)
        sum += static_cast<double> (x[static_cast<std::size_t> (j)]) * std::polar (1.0, -2.0 * std::numbers::pi * static_cast<double> ((j * k) % n) / static_cast<double> (n));
    return sum;
}

std::vector<float> noise (int n)
{
    std::vector<float> x (static_cast<std::size_t> (n));
    std::uint32_t state = 12345;
    for (auto& v : x)
    {
        state = state * 1664525u + 1013904223u;
        v = static_cast<float> (state >> 8) / static_cast<float> (1u << 24) - 0.5f;
    }
    return x;
}

std::vector<float> cosine (int n, int bin)
{
    std::vector<float> x (static_cast<std::size_t> (n));
    for (int j = 0; j < n; ++j)
        x[static_cast<std::size_t> (j)] = static_cast<float> (std::cos (2.0 * std::numbers::pi * bin * j / n));
    return x;
}
} // namespace

TEST (RealFFT, ForwardIsThePlainDftAndInverseGivesNTimesTheSignal)
{
    struct Case
    {
        int size;
        std::vector<float> signal;
        std::vector<int> bins; // where the spectrum is checked; every bin when empty
    };

    std::vector<float> impulse (7, 0.0f);
    impulse[1] = 1.0f;
    const Case cases[] {
        { 2, { 0.25f, -1.0f }, {} },
        { 7, impulse, {} },
        { 100, noise (100), {} },
        { 1000, cosine (1000, 37), {} },
        { 2048, noise (2048), { 0, 1, 2, 511, 1023, 1024 } },        // the pitch detector's transform
        { 8192, cosine (8192, 300), { 0, 1, 299, 300, 301, 4096 } }, // the key engine's
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("size " + std::to_string (c.size));
        RealFFT fft (c.size);
        ASSERT_EQ (fft.size(), c.size);
        std::copy (c.signal.begin(), c.signal.end(), fft.time());
        fft.forward();

        double magnitude = 0.0;
        for (float v : c.signal)
            magnitude += std::abs (v);
        const double tolerance = 1.0e-5 * magnitude + 1.0e-6;

        std::vector<int> bins = c.bins;
        if (bins.empty())
            for (int k = 0; k <= c.size / 2; ++k)
                bins.push_back (k);

        for (int k : bins)
        {
            const auto expected = plainDft (c.signal, k);
            EXPECT_NEAR (fft.spectrum()[k].real(), expected.real(), tolerance) << "bin " << k;
            EXPECT_NEAR (fft.spectrum()[k].imag(), expected.imag(), tolerance) << "bin " << k;
        }

        fft.inverse();
        for (int j = 0; j < c.size; ++j)
            ASSERT_NEAR (fft.time()[j], static_cast<float> (c.size) * c.signal[static_cast<std::size_t> (j)], tolerance) << "sample " << j;
    }
}

TEST (RealFFT, TransformsOfOneSizeKeepTheirOwnBuffers)
{
    RealFFT a (64), b (64);
    const auto x = cosine (64, 3), y = cosine (64, 9);
    std::copy (x.begin(), x.end(), a.time());
    std::copy (y.begin(), y.end(), b.time());
    a.forward();
    b.forward();

    EXPECT_NEAR (a.spectrum()[3].real(), 32.0f, 1.0e-4f);
    EXPECT_NEAR (a.spectrum()[9].real(), 0.0f, 1.0e-4f);
    EXPECT_NEAR (b.spectrum()[9].real(), 32.0f, 1.0e-4f);
    EXPECT_NEAR (b.spectrum()[3].real(), 0.0f, 1.0e-4f);
}

// FFTW's planner serves the whole process: in a plug-in's host another plug-in may plan with it
// while we do. Unguarded, the two corrupt the planner's tables within a few hundred plans.
TEST (RealFFT, PlansSafelyWhileOtherCodeInTheProcessPlansWithFftw)
{
    RealFFT first (3); // we are loaded, as a host has us before another plug-in plans
    std::atomic<bool> done { false };

    std::thread other ([&done] {
        std::vector<float> t (4096);
        std::vector<fftwf_complex> s (2049);
        for (int i = 0; ! done.load(); ++i)
        {
            auto* plan = fftwf_plan_dft_r2c_1d (2 + (i * 37) % 4000, t.data(), s.data(), FFTW_ESTIMATE);
            ASSERT_NE (plan, nullptr);
            fftwf_destroy_plan (plan);
        }
    });

    // Sizes nobody has planned yet in this process, so each one plans.
    for (int size = 5001; size < 5121; ++size)
    {
        RealFFT fft (size);
        const auto x = cosine (size, 5);
        std::copy (x.begin(), x.end(), fft.time());
        fft.forward();
        EXPECT_NEAR (fft.spectrum()[5].real(), static_cast<float> (size) / 2.0f, 1.0e-2f) << "size " << size;
    }

    done = true;
    other.join();
}

} // namespace n5
