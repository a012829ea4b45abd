#pragma once

#include "analysis/AnalysisCallbacks.h"
#include "analysis/CaptureSource.h"

#include <functional>
#include <memory>
#include <optional>

namespace n5
{

/** The pitch, key and tempo engines as the audio manager drives them: one capture feeds all
    three, each reports on its own analysis thread. Tests put in their own. */
class ListeningEngines
{
public:
    /** Called on the engines' analysis threads. */
    using Callbacks = AnalysisCallbacks;

    virtual ~ListeningEngines() = default;

    /** Set before the first start. [message thread] */
    virtual void setCallbacks (Callbacks callbacks) = 0;

    /** Installs capture on `source` and starts the three analyses at its rate. Throws when
        capture cannot start; nothing runs then. [message thread] */
    virtual void start (CaptureSource& source) = 0;

    /** Removes the capture and ends the analyses; no callback is in progress or follows once this
        returns. [message thread] */
    virtual void stop() = 0;

    /** The pitch detector follows a new capture rate. [message thread] */
    virtual void rebuildDetector (double captureRate) = 0;

    /** All three follow a new capture rate; the key and tempo engines start afresh at it (and
        start, if they were not running). [message thread] */
    virtual void rateChanged (double captureRate) = 0;

    /** This product's pitch, key and tempo engines, not running. [message thread] */
    static std::unique_ptr<ListeningEngines> create();
};

} // namespace n5
