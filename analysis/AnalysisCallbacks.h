#pragma once

#include "analysis/AnalysisEngines.h"

namespace n5
{

/** Where the pitch, key and tempo engines report their results. */
struct AnalysisCallbacks
{
    PitchEngine::ResultCallback pitch; ///< a pitch in Hz (none for silence or no pitch) and the level, 0 to 1
    KeyEngine::ResultCallback key;     ///< a tentative or locked key
    TempoEngine::ResultCallback tempo; ///< beats per minute and their confidence

    /** Makes these the engines' result callbacks; each is then called on its engine's analysis
        thread. [message thread, engines stopped] */
    void installIn (AnalysisEngines& engines) const
    {
        engines.pitch.onResult = pitch;
        engines.key.onResult = key;
        engines.tempo.onResult = tempo;
    }
};

} // namespace n5
