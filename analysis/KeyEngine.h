#pragma once

#include "analysis/AnalysisHandOff.h"
#include "analysis/AnalysisThread.h"
#include "analysis/CaptureFilter.h"
#include "analysis/KeyCandidate.h"
#include "analysis/KeyDecision.h"
#include "analysis/RateRequest.h"
#include "analysis/RealFFT.h"
#include "analysis/SampleRing.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace n5
{

/** Estimates the key of what is played. Every 4096 captured samples the capture side hands over
    the newest 8192; the analysis turns the newest such window into a pitch-class profile and a
    bass profile (Hann window, FFT), smooths both over time, finds the best of the 24 keys and
    lets a KeyDecision say whether to report it as tentative or locked. */
class KeyEngine
{
public:
    using ResultCallback = std::function<void (const KeyCandidate& key, bool locked)>;

    static constexpr int windowSize = 8192;
    static constexpr int hopSize = 4096;

    /** Window RMS at or below which a window is not analysed (nothing changes). */
    static constexpr float silenceThreshold = 0.0015f;

    /** A tentative or locked key. Set before starting. [analysis thread] */
    ResultCallback onResult;

    /** Not running; analyses at 44100 Hz until started. [message thread] */
    KeyEngine();

    /** Stops first. [message thread] */
    ~KeyEngine();

    /** Not running: takes `sampleRate` as it is, forgets the smoothed profiles, the lock and
        the tentative key, and starts the analysis (with Threading::caller it runs only in
        processPending()). Running: a positive rate that differs is taken and the same state is
        forgotten, by the analysis before its next window. Otherwise nothing. [message thread] */
    void start (double sampleRate, Threading threading = Threading::ownThread);

    /** Unless stopped: ends the analysis thread and waits for it. Nothing is reset. [message thread] */
    void stop();

    /** [any thread] */
    bool isRunning() const noexcept { return thread.isRunning(); }

    /** Slides the block into the 8192-sample window; once 4096 samples have come in since the
        last hand-over, hands the window over (once per call, however long the block). Samples
        that are not finite count as 0; above 96 kHz the signal is decimated first. Runs whether
        or not the engine is started. Denormal samples count as zero. Never allocates, locks or waits. [audio thread] */
    void capture (const float* samples, int count) noexcept;

    /** With Threading::caller: analyses the newest window handed over since the last call, on
        the caller's thread. Does nothing otherwise. [message thread] */
    void processPending();

private:
    void drain();
    void applyRate (double captureRate);
    void analyze();

    // Capture side.
    CaptureFilter filter;
    SampleRing ring { windowSize };
    std::int64_t pendingSamples = 0;
    AnalysisHandOff handOff { windowSize };
    RateRequest rate;

    // Analysis side.
    std::vector<float> analysisWindow = std::vector<float> (windowSize);
    std::vector<float> hannWindow;
    RealFFT fft { windowSize };

    // Per FFT bin at the current rate: the pitch class it adds to (-1 outside 65 to 2000 Hz),
    // its weight (falling as 500 / f above 500 Hz) and whether it is in the 80 to 300 Hz bass band.
    std::vector<int> binPitchClass = std::vector<int> (windowSize / 2, -1);
    std::vector<double> binWeight = std::vector<double> (windowSize / 2, 0.0);
    std::vector<bool> binIsBass = std::vector<bool> (windowSize / 2, false);

    std::array<double, 12> emaChroma {};
    std::array<double, 12> emaBassChroma {};
    KeyDecision decision;

    AnalysisThread thread { handOff, "n.keyAnalysis" };
};

} // namespace n5
