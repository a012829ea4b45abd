/*
 * Forwards each ListeningEngines call to one AnalysisEngines member, so create() yields the real
 * pitch, key and tempo engines behind an interface that tests can replace.
 */
#include "audio/ListeningEngines.h"

#include "analysis/AnalysisEngines.h"

namespace n5
{

namespace
{
class Engines final : public ListeningEngines
{
public:
    void setCallbacks (Callbacks callbacks) override
    {
        callbacks.installIn (engines);
    }

    void start (CaptureSource& source) override { engines.start (source); }

    void stop() override { engines.stop(); }

    void rebuildDetector (double captureRate) override { engines.pitch.rebuildDetector (captureRate); }

    // Key and tempo are started again rather than rebuilt, so their analysis begins afresh at the
    // new rate.
    void rateChanged (double captureRate) override
    {
        engines.pitch.rebuildDetector (captureRate);
        engines.key.start (captureRate);
        engines.tempo.start (captureRate);
    }

private:
    AnalysisEngines engines;
};
} // namespace

std::unique_ptr<ListeningEngines> ListeningEngines::create()
{
    return std::make_unique<Engines>();
}

} // namespace n5
