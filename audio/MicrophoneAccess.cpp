/*
 * Captures the shared audio graph's default input: startCapture opens the device and installs the
 * callback, then a timer checks every half second whether the graph's captured-sample count has
 * moved. Device-change notices and the timer both end a dead capture through loseCapture, which
 * stops capture and reports it.
 */
#include "audio/MicrophoneAccess.h"

#include <stdexcept>

namespace n5
{

MicrophoneAccess::MicrophoneAccess()
    : graph (AudioGraph::shared())
{
    graph.addListener (this);
}

MicrophoneAccess::~MicrophoneAccess()
{
    stopCapture();
    graph.removeListener (this);
}

void MicrophoneAccess::request (std::function<void (bool granted)> answer)
{
    juce::MessageManager::callAsync ([answer = std::move (answer)] { answer (AudioGraph::shared().openDevice (true)); });
}

void MicrophoneAccess::startCapture (Callback callback)
{
    if (! graph.openDevice (true))
        throw std::runtime_error ("no input device with an input channel");

    graph.setCapture (std::move (callback));
    capturing = true;
    // Taking the baseline now keeps samples counted before this capture from passing for progress.
    lastCaptured = graph.capturedSamples();
    quietMs = 0;
    startTimer (checkIntervalMs);
}

void MicrophoneAccess::stopCapture()
{
    stopTimer();

    if (capturing)
    {
        capturing = false;
        graph.clearCapture();
    }
}

double MicrophoneAccess::captureSampleRate() const
{
    const double rate = graph.deviceSampleRate();
    return rate > 0.0 ? rate : 44100.0;
}

void MicrophoneAccess::audioDeviceChanged()
{
    if (capturing && ! graph.isDeviceRunning (true))
        loseCapture();

    if (onRouteChange)
        onRouteChange();
}

void MicrophoneAccess::timerCallback()
{
    const auto captured = graph.capturedSamples();
    // Each quiet tick adds 500 ms and any new sample resets the count, so capture is lost after
    // six ticks without input.
    quietMs = captured == lastCaptured ? quietMs + checkIntervalMs : 0;
    lastCaptured = captured;

    if (quietMs >= stallTimeoutMs)
    {
        // A stalled device is opened afresh by the next start.
        graph.closeDevice();
        loseCapture();
    }
}

void MicrophoneAccess::loseCapture()
{
    stopCapture();

    if (onCaptureLost)
        onCaptureLost();
}

} // namespace n5
