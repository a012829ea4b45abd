/*
 * Two sides share the work. On the audio thread, capture() filters each block into the ring,
 * copies the whole window into the hand-off with its RMS and display level, and publishes. On the
 * analysis thread, drain() takes the newest window, applies any rate change by rebuilding the
 * detector, gates on RMS and reports. The rate reaches both sides through RateRequest, so only the
 * analysis side ever replaces the detector.
 */
#include "analysis/PitchEngine.h"

#include "analysis/ScopedNoDenormals.h"

#include <algorithm>
#include <cmath>

namespace n5
{

PitchEngine::PitchEngine() = default;

PitchEngine::~PitchEngine()
{
    // stop() removes capture only while running, so the check below covers a source installed by a
    // start whose startCapture threw before the thread began.
    stop();

    // A failed start may have left our callback in the source; it must not outlive us.
    if (installedOn != nullptr)
        installedOn->stopCapture();
}

void PitchEngine::start (CaptureSource& source)
{
    if (isRunning())
        return;

    rebuildDetector (source.captureSampleRate());
    // Set before startCapture so that if it throws, the destructor can still remove what it may
    // have left installed.
    installedOn = &source;
    source.startCapture ([this] (const float* samples, int count) { capture (samples, count); });
    // The source's rate may only be known once capture is installed; requestIfChanged does nothing
    // if it matches the first request.
    rebuildDetector (source.captureSampleRate());

    thread.start (Threading::ownThread, [this] { drain(); });
}

void PitchEngine::start (double sampleRate, Threading threading)
{
    rebuildDetector (sampleRate);

    if (! isRunning())
        thread.start (threading, [this] { drain(); });
}

void PitchEngine::stop()
{
    if (! isRunning())
        return;

    if (installedOn != nullptr)
    {
        installedOn->stopCapture();
        installedOn = nullptr;
    }

    thread.stop();
}

void PitchEngine::rebuildDetector (double captureRate)
{
    rate.requestIfChanged (captureRate);
}

void PitchEngine::capture (const float* samples, int count) noexcept
{
    if (count < 1)
        return;

    const ScopedNoDenormals noDenormals;

    if (onRawSamples)
        onRawSamples (samples, count);

    filter.process (samples, count, rate.requested(), [this] (const float* s, int n) { ring.push (s, n); });

    float sumOfSquares = 0.0f;
    // Every call copies the full window in time order, so each call hands over once; the RMS
    // covers all 2048 samples, not just this block.
    ring.forEachPiece ([this, &sumOfSquares] (const float* piece, int n, int offset) {
        handOff.write (offset, piece, n);
        for (int i = 0; i < n; ++i)
            sumOfSquares += piece[i] * piece[i];
    });

    const float rms = std::sqrt (sumOfSquares / static_cast<float> (windowSize));
    handOff.writeSide (rmsSide, rms);
    // For example, an RMS of 0.05 gives 0.7; an RMS of about 0.0714 or more gives 1.
    handOff.writeSide (amplitudeSide, std::min (1.0f, 14.0f * rms));
    handOff.publish();
}

void PitchEngine::processPending()
{
    if (thread.drainsOnCaller())
        drain();
}

void PitchEngine::drain()
{
    float side[sideCount] {};

    while (isRunning() && handOff.takeNewest (analysisWindow, side))
    {
        // Replaced here, between windows, so frequency() never runs on a detector being rebuilt;
        // it works at the filter's output rate.
        if (double newRate; rate.takeChange (newRate))
            detector.emplace (0.15f, 0.35f, CaptureFilter::analysisRate (newRate), 55.0, 1200.0);

        std::optional<double> frequency;
        if (side[rmsSide] > silenceThreshold && detector.has_value())
            frequency = detector->frequency (analysisWindow);

        if (onResult)
            onResult (frequency, side[amplitudeSide]);
    }
}

} // namespace n5
