#include "audio/AudioGraph.h"

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <iterator>

namespace n5
{

namespace
{
constexpr const char* preferredTypes[] { "JACK", "ALSA" };

using JackMessageHandler = void (*) (const char*);

// libjack, loaded once and kept, as JUCE keeps it.
void* jackLibrary()
{
    static void* const library = dlopen ("libjack.so.0", RTLD_LAZY);
    return library;
}

// libjack's message handlers serve the whole process; JUCE's JACK device sets its own error
// handler each time it opens. While one of these lives, whatever the handlers were comes back
// when it goes: in a plug-in they are the host's.
class JackHandlersKept
{
public:
    JackHandlersKept()
    {
        if (auto* lib = jackLibrary())
            for (std::size_t i = 0; i < std::size (names); ++i)
                if ((handlers[i] = handler (lib, names[i])) != nullptr)
                    saved[i] = *handlers[i];
    }

    ~JackHandlersKept()
    {
        for (std::size_t i = 0; i < std::size (names); ++i)
            if (handlers[i] != nullptr)
                *handlers[i] = saved[i];
    }

    JackHandlersKept (const JackHandlersKept&) = delete;
    JackHandlersKept& operator= (const JackHandlersKept&) = delete;

private:
    // The variable libjack's own code uses: a program that refers to it directly holds the copy
    // that counts, and is searched first; otherwise it is the library's.
    static JackMessageHandler* handler (void* lib, const char* name)
    {
        if (auto* inProgram = dlsym (RTLD_DEFAULT, name))
            return static_cast<JackMessageHandler*> (inProgram);

        return static_cast<JackMessageHandler*> (dlsym (lib, name));
    }

    static constexpr const char* names[] { "jack_error_callback", "jack_info_callback" };
    JackMessageHandler* handlers[std::size (names)] {};
    JackMessageHandler saved[std::size (names)] {};
};

#if ! N5_PLUGIN
// libjack prints to stderr each time it looks for a server that is not there; for the
// application no server is an answer, not an error. (A plug-in leaves the host's handlers be.)
void quietenJack()
{
    if (auto* lib = jackLibrary())
        for (const auto* name : { "jack_set_error_function", "jack_set_info_function" })
            if (auto setter = reinterpret_cast<void (*) (JackMessageHandler)> (dlsym (lib, name)))
                setter ([] (const char*) {});
}
#endif

// libjack copies the server's name (JACK_DEFAULT_SERVER) into a 256-byte buffer on the stack
// without checking its length: with a longer name it must not be asked at all.
bool jackServerNameFits()
{
    const char* name = std::getenv ("JACK_DEFAULT_SERVER");
    return name == nullptr || std::strlen (name) < 256;
}
} // namespace

// Closes the device while JUCE still runs: JUCE's device layer needs its message manager.
struct AudioGraph::ShutdownHook final : juce::DeletedAtShutdown
{
    explicit ShutdownHook (AudioGraph& g)
        : graph (&g)
    {
    }

    ~ShutdownHook() override
    {
        if (graph != nullptr)
        {
            graph->hook = nullptr;
            graph->releaseDevices();
        }
    }

    AudioGraph* graph; // null once the graph has gone first
};

AudioGraph& AudioGraph::shared()
{
    static AudioGraph graph;
    return graph;
}

AudioGraph::AudioGraph()
{
#if ! N5_PLUGIN
    quietenJack();
#endif
}

AudioGraph::~AudioGraph()
{
    // Only when the process ends without JUCE's shutdown; the hook stays JUCE's.
    if (hook != nullptr)
        hook->graph = nullptr;

    releaseDevices();
}

void AudioGraph::makeDevices()
{
    // Only the two types we use, given before JUCE's first look at them, which scans every type:
    // JACK joins once libjack can be asked (see openDevice).
    devices = std::make_unique<juce::AudioDeviceManager>();
    devices->addAudioDeviceType (std::unique_ptr<juce::AudioIODeviceType> (juce::AudioIODeviceType::createAudioIODeviceType_ALSA()));
    jackAdded = false;
    devices->addAudioCallback (this);
    devices->addChangeListener (this);

    if (hook == nullptr)
        hook = new ShutdownHook (*this);
}

void AudioGraph::releaseDevices()
{
    cancelPendingUpdate();

    if (devices != nullptr)
    {
        devices->removeChangeListener (this);
        devices->removeAudioCallback (this);
        devices->closeAudioDevice();
        devices.reset();
    }

    openedWithInput = false;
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
    if (isDeviceRunning (withInput))
        return true;

    // Keeping what the device played so far matters less than an input that works.
    closeDevice();

    const JackHandlersKept handlersKept;

    if (devices == nullptr)
        makeDevices();

    if (! jackAdded && jackServerNameFits())
    {
        devices->addAudioDeviceType (std::unique_ptr<juce::AudioIODeviceType> (juce::AudioIODeviceType::createAudioIODeviceType_JACK()));
        jackAdded = true;
    }

    for (const auto* name : preferredTypes)
        for (auto* type : devices->getAvailableDeviceTypes())
            if (type->getTypeName() == name && tryOpen (*type, withInput))
                return true;

    return false;
}

bool AudioGraph::tryOpen (juce::AudioIODeviceType& type, bool withInput)
{
    if (type.getTypeName() == "JACK" && ! jackServerNameFits())
        return false;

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
