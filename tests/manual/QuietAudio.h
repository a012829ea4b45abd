// An audio state for views that must never listen: engines that do nothing and a machine that
// never answers the microphone request.
#pragma once

#include "audio/AudioManager.h"

namespace n5::manualtest
{

struct QuietEngines final : ListeningEngines
{
    void setCallbacks (Callbacks) override {}
    void start (CaptureSource&) override {}
    void stop() override {}
    void rebuildDetector (double) override {}
    void rateChanged (double) override {}
};

struct NoAccess final : AudioAccess, CaptureSource
{
    void requestPermission (std::function<void (bool)>) override {}
    CaptureSource& captureSource() override { return *this; }
    void startCapture (Callback) override {}
    void stopCapture() override {}
    double captureSampleRate() const override { return 48000.0; }
};

/** An application's audio state (not a plug-in's) that never starts listening. */
inline std::unique_ptr<AudioManager> quietAudio()
{
    return std::make_unique<AudioManager> (false, std::make_unique<QuietEngines>(), std::make_unique<NoAccess>());
}

} // namespace n5::manualtest
