#include "audio/AudioGraph.h"

#include <dlfcn.h>

namespace n5
{

namespace
{
// The device is closed while JUCE still runs: JUCE's device layer needs its message manager.
struct CloseAtShutdown final : juce::DeletedAtShutdown
{
    explicit CloseAtShutdown (AudioGraph& g)
        : graph (g)
    {
    }
    ~CloseAtShutdown() override { graph.shutDown(); }
    AudioGraph& graph;
};

constexpr const char* preferredTypes[] { "JACK", "ALSA" };

// libjack prints to stderr each time it looks for a server that is not there; for us no server
// is an answer, not an error. The library stays loaded: it keeps the functions set here.
void quietenJack()
{
    if (auto* lib = dlopen ("libjack.so.0", RTLD_LAZY))
    {
        using Setter = void (*) (void (*) (const char*));

        for (const auto* name : { "jack_set_error_function", "jack_set_info_function" })
            if (auto setter = reinterpret_cast<Setter> (dlsym (lib, name)))
                setter ([] (const char*) {});
    }
}
} // namespace

AudioGraph& AudioGraph::shared()
{
    static AudioGraph graph;
    static auto* hook = new CloseAtShutdown (graph);
    juce::ignoreUnused (hook);
    return graph;
}

AudioGraph::AudioGraph()
    : devices (std::make_unique<juce::AudioDeviceManager>())
{
    quietenJack();
    devices->addAudioCallback (this);
    devices->addChangeListener (this);
}

AudioGraph::~AudioGraph()
{
    shutDown();
}

void AudioGraph::shutDown()
{
    cancelPendingUpdate();

    if (devices != nullptr)
    {
        devices->removeChangeListener (this);
        devices->removeAudioCallback (this);
        devices->closeAudioDevice();
        devices.reset();
    }

    processor.clearCapture();
}

int AudioGraph::play (std::shared_ptr<const ToneBuffer> tone)
{
    if (tone == nullptr || ! openDevice (false) || tone->sampleRate != deviceSampleRate())
        return -1;

    return processor.play (std::move (tone));
}

double AudioGraph::outputSampleRate()
{
    return openDevice (false) ? deviceSampleRate() : 0.0;
}

bool AudioGraph::isDeviceRunning (bool withInput) const
{
    auto* device = devices != nullptr ? devices->getCurrentAudioDevice() : nullptr;

    if (device == nullptr || ! device->isOpen() || ! device->isPlaying())
        return false;

    return ! withInput || (openedWithInput && ! device->getInputChannelNames().isEmpty());
}

double AudioGraph::deviceSampleRate() const
{
    auto* device = devices != nullptr ? devices->getCurrentAudioDevice() : nullptr;
    return device != nullptr && device->isOpen() ? device->getCurrentSampleRate() : 0.0;
}

bool AudioGraph::openDevice (bool withInput)
{
    if (devices == nullptr)
        return false;

    if (isDeviceRunning (withInput))
        return true;

    // Keeping what the device played so far matters less than an input that works.
    closeDevice();

    for (const auto* name : preferredTypes)
        for (auto* type : devices->getAvailableDeviceTypes())
            if (type->getTypeName() == name && tryOpen (*type, withInput))
                return true;

    return false;
}

bool AudioGraph::tryOpen (juce::AudioIODeviceType& type, bool withInput)
{
    // A fresh scan: a JACK server may have come or gone since the last one.
    type.scanForDevices();
    const auto inputs = type.getDeviceNames (true);
    const auto outputs = type.getDeviceNames (false);

    if (outputs.isEmpty() || (withInput && inputs.isEmpty()))
        return false;

    devices->setCurrentAudioDeviceType (type.getTypeName(), false);

    auto setup = devices->getAudioDeviceSetup();
    setup.outputDeviceName = outputs[type.getDefaultDeviceIndex (false)];
    setup.inputDeviceName = withInput ? inputs[type.getDefaultDeviceIndex (true)] : juce::String();
    setup.useDefaultOutputChannels = false;
    setup.outputChannels.clear();
    setup.outputChannels.setRange (0, 2, true);
    setup.useDefaultInputChannels = false;
    setup.inputChannels.clear();
    if (withInput)
        setup.inputChannels.setBit (0);
    setup.sampleRate = 0.0;
    setup.bufferSize = 0;

    openedWithInput = withInput;

    if (devices->setAudioDeviceSetup (setup, false).isEmpty() && isDeviceRunning (withInput))
        return true;

    closeDevice();
    return false;
}

void AudioGraph::closeDevice()
{
    openedWithInput = false;

    if (devices != nullptr)
        devices->closeAudioDevice();
}

void AudioGraph::audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs, float* const* outputs, int numOutputs,
                                                   int numSamples, const juce::AudioIODeviceCallbackContext&)
{
    processor.process (inputs, numInputs, outputs, numOutputs, numSamples);
}

void AudioGraph::audioDeviceError (const juce::String&)
{
    // Any thread: the device is closed on the message thread, which reports it as gone.
    triggerAsyncUpdate();
}

void AudioGraph::handleAsyncUpdate()
{
    closeDevice();
    listeners.call ([] (Listener& l) { l.audioDeviceChanged(); });
}

void AudioGraph::changeListenerCallback (juce::ChangeBroadcaster*)
{
    listeners.call ([] (Listener& l) { l.audioDeviceChanged(); });
}

} // namespace n5
