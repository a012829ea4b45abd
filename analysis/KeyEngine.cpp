/*
 * Estimates the musical key of captured audio. On the audio thread each block is filtered into a
 * ring, and every hopSize new samples the ring's contents are published to the hand-off. The
 * analysis thread, or processPending with Threading::caller, takes the newest snapshot, applies
 * any pending rate change, and windows and transforms it. It then folds bin magnitudes into
 * smoothed pitch-class and bass profiles and passes the best key through the decision logic to
 * onResult.
 */
#include "analysis/KeyEngine.h"

#include "analysis/KeyDetector.h"
#include "analysis/ScopedNoDenormals.h"
#include "theory/NoteUtils.h"

#include <cmath>
#include <numbers>

namespace n5
{
namespace
{
constexpr double minChromaHz = 65.0, maxChromaHz = 2000.0;
constexpr double rolloffHz = 500.0;
constexpr double minBassHz = 80.0, maxBassHz = 300.0;
constexpr double emaDecay = 0.977;
} // namespace

KeyEngine::KeyEngine()
    : hannWindow (windowSize)
{
    // Periodic Hann: the window repeats with period windowSize, as the FFT assumes.
    for (int i = 0; i < windowSize; ++i)
        hannWindow[static_cast<std::size_t> (i)] = static_cast<float> (0.5 * (1.0 - std::cos (2.0 * std::numbers::pi * i / windowSize)));

    // Fills the bin tables for a default rate; the rate requested at start replaces it before the
    // first snapshot.
    applyRate (44100.0);
}

KeyEngine::~KeyEngine()
{
    stop();
}

void KeyEngine::start (double sampleRate, Threading threading)
{
    thread.startAfresh (rate, sampleRate, threading, [this] { drain(); });
}

void KeyEngine::stop()
{
    thread.stop();
}

void KeyEngine::capture (const float* samples, int count) noexcept
{
    if (count < 1)
        return;

    const ScopedNoDenormals noDenormals;

    filter.process (samples, count, rate.requested(), [this] (const float* s, int n) {
        ring.push (s, n);
        pendingSamples += n;
    });

    if (pendingSamples < hopSize)
        return;

    // Only one hop is taken off per call, so a block longer than a hop still yields a single
    // snapshot and the rest carries over to later calls.
    pendingSamples -= hopSize;
    ring.forEachPiece ([this] (const float* piece, int n, int offset) { handOff.write (offset, piece, n); });
    handOff.publish();
}

void KeyEngine::processPending()
{
    if (thread.drainsOnCaller())
        drain();
}

void KeyEngine::drain()
{
    while (isRunning() && handOff.takeNewest (analysisWindow))
    {
        // Checked for every snapshot, so a new rate resets the profiles and the decision before
        // the next snapshot is analysed.
        if (double newRate; rate.takeChange (newRate))
            applyRate (newRate);

        analyze();
    }
}

void KeyEngine::applyRate (double captureRate)
{
    const double sampleRate = CaptureFilter::analysisRate (captureRate);

    for (int k = 1; k < windowSize / 2; ++k)
    {
        const auto bin = static_cast<std::size_t> (k);
        const double f = k * sampleRate / windowSize;
        const bool inChroma = f >= minChromaHz && f <= maxChromaHz;

        // Nearest MIDI note of the bin's frequency: 440 Hz gives note 69, pitch class 9.
        binPitchClass[bin] = inChroma ? NoteUtils::pitchClass (std::llround (12.0 * std::log2 (f / 440.0) + 69.0)) : -1;
        // Bins above 500 Hz are weighted down as 500 / f, so 1000 Hz counts half; bins at or below
        // 500 Hz count fully.
        binWeight[bin] = rolloffHz / f < 1.0 ? rolloffHz / f : 1.0;
        binIsBass[bin] = f >= minBassHz && f <= maxBassHz;
    }

    emaChroma.fill (0.0);
    emaBassChroma.fill (0.0);
    decision.reset();
}

void KeyEngine::analyze()
{
    float sumOfSquares = 0.0f;
    for (float x : analysisWindow)
        sumOfSquares += x * x;
    // A window whose RMS is at or below silenceThreshold, or is NaN, is skipped and leaves the
    // profiles and the decision untouched.
    if (! (std::sqrt (sumOfSquares / static_cast<float> (windowSize)) > silenceThreshold))
        return;

    float* t = fft.time();
    for (int i = 0; i < windowSize; ++i)
        t[i] = analysisWindow[static_cast<std::size_t> (i)] * hannWindow[static_cast<std::size_t> (i)];
    fft.forward();
    const auto* spectrum = fft.spectrum();

    std::array<double, 12> chroma {}, bass {};
    for (int k = 1; k < windowSize / 2; ++k)
    {
        const auto bin = static_cast<std::size_t> (k);
        const int pc = binPitchClass[bin];
        if (pc < 0)
            continue;

        // Magnitudes at twice the DFT's, the scale of a packed real transform.
        const float re = 2.0f * spectrum[k].real();
        const float im = 2.0f * spectrum[k].imag();
        const double e = std::sqrt (static_cast<double> (re * re + im * im));

        chroma[static_cast<std::size_t> (pc)] += e * binWeight[bin];
        if (binIsBass[bin])
            bass[static_cast<std::size_t> (pc)] += e;
    }

    for (std::size_t j = 0; j < 12; ++j)
    {
        // Each analysis contributes 2.3 %, and an old contribution halves in about 30 analyses.
        emaChroma[j] = chroma[j] * (1.0 - emaDecay) + emaChroma[j] * emaDecay;
        emaBassChroma[j] = bass[j] * (1.0 - emaDecay) + emaBassChroma[j] * emaDecay;
    }

    const auto report = decision.update (KeyDetector::bestKey (emaChroma, emaBassChroma));
    if (report.has_value() && onResult)
        onResult (report->key, report->locked);
}

} // namespace n5
