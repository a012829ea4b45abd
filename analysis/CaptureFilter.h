#pragma once

#include <array>

namespace n5
{

/** The front of every engine's capture path. It replaces samples that are not finite by 0, so
    one bad sample cannot poison an engine's state, and above 96 kHz it low-passes and keeps
    every D-th sample, D being the smallest whole factor that brings the rate to 96 kHz or below:
    the engines' lag ranges and windows are sized for rates up to 96 kHz. */
class CaptureFilter
{
public:
    static constexpr double maxAnalysisRate = 96000.0;
    static constexpr int maxFactor = 8;
    static constexpr int chunkSize = 512;

    /** D for a capture rate: 1 up to 96 kHz (and for rates that are not positive), at most 8. */
    static int factorFor (double sampleRate) noexcept;

    /** The rate the engines analyse at: the capture rate divided by D. */
    static double analysisRate (double sampleRate) noexcept { return sampleRate / factorFor (sampleRate); }

    /** Prepares the filters for every factor, so the capture path never allocates. [message thread] */
    CaptureFilter();

    /** Feeds `count` captured samples at `sampleRate` and hands the conditioned samples, in
        order, to `sink (const float* samples, int count)` in chunks of at most chunkSize.
        A change of factor restarts the filter. Never allocates or waits. [audio thread] */
    template <typename Sink>
    void process (const float* samples, int count, double sampleRate, Sink&& sink) noexcept
    {
        setFactor (factorFor (sampleRate));

        while (count > 0)
            if (const int n = fillChunk (samples, count); n > 0)
                sink (chunk.data(), n);
    }

private:
    void setFactor (int newFactor) noexcept;

    /** Consumes input until the chunk is full or the input ends; returns the chunk's length. */
    int fillChunk (const float*& samples, int& count) noexcept;

    static constexpr int maxTaps = 16 * maxFactor + 1;

    int factor = 1;
    int phase = 0;
    int historyPos = 0;
    const float* taps = nullptr;
    int tapCount = 0;
    std::array<float, 2 * maxTaps> history {};
    std::array<float, chunkSize> chunk {};
};

} // namespace n5
