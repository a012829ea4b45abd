/*
 * Estimates tempo from captured audio. On the audio thread, capture() filters each block and cuts
 * it into frames; each finished frame adds one onset value, the rise in log first-difference
 * energy, to the envelope ring, which is handed over every analysisHop frames once half of it has
 * been filled. drain() applies any rate change, resetting the tracker, before analyze(). That step
 * autocorrelates the smoothed envelope, scores lags with a tempo prior and their multiples,
 * refines the winner and gives the BPM to the tracker, which decides what reaches onResult.
 */
#include "analysis/TempoEngine.h"

#include "analysis/ScopedNoDenormals.h"

#include <algorithm>
#include <cmath>

namespace n5
{
namespace
{
constexpr double minBPM = 50.0, maxBPM = 210.0;
constexpr double minShownBPM = 64.0, maxShownBPM = 165.0;
constexpr float minStrength = 0.15f;
} // namespace

TempoEngine::TempoEngine() = default;

TempoEngine::~TempoEngine()
{
    stop();
}

void TempoEngine::start (double newRate, Threading threading)
{
    thread.startAfresh (rate, newRate, threading, [this] { drain(); });
}

void TempoEngine::stop()
{
    thread.stop();
}

void TempoEngine::capture (const float* samples, int count) noexcept
{
    if (count < 1)
        return;

    const ScopedNoDenormals noDenormals;

    filter.process (samples, count, rate.requested(), [this] (const float* s, int n) {
        for (int i = 0; i < n; ++i)
        {
            const float x = s[i];
            // The squared first difference weights high frequencies, so hfEnergy follows attacks
            // more than sustained low notes.
            const float d = x - prevSample;
            prevSample = x;
            hfEnergy += d * d;
            sumSquares += x * x;

            if (++frameFill == frameSize)
                finishFrame();
        }
    });
}

void TempoEngine::finishFrame() noexcept
{
    const float rms = std::sqrt (sumSquares / static_cast<float> (frameSize));
    // The small offset keeps the log finite for an all-zero frame.
    const float logHF = std::log (hfEnergy + 1e-12f);

    // Silent frames still move the reference, so the first sound after silence is an onset.
    const float onset = rms > silenceThreshold ? std::max (0.0f, logHF - prevLogHF) : 0.0f;
    env.push (&onset, 1);
    prevLogHF = logHF;

    frameFill = 0;
    hfEnergy = 0.0f;
    sumSquares = 0.0f;
    ++framesSeen;
    ++newFrames;

    // Waiting for half the envelope keeps early hand-overs from being mostly the ring's initial
    // zeros.
    if (newFrames >= analysisHop && framesSeen >= envLen / 2)
    {
        newFrames = 0;
        env.forEachPiece ([this] (const float* piece, int n, int offset) { handOff.write (offset, piece, n); });
        handOff.publish();
    }
}

void TempoEngine::processPending()
{
    if (thread.drainsOnCaller())
        drain();
}

void TempoEngine::drain()
{
    while (isRunning() && handOff.takeNewest (envelope))
    {
        if (double newRate; rate.takeChange (newRate))
        {
            sampleRate = CaptureFilter::analysisRate (newRate);
            tracker.reset();
        }

        analyze();
    }
}

void TempoEngine::analyze()
{
    // For example, at 100 frames per second fpm is 6000, giving lagMin = floor (6000 / 210) = 28
    // and lagMax = ceil (6000 / 50) = 120.
    const double fpm = sampleRate / frameSize * 60.0; // onset frames per minute
    if (! (fpm > 0.0) || ! std::isfinite (fpm))
        return;

    const int lagMin = static_cast<int> (std::max (2.0, std::floor (std::min (fpm / maxBPM, 1e6))));
    const int lagMax = static_cast<int> (std::min (256.0, std::ceil (fpm / minBPM)));
    if (lagMin + 1 >= lagMax)
        return;

    const auto at = [] (int i) { return static_cast<std::size_t> (i); };

    // Removing the mean stops an overall onset level from showing up as correlation at every lag.
    float mean = 0.0f;
    for (float v : envelope)
        mean += v;
    mean /= static_cast<float> (envLen);
    for (float& v : envelope)
        v -= mean;

    // Two passes of a 1/4, 1/2, 1/4 smoother, leaving the result in envelope; the end values are
    // copied unsmoothed.
    for (int pass = 0; pass < 2; ++pass)
    {
        const auto& x = pass == 0 ? envelope : smoothScratch;
        auto& y = pass == 0 ? smoothScratch : envelope;
        y[0] = x[0];
        y[at (envLen - 1)] = x[at (envLen - 1)];
        for (int i = 1; i < envLen - 1; ++i)
            y[at (i)] = (0.25f * x[at (i - 1)] + 0.5f * x[at (i)]) + 0.25f * x[at (i + 1)];
    }
    const auto& e = envelope;

    float ms = 0.0f;
    for (float v : e)
        ms += v * v;
    ms /= static_cast<float> (envLen);
    // A flat envelope has no rhythm to normalise by, so nothing is reported.
    if (! (ms > 1e-12f))
        return;

    const int lo = std::max (2, lagMin - 1);
    // Lags reach up to three times lagMax because scores read peaks at 2 and 3 times each lag,
    // plus one lag of slack for peak(); hi stays at most envLen - 1.
    const int hi = std::min (3 * lagMax, envLen - 2) + 1;
    for (int lag = lo; lag <= hi; ++lag)
    {
        float sum = 0.0f;
        for (int i = 0; i <= envLen - 1 - lag; ++i)
            sum += e[at (i)] * e[at (i + lag)];
        // Dividing by ms and the overlap count keeps long lags, which have fewer terms, comparable
        // with short ones.
        acf[at (lag)] = sum / (ms * static_cast<float> (envLen - lag));
    }

    // Taking the best of three neighbours allows for periods that fall between integer lags; lags
    // outside the computed range count as 0.
    const auto peak = [&] (int lag) -> float {
        if (lag - 1 >= lo && lag + 1 <= hi)
            return std::max ({ acf[at (lag - 1)], acf[at (lag)], acf[at (lag + 1)] });
        if (lag >= lo && lag <= hi)
            return acf[at (lag)];
        return 0.0f;
    };

    const double shown = tracker.shownBPM();
    const double shownLag = shown > 0.0 ? fpm / shown : 0.0;
    // Within 5% of the shown tempo's lag (at least one lag), a candidate gets a 25% bonus, which
    // holds the display steady.
    const auto nearShown = [&] (int lag) { return shownLag > 0.0 && std::abs (lag - shownLag) <= std::max (1.0, 0.05 * shownLag); };

    int best = -1;
    float bestScore = 0.0f;
    for (int lag = lagMin; lag <= lagMax; ++lag)
    {
        // A prior around 120 beats per minute, 0.9 octave wide.
        const double octaves = std::log2 (fpm / lag / 120.0) / 0.9;
        const auto prior = static_cast<float> (std::exp (-0.5 * octaves * octaves));

        float score = prior * ((peak (lag) + 0.5f * peak (2 * lag)) + 0.33f * peak (3 * lag));
        if (nearShown (lag))
            score *= 1.25f;

        if (score > bestScore)
        {
            bestScore = score;
            best = lag;
        }
    }

    // A winner on either edge of the range may belong to a peak beyond it, so it is rejected, as
    // is one with a weak correlation.
    if (! (lagMin < best && best < lagMax) || peak (best) < minStrength)
        return;

    const int half = best / 2;
    // Prefers double the tempo when its peak is at least 80% as strong, unless the winner already
    // matches the shown tempo.
    const int chosen = half >= lagMin && peak (half) >= 0.8f * peak (best) && ! nearShown (best) ? half : best;

    // Steps to a higher neighbour so that the parabola is fitted around a local maximum.
    int r = chosen;
    if (acf[at (chosen - 1)] > acf[at (chosen)])
        r = chosen - 1;
    else if (chosen <= hi - 1 && acf[at (chosen + 1)] > acf[at (chosen)])
        r = chosen + 1;
    if (! (lo < r && r <= hi - 1))
        return;

    const double y0 = acf[at (r - 1)], y1 = acf[at (r)], y2 = acf[at (r + 1)];
    const double curvature = y0 - 2.0 * y1 + y2;
    const double offset = curvature == 0.0 ? 0.0 : std::clamp ((y0 - y2) * 0.5 / curvature, -0.5, 0.5);

    double bpm = fpm / (r + offset);
    // Folds the tempo into the shown range by octaves: 180 becomes 90 and 60 becomes 120.
    while (bpm > maxShownBPM)
        bpm /= 2.0;
    while (bpm < minShownBPM)
        bpm *= 2.0;

    if (const auto report = tracker.track (bpm, acf[at (r)]); report.has_value() && onResult)
        onResult (report->bpm, report->confidence);
}

} // namespace n5
