#pragma once

#include "audio/GraphProcessor.h"
#include "audio/ToneVoices.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <cstdint>
#include <memory>

namespace n5
{

/** The process's one audio device: the reference tones' eight voices go to its output, and the
    capture path takes its input. JACK serves it whenever a server answers, ALSA's default device
    otherwise. Opened by the first tone or the first listening and kept open; a device that fails,
    stops or disappears is opened again, from a fresh look at what is there, on next use.

    The device closes when JUCE shuts down, and opens afresh on the next use should JUCE start
    again: a host shuts the plug-in's JUCE down with its last instance and starts it with the next.
    In the plug-in nothing of the host's changes: libjack's message handlers, which JUCE's JACK
    device sets for the whole process, are put back as they were. */
class AudioGraph final : private juce::AudioIODeviceCallback,
                         private juce::ChangeListener,
                         private juce::AsyncUpdater
{
public:
    static constexpr int poolSize = ToneVoices::voiceCount;
    static constexpr int tapBlockSize = InputReblocker::blockSize;

    /** Told on the message thread whenever the device opens, closes, stops, restarts or changes
        its setup, also when it disappears. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void audioDeviceChanged() = 0;
    };

    /** The process's graph, made on first use. [any thread] */
    static AudioGraph& shared();

    AudioGraph();
    ~AudioGraph() override;

    /** Plays a mono tone on the next of the eight voices, interrupting what that voice played;
        returns at once. Opens the output on first use. Returns the voice, or -1 when the tone was
        dropped: no output device, or the tone was rendered for another rate than the device's
        (it would sound out of tune). [message thread] */
    int play (std::shared_ptr<const ToneBuffer> tone);

    /** The rate tones must be rendered at: the device's, opening the output if needed; 0 when no
        output opens. [message thread] */
    double outputSampleRate();

    /** The tones' volume: values above 1 play at 1, below 0 and NaN at 0. [message thread] */
    void setVolume (float newVolume) noexcept { processor.setVolume (newVolume); }

    /** The volume in use, 0 to 1. [any thread] */
    float getVolume() const noexcept { return processor.getVolume(); }

    /** Makes sure the device runs, with an input channel when `withInput`: keeps a running device
        that fits, otherwise opens the default one again. True when it runs as asked.
        [message thread] */
    bool openDevice (bool withInput);

    /** True while the device runs, and was opened with an input channel when `withInput`.
        [message thread] */
    bool isDeviceRunning (bool withInput) const;

    /** The running device's sample rate, 0 when none. [message thread] */
    double deviceSampleRate() const;

    /** Closes the device; the next use opens it again. [message thread] */
    void closeDevice();

    /** The capture hook (the capture path's, application only): the input's first channel in
        blocks of tapBlockSize samples, on the audio thread. See GraphProcessor. [message thread] */
    void setCapture (GraphProcessor::Capture capture) { processor.setCapture (std::move (capture)); }
    void clearCapture() { processor.clearCapture(); }

    /** Input samples handed on to the capture hook so far. [any thread] */
    std::uint64_t capturedSamples() const noexcept { return processor.capturedSamples(); }

    /** [message thread] */
    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

private:
    struct ShutdownHook;

    void makeDevices();
    void releaseDevices();
    bool tryOpen (juce::AudioIODeviceType& type, bool withInput);

    void audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs, float* const* outputs, int numOutputs,
                                           int numSamples, const juce::AudioIODeviceCallbackContext&) override;
    void audioDeviceAboutToStart (juce::AudioIODevice*) override {}
    void audioDeviceStopped() override {}
    void audioDeviceError (const juce::String&) override;
    void handleAsyncUpdate() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    GraphProcessor processor;
    std::unique_ptr<juce::AudioDeviceManager> devices; // made on first use after JUCE starts
    ShutdownHook* hook = nullptr;                      // JUCE's shutdown list owns it
    bool jackAdded = false;                            // the JACK type is among the devices'
    juce::ListenerList<Listener> listeners;
    bool openedWithInput = false;

    JUCE_DECLARE_NON_COPYABLE (AudioGraph)
};

} // namespace n5
