#include "audio/ListeningEngines.h"

#include "audio/KeyEngine.h"
#include "audio/PitchEngine.h"
#include "audio/TempoEngine.h"

namespace n5
{

namespace
{
class Engines final : public ListeningEngines
{
public:
    Engines()
    {
        // On the audio thread, with every captured block, before the pitch work.
        pitch.onRawSamples = [this] (const float* samples, int count)
        {
            key.capture (samples, count);
            tempo.capture (samples, count);
        };
    }

    ~Engines() override { stop(); }

    void setCallbacks (Callbacks callbacks) override
    {
        pitch.onResult = std::move (callbacks.pitch);
        key.onResult = std::move (callbacks.key);
        tempo.onResult = std::move (callbacks.tempo);
    }

    void start (CaptureSource& source) override
    {
        pitch.start (source);

        const double rate = source.captureSampleRate();
        key.start (rate);
        tempo.start (rate);
    }

    void stop() override
    {
        pitch.stop();
        key.stop();
        tempo.stop();
    }

    void rebuildDetector (double captureRate) override { pitch.rebuildDetector (captureRate); }

    void rateChanged (double captureRate) override
    {
        pitch.rebuildDetector (captureRate);
        key.start (captureRate);
        tempo.start (captureRate);
    }

private:
    PitchEngine pitch;
    KeyEngine key;
    TempoEngine tempo;
};
} // namespace

std::unique_ptr<ListeningEngines> ListeningEngines::create()
{
    return std::make_unique<Engines>();
}

} // namespace n5
