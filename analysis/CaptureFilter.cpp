#include "analysis/CaptureFilter.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace n5
{
namespace
{
// Windowed-sinc low-passes, one per factor, 16 D + 1 taps, cut off at 90 % of the decimated
// band's edge. The Blackman window's wide transition only lets through what folds back above
// the audible band; the engines look at nothing above a few kilohertz.
struct FilterBank
{
    FilterBank()
    {
        for (int d = 2; d <= CaptureFilter::maxFactor; ++d)
        {
            const int count = 16 * d + 1;
            const double cutoff = 0.45 / d;
            auto& h = taps[static_cast<std::size_t> (d)];
            h.resize (static_cast<std::size_t> (count));

            double sum = 0.0;
            for (int j = 0; j < count; ++j)
            {
                const double t = j - (count - 1) / 2.0;
                const double sinc = t == 0.0 ? 2.0 * cutoff : std::sin (2.0 * std::numbers::pi * cutoff * t) / (std::numbers::pi * t);
                const double phi = 2.0 * std::numbers::pi * j / (count - 1);
                const double blackman = 0.42 - 0.5 * std::cos (phi) + 0.08 * std::cos (2.0 * phi);
                h[static_cast<std::size_t> (j)] = static_cast<float> (sinc * blackman);
                sum += sinc * blackman;
            }

            for (auto& v : h)
                v = static_cast<float> (v / sum);
        }
    }

    std::vector<float> taps[CaptureFilter::maxFactor + 1];
};

const FilterBank& filterBank()
{
    static const FilterBank bank;
    return bank;
}
} // namespace

int CaptureFilter::factorFor (double sampleRate) noexcept
{
    if (! (sampleRate > maxAnalysisRate))
        return 1;

    const double d = std::ceil (sampleRate / maxAnalysisRate);
    return d >= maxFactor ? maxFactor : static_cast<int> (d);
}

CaptureFilter::CaptureFilter()
{
    filterBank(); // built here, never first on the audio thread
}

void CaptureFilter::setFactor (int newFactor) noexcept
{
    if (newFactor == factor)
        return;

    factor = newFactor;
    phase = 0;
    historyPos = 0;
    history.fill (0.0f);

    const auto& h = filterBank().taps[static_cast<std::size_t> (factor)];
    taps = h.data();
    tapCount = static_cast<int> (h.size());
}

int CaptureFilter::fillChunk (const float*& samples, int& count) noexcept
{
    int n = 0;

    while (count > 0 && n < chunkSize)
    {
        float x = *samples++;
        --count;

        if (! std::isfinite (x))
            x = 0.0f;

        if (factor == 1)
        {
            chunk[static_cast<std::size_t> (n++)] = x;
            continue;
        }

        // Each sample is stored twice so the newest tapCount samples are always contiguous.
        history[static_cast<std::size_t> (historyPos)] = x;
        history[static_cast<std::size_t> (historyPos + tapCount)] = x;
        historyPos = (historyPos + 1) % tapCount;

        if (++phase == factor)
        {
            phase = 0;
            const float* recent = history.data() + historyPos;
            float y = 0.0f;
            for (int j = 0; j < tapCount; ++j)
                y += taps[j] * recent[j];
            chunk[static_cast<std::size_t> (n++)] = y;
        }
    }

    return n;
}

} // namespace n5
