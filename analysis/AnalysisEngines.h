#pragma once

#include "analysis/CaptureSource.h"
#include "analysis/KeyEngine.h"
#include "analysis/PitchEngine.h"
#include "analysis/TempoEngine.h"

namespace n5
{

/** The pitch, key and tempo engines wired as the product runs them: every block captured for
    the pitch engine reaches the key and tempo engines first, so one capture feeds all three.
    Set the engines' onResult callbacks before starting. */
class AnalysisEngines
{
public:
    /** Wired, not running. [message thread] */
    AnalysisEngines();

    /** Stops first. [message thread] */
    ~AnalysisEngines();

    AnalysisEngines (const AnalysisEngines&) = delete;
    AnalysisEngines& operator= (const AnalysisEngines&) = delete;

    /** Installs capture on `source` and starts the three analyses at its rate, each on its own
        thread. When capture cannot start the exception passes on and nothing runs. [message thread] */
    void start (CaptureSource& source);

    /** Analyses blocks fed to capture() at `sampleRate`, as each engine's start (double,
        Threading) does. [message thread] */
    void start (double sampleRate, Threading threading = Threading::ownThread);

    /** Removes any device capture and ends the analyses; no callback is in progress or follows
        once this returns. [message thread] */
    void stop();

    /** Feeds a block to all three. Never allocates, locks or waits. [audio thread] */
    void capture (const float* samples, int count) noexcept { pitch.capture (samples, count); }

    /** With Threading::caller: the pitch, key and tempo analyses, in that order, of what was
        handed over since the last call. [message thread] */
    void processPending();

    PitchEngine pitch;
    KeyEngine key;
    TempoEngine tempo;
};

} // namespace n5
