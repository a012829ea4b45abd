#pragma once

#include "audio/AudioAccess.h"
#include "audio/AudioGraph.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <functional>

namespace n5
{

/** The application's way to the microphone: the default input of the shared audio graph.

    Linux has no microphone permission of its own, so the answer is whether the default input
    device opens with at least one input channel. While capturing it watches the device: a device
    that fails, disappears, or delivers no input for stallTimeoutMs ends capture and is reported
    through onCaptureLost, so a deaf device never passes for a listening one. */
class MicrophoneAccess final : public AudioAccess,
                               public CaptureSource,
                               private AudioGraph::Listener,
                               private juce::Timer
{
public:
    static constexpr int stallTimeoutMs = 3000;

    /** [message thread] */
    MicrophoneAccess();
    ~MicrophoneAccess() override;

    /** Asks for the microphone: yes when the default input device opens with at least one input
        channel (it stays open for listening), no otherwise. `answer` runs later on the message
        thread, never before this returns. [message thread] */
    static void request (std::function<void (bool granted)> answer);

    // AudioAccess
    void requestPermission (std::function<void (bool granted)> answer) override { request (std::move (answer)); }
    CaptureSource& captureSource() override { return *this; }

    // CaptureSource
    void startCapture (Callback callback) override;
    void stopCapture() override;
    double captureSampleRate() const override;

private:
    void audioDeviceChanged() override;
    void timerCallback() override;
    void loseCapture();

    static constexpr int checkIntervalMs = 500;

    AudioGraph& graph;
    bool capturing = false;
    std::uint64_t lastCaptured = 0;
    int quietMs = 0;
};

} // namespace n5
