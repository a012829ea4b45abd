#include "analysis/PitchDetector.h"

#include "analysis/RealFFT.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace n5
{

struct PitchDetector::Scratch
{
    explicit Scratch (int windowSize)
        : n (windowSize), fft (static_cast<int> (std::bit_ceil (static_cast<unsigned> (windowSize)))), headSpectrum (static_cast<std::size_t> (fft.size() / 2 + 1)), lagProducts (static_cast<std::size_t> (windowSize)), energies (static_cast<std::size_t> (windowSize + 1)), difference (static_cast<std::size_t> (windowSize)), normalised (static_cast<std::size_t> (windowSize))
    {
    }

    /** r[tau] = sum over i < w of x[i] x[i + tau], for tau = 0 ... tauMax, as one cross-correlation
        of the first w samples with the whole window: i + tau never passes n - 1, so a transform of
        at least n points does not wrap. */
    void computeLagProducts (std::span<const float> x, int w, int tauMax)
    {
        const int size = fft.size();
        float* t = fft.time();
        auto* spectrum = fft.spectrum();
        const int bins = size / 2 + 1;

        std::copy (x.begin(), x.begin() + w, t);
        std::fill (t + w, t + size, 0.0f);
        fft.forward();
        std::copy (spectrum, spectrum + bins, headSpectrum.begin());

        std::copy (x.begin(), x.end(), t);
        std::fill (t + n, t + size, 0.0f);
        fft.forward();

        // conj (head) * whole, written out: std::complex's operator* guards against infinities
        // through a slow library call.
        for (int k = 0; k < bins; ++k)
        {
            const auto h = headSpectrum[static_cast<std::size_t> (k)];
            const auto v = spectrum[k];
            spectrum[k] = { h.real() * v.real() + h.imag() * v.imag(),
                            h.real() * v.imag() - h.imag() * v.real() };
        }

        fft.inverse();

        const float scale = 1.0f / static_cast<float> (size);
        for (int tau = 0; tau <= tauMax; ++tau)
            lagProducts[static_cast<std::size_t> (tau)] = t[tau] * scale;
    }

    int n;
    RealFFT fft;
    std::vector<std::complex<float>> headSpectrum;
    std::vector<float> lagProducts, energies, difference, normalised;
};

namespace
{
/** The lag refined through the parabola over c[i - 1], c[i], c[i + 1]; i itself at either
    end of c or when the three values lie on a line. */
double parabolicInterpolation (std::span<const float> c, int i)
{
    if (i <= 0 || i >= static_cast<int> (c.size()) - 1)
        return i;

    const auto k = static_cast<std::size_t> (i);
    const float a = c[k - 1], b = c[k], e = c[k + 1];
    const float denominator = a + e - 2.0f * b;
    if (denominator == 0.0f)
        return i;

    const float offset = (a - e) * 0.5f / denominator;
    return i + static_cast<double> (offset);
}
} // namespace

PitchDetector::PitchDetector (float threshold_, float fallbackCeiling_, double sampleRate_, double minFrequency_, double maxFrequency_)
    : threshold (threshold_), fallbackCeiling (fallbackCeiling_), sampleRate (sampleRate_), minFrequency (minFrequency_), maxFrequency (maxFrequency_)
{
}

PitchDetector::PitchDetector (const PitchDetector& other)
    : PitchDetector (other.threshold, other.fallbackCeiling, other.sampleRate, other.minFrequency, other.maxFrequency)
{
}

PitchDetector& PitchDetector::operator= (const PitchDetector& other)
{
    threshold = other.threshold;
    fallbackCeiling = other.fallbackCeiling;
    sampleRate = other.sampleRate;
    minFrequency = other.minFrequency;
    maxFrequency = other.maxFrequency;
    return *this;
}

PitchDetector::PitchDetector (PitchDetector&&) noexcept = default;
PitchDetector& PitchDetector::operator= (PitchDetector&&) noexcept = default;
PitchDetector::~PitchDetector() = default;

std::optional<double> PitchDetector::frequency (std::span<const float> x)
{
    const int n = static_cast<int> (x.size());
    if (n < 3)
        return std::nullopt;

    // Lag bounds. The search reaches one lag past the longest period reported, so a tone at
    // minFrequency has a minimum inside the search; a minimum on the last lag is no pitch.
    const double shortest = std::trunc (sampleRate / maxFrequency);
    const double longest = std::ceil (sampleRate / minFrequency) + 1.0;
    if (std::isnan (shortest) || std::isnan (longest))
        return std::nullopt;

    const int tauMin = static_cast<int> (std::clamp (shortest, 2.0, static_cast<double> (n)));
    const int tauMax = static_cast<int> (std::clamp (longest, 0.0, static_cast<double> (n - 1)));
    const int w = n - tauMax;
    if (tauMin >= tauMax || w < tauMin)
        return std::nullopt;

    if (scratch == nullptr || scratch->n != n)
        scratch = std::make_unique<Scratch> (n);

    auto& s = *scratch;
    const auto at = [] (int i) { return static_cast<std::size_t> (i); };

    s.computeLagProducts (x, w, tauMax);
    const auto& r = s.lagProducts;

    auto& p = s.energies;
    p[0] = 0.0f;
    for (int k = 0; k < n; ++k)
        p[at (k + 1)] = p[at (k)] + x[at (k)] * x[at (k)];
    const float e0 = p[at (w)];

    // Every lag compares the same w samples at the start with the w samples from tau on.
    auto& d = s.difference;
    auto& c = s.normalised;
    d[0] = 0.0f;
    c[0] = 1.0f;
    float runningSum = 0.0f;
    for (int tau = 1; tau <= tauMax; ++tau)
    {
        d[at (tau)] = (p[at (tau + w)] - p[at (tau)]) + e0 - 2.0f * r[at (tau)];
        runningSum += d[at (tau)];
        c[at (tau)] = runningSum > 0.0f ? d[at (tau)] * static_cast<float> (tau) / runningSum : 1.0f;
    }

    int lag = -1;
    for (int tau = tauMin; tau <= tauMax; ++tau)
    {
        if (c[at (tau)] < threshold)
        {
            while (tau + 1 <= tauMax && c[at (tau + 1)] < c[at (tau)])
                ++tau;
            lag = tau;
            break;
        }
    }

    if (lag < 0)
    {
        int best = tauMin;
        for (int tau = tauMin + 1; tau <= tauMax; ++tau)
            if (c[at (tau)] < c[at (best)])
                best = tau;

        if (! (c[at (best)] < fallbackCeiling))
            return std::nullopt;
        lag = best;
    }

    if (lag == tauMax)
        return std::nullopt;

    const double f = sampleRate / parabolicInterpolation (std::span<const float> (c.data(), at (tauMax + 1)), lag);
    if (f >= minFrequency && f <= maxFrequency)
        return f;

    return std::nullopt;
}

} // namespace n5
