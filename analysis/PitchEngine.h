#pragma once

#include "analysis/AnalysisHandOff.h"
#include "analysis/AnalysisThread.h"
#include "analysis/CaptureFilter.h"
#include "analysis/CaptureSource.h"
#include "analysis/PitchDetector.h"
#include "analysis/RateRequest.h"
#include "analysis/SampleRing.h"

#include <functional>
#include <optional>
#include <vector>

namespace n5
{

/** Turns captured blocks into pitch reports. The capture side slides every block into a
    2048-sample window and hands the window, with its level, to the analysis thread, which gates
    the newest window on level, runs the PitchDetector over 55 to 1200 Hz and reports. */
class PitchEngine
{
public:
    using ResultCallback = std::function<void (std::optional<double> frequency, float amplitude)>;
    using RawSamplesCallback = std::function<void (const float* samples, int count)>;

    static constexpr int windowSize = 2048;

    /** Window RMS at or below which no pitch is looked for. */
    static constexpr float silenceThreshold = 0.0018f;

    /** Once per analysed window: the fundamental in Hz (none for a silent window, before a
        sample rate is known or when the detector finds none) and the window's display level,
        14 times its RMS, at most 1. Set before starting. [analysis thread] */
    ResultCallback onResult;

    /** Every captured block, before any pitch work: how the key and tempo engines are fed.
        Must not allocate, lock or wait. Set before capture begins. [audio thread] */
    RawSamplesCallback onRawSamples;

    /** No sample rate, no callbacks, not running. [message thread] */
    PitchEngine();

    /** Stops (and, after a failed device start, removes the capture it left installed). [message thread] */
    ~PitchEngine();

    /** Listens to the device: unless running, takes the source's rate, installs capture() as its
        callback, takes the rate again (the tap's is known now) and starts the analysis thread.
        When startCapture() throws, the exception passes on and the engine stays stopped.
        [message thread] */
    void start (CaptureSource& source);

    /** Analyses samples fed to capture() by its owner (the plug-in's render callback, tests,
        tools) at `sampleRate`: a positive rate that differs replaces the detector; unless
        running, starts the analysis. With Threading::caller nothing runs until processPending().
        [message thread] */
    void start (double sampleRate, Threading threading = Threading::ownThread);

    /** Unless stopped: removes the device capture if start (CaptureSource&) installed it, then
        ends the analysis thread and waits for it. Slots and counts stay; the detector too.
        [message thread] */
    void stop();

    /** The capture rate changed (a new route or input): a positive rate that differs replaces
        the detector before the next window is analysed. [message thread] */
    void rebuildDetector (double captureRate);

    /** [any thread] */
    bool isRunning() const noexcept { return thread.isRunning(); }

    /** Feeds a block: passes it to onRawSamples, slides it into the window and hands the window
        over; every call with at least one sample hands over one window. Samples that are not
        finite count as 0; above 96 kHz the window holds the signal decimated to 96 kHz or below.
        Denormal samples count as zero. Never allocates, locks or waits. [audio thread] */
    void capture (const float* samples, int count) noexcept;

    /** With Threading::caller: analyses the newest window handed over since the last call, on
        the caller's thread, and reports through onResult. Does nothing otherwise. [message thread] */
    void processPending();

private:
    enum Side
    {
        rmsSide,
        amplitudeSide,
        sideCount
    };

    void drain();

    // Capture side.
    CaptureFilter filter;
    SampleRing ring { windowSize };
    AnalysisHandOff handOff { windowSize, sideCount };
    RateRequest rate;

    // Analysis side.
    std::vector<float> analysisWindow = std::vector<float> (windowSize);
    std::optional<PitchDetector> detector;

    CaptureSource* installedOn = nullptr;
    AnalysisThread thread { handOff, "n.analysis" };
};

} // namespace n5
