#pragma once

#include "analysis/AnalysisHandOff.h"
#include "analysis/AnalysisThread.h"
#include "analysis/CaptureFilter.h"
#include "analysis/RateRequest.h"
#include "analysis/SampleRing.h"
#include "analysis/TempoTracker.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace n5
{

/** Estimates the tempo of what is played. The capture side reduces every 512 samples to one
    onset value (how much the high-frequency energy rose since the previous frame) and, every 32
    frames once 256 have been seen, hands over the last 512 onsets; the analysis finds the
    envelope's strongest periodicity between 50 and 210 beats per minute (autocorrelation with a
    prior around 120), folds it into 64 to 165 and lets a TempoTracker decide what to report. */
class TempoEngine
{
public:
    using ResultCallback = std::function<void (double bpm, double confidence)>;

    static constexpr int frameSize = 512;
    static constexpr int envLen = 512;
    static constexpr int analysisHop = 32;

    /** Frame RMS at or below which a frame's onset is 0. */
    static constexpr float silenceThreshold = 0.0015f;

    /** A whole tempo in beats per minute and its confidence, 0 to 1. Set before starting.
        [analysis thread] */
    ResultCallback onResult;

    /** Not running; analyses at 44100 Hz until started. [message thread] */
    TempoEngine();

    /** Stops first. [message thread] */
    ~TempoEngine();

    /** Not running: takes `sampleRate` as it is, forgets the tempo history and reports and
        starts the analysis (with Threading::caller it runs only in processPending()). Running:
        a positive rate that differs is taken and the same state is forgotten, by the analysis
        before its next envelope. Otherwise nothing. [message thread] */
    void start (double sampleRate, Threading threading = Threading::ownThread);

    /** Unless stopped: ends the analysis thread and waits for it. Nothing is reset. [message thread] */
    void stop();

    /** [any thread] */
    bool isRunning() const noexcept { return thread.isRunning(); }

    /** Adds the samples to the onset frames and hands the envelope over when due. Samples that
        are not finite count as 0; above 96 kHz the signal is decimated first. Runs whether or
        not the engine is started. Denormal samples count as zero. Never allocates, locks or waits. [audio thread] */
    void capture (const float* samples, int count) noexcept;

    /** With Threading::caller: analyses the newest envelope handed over since the last call, on
        the caller's thread. Does nothing otherwise. [message thread] */
    void processPending();

private:
    void finishFrame() noexcept;
    void drain();
    void analyze();

    // Capture side.
    CaptureFilter filter;
    RateRequest rate;
    int frameFill = 0;
    float hfEnergy = 0.0f;
    float sumSquares = 0.0f;
    float prevSample = 0.0f;
    float prevLogHF = -30.0f;
    std::int64_t framesSeen = 0;
    SampleRing env { envLen };
    int newFrames = 0;
    AnalysisHandOff handOff { envLen };

    // Analysis side.
    double sampleRate = 44100.0;
    std::vector<float> envelope = std::vector<float> (envLen);
    std::vector<float> smoothScratch = std::vector<float> (envLen);
    std::vector<float> acf = std::vector<float> (envLen, 0.0f); // by lag; lags 0 and 1 stay 0
    TempoTracker tracker;

    // The engines' threads share the prefix "n": one byte is all the longest suffix leaves.
    AnalysisThread thread { handOff, "n.tempoAnalysis" };
};

} // namespace n5
