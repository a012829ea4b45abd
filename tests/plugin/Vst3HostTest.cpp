// A VST3 host on JUCE's own hosting: loads the built bundle as a desktop host does, runs audio
// through it at the block sizes and rates hosts use, and shows its editor in a window on the
// private display the test runs on, where the plug-in's own embedded window is read back.
#include "design/Theme.h"
#include "tests/plugin/XDisplay.h"
#include "tests/support/ComponentTesting.h"
#include "tests/support/HostSamples.h"
#include "tests/support/MessagePump.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <jack/jack.h>

namespace n5
{
namespace
{
using namespace std::chrono_literals;

constexpr int maxBlock = 4096;
constexpr double twoPi = 6.283185307179586;
constexpr float unwritten = 12345.0f;

/** The plug-in's audio as a host hands it over: both channels in place in one buffer (JUCE's
    way), or input and output in buffers of their own (the way of many other hosts). */
enum class Buffers
{
    inPlace,
    separate
};

/** The plug-in's own VST3 component, under JUCE's wrapping. */
Steinberg::Vst::IComponent* componentOf (juce::AudioPluginInstance& plugin)
{
    struct Visitor final : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
        Steinberg::Vst::IComponent* component = nullptr;
    } visitor;

    plugin.getExtensions (visitor);
    return visitor.component;
}

/** Runs blocks of a host's input through the plug-in, each time through one of `ways`, and
    expects every sample out exactly as it went in, and nothing written past the block. */
void expectBitForBit (juce::AudioPluginInstance& plugin, std::initializer_list<int> blockSizes,
                      std::initializer_list<Buffers> ways = { Buffers::inPlace, Buffers::separate })
{
    testkit::HostInput input;
    std::vector<std::vector<float>> in (2, std::vector<float> (maxBlock + 1)), out = in;
    float* inputs[] { in[0].data(), in[1].data() };
    float* outputs[] { out[0].data(), out[1].data() };

    for (auto way : ways)
        for (int frames : blockSizes)
        {
            SCOPED_TRACE (juce::String (way == Buffers::inPlace ? "in place, " : "separate, ") + juce::String (frames) + " frames");
            for (auto& channel : in)
                std::fill (channel.begin(), channel.end(), unwritten);
            for (auto& channel : out)
                std::fill (channel.begin(), channel.end(), unwritten);
            for (std::uint32_t ch = 0; ch < 2; ++ch)
                for (int n = 0; n < frames; ++n)
                    in[ch][(size_t) n] = input.next (ch);

            if (way == Buffers::inPlace)
            {
                for (std::uint32_t ch = 0; ch < 2; ++ch)
                    std::copy (in[ch].begin(), in[ch].end(), out[ch].begin());
                juce::AudioBuffer<float> buffer (outputs, 2, frames);
                juce::MidiBuffer midi;
                plugin.processBlock (buffer, midi);
            }
            else
            {
                // What JUCE's host does for us, with buses of our own.
                Steinberg::Vst::IAudioProcessor* processor = nullptr;
                ASSERT_EQ (componentOf (plugin)->queryInterface (Steinberg::Vst::IAudioProcessor::iid, (void**) &processor), Steinberg::kResultOk);

                Steinberg::Vst::AudioBusBuffers inBus, outBus;
                inBus.numChannels = outBus.numChannels = 2;
                inBus.channelBuffers32 = inputs;
                outBus.channelBuffers32 = outputs;

                Steinberg::Vst::ProcessData data;
                data.processMode = Steinberg::Vst::kRealtime;
                data.symbolicSampleSize = Steinberg::Vst::kSample32;
                data.numSamples = frames;
                data.numInputs = data.numOutputs = 1;
                data.inputs = &inBus;
                data.outputs = &outBus;
                EXPECT_EQ (processor->process (data), Steinberg::kResultOk);
                processor->release();
            }

            for (std::uint32_t ch = 0; ch < 2; ++ch)
            {
                int mismatches = 0;
                for (int n = 0; n < frames; ++n)
                    mismatches += testkit::bitsOf (out[ch][(size_t) n]) != testkit::bitsOf (in[ch][(size_t) n]);

                EXPECT_EQ (mismatches, 0) << "channel " << ch;
                EXPECT_EQ (out[ch][(size_t) frames], unwritten) << "wrote past the block on channel " << ch;
            }
        }
}

/** The host's window around the plug-in's editor, at the display's top-left corner; it follows
    the editor's size. */
class HostWindow final : public juce::DocumentWindow
{
public:
    explicit HostWindow (juce::AudioProcessorEditor& editor)
        : DocumentWindow ("N-5", juce::Colours::black, 0)
    {
        setUsingNativeTitleBar (true);
        setContentNonOwned (&editor, true);
        setTopLeftPosition (0, 0);
        setVisible (true);
    }

    void closeButtonPressed() override {}
};

/** The plug-in's editor, made by the host and shown in a window of the host's, until it goes. */
struct OpenEditor
{
    explicit OpenEditor (juce::AudioPluginInstance& plugin)
        : editor (plugin.createEditorIfNeeded())
    {
        if (editor != nullptr)
            window = std::make_unique<HostWindow> (*editor);
    }

    ~OpenEditor()
    {
        window = nullptr;
        editor = nullptr;
    }

    /** What the editor shows on the display now. */
    juce::Image face (const testkit::XDisplay& display) const
    {
        auto* peer = editor->getPeer();
        if (peer == nullptr)
            return {};

        return display.grab (peer->getNativeHandle(), peer->getComponent().getLocalArea (editor.get(), editor->getLocalBounds()));
    }

    /** A click on the editor's face, at a point of the face. */
    void press (juce::Point<int> point, const testkit::XDisplay& display) const
    {
        if (auto* peer = editor->getPeer())
            display.click (peer->getNativeHandle(), peer->getComponent().getLocalPoint (editor.get(), point));
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<HostWindow> window;
};

/** The faceplate is drawn: its chassis fills much of the lower half. */
bool showsTheFace (const juce::Image& face)
{
    if (! face.isValid())
        return false;

    const auto lowerHalf = face.getBounds().withTrimmedTop (face.getHeight() / 2);
    return testkit::countNear (face, lowerHalf, Theme::chassis, 4) > lowerHalf.getWidth() * lowerHalf.getHeight() / 5;
}

/** The tuner of a face at its preferred size shows a note in tune: the meter's centre and the
    note lit, no red on the meter. */
bool showsANoteInTune (const juce::Image& face)
{
    if (! face.isValid())
        return false;

    const auto meterCentreLit = testkit::countNear (face, { 440, 85, 40, 18 }, Theme::signal) > 100;
    const auto meterRed = testkit::countNear (face, { 380, 85, 160, 18 }, Theme::ledRed) > 0;
    const auto noteLit = testkit::countNear (face, { 430, 120, 60, 50 }, Theme::signal) > 100;
    return meterCentreLit && noteLit && ! meterRed;
}

/** A host playing a sine into the plug-in's two inputs, a block at a time. */
class Sine
{
public:
    Sine (juce::AudioPluginInstance& p, double rate, double hz, float gain = 0.4f)
        : plugin (p), step (twoPi * hz / rate), level (gain)
    {
    }

    void playBlock()
    {
        for (int k = 0; k < buffer.getNumSamples(); ++k, phase += step)
            for (int ch = 0; ch < 2; ++ch)
                buffer.setSample (ch, k, level * (float) std::sin (phase));

        plugin.processBlock (buffer, midi);
    }

private:
    juce::AudioPluginInstance& plugin;
    double step, phase = 0.0;
    float level;
    juce::AudioBuffer<float> buffer { 2, 512 };
    juce::MidiBuffer midi;
};

/** Where the plug-in plays its reference tones when the host's machine runs JACK: a private
    server (fake-mic's, on its dummy driver, paced in real time), and a client of the test's own
    that hears what the plug-in's own client sends to its first output. The plug-in finds the
    server as it would in a user's session, through JACK_DEFAULT_SERVER. */
class JackOutput
{
public:
    explicit JackOutput (const juce::File& homeFolder)
        : home (homeFolder)
    {
        // fake-mic's microphone plays a second of silence: the plug-in records nothing.
        const auto silence = home.getChildFile ("silence.wav");
        if (! home.createDirectory() || ! run ({ "sox", "-n", "-r", "48000", "-c", "1", "-b", "16", silence.getFullPathName(), "trim", "0", "1" }))
            return;

        started = run ({ N5_FAKE_MIC, "start", home.getFullPathName(), silence.getFullPathName() }, &startOutput);
        const juce::String marker ("JACK_DEFAULT_SERVER=");
        if (! started || ! startOutput.contains (marker))
            return;

        if (const auto* before = std::getenv ("JACK_DEFAULT_SERVER"))
            serverBefore = before;
        setenv ("JACK_DEFAULT_SERVER", startOutput.fromLastOccurrenceOf (marker, false, false).trim().toRawUTF8(), 1);
        client = jack_client_open ("n5-vst3-host", JackNoStartServer, nullptr);
        if (client == nullptr)
            return;

        input = jack_port_register (client, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        jack_set_process_callback (
            client, [] (jack_nframes_t frames, void* self) { return static_cast<JackOutput*> (self)->process (frames); }, this);
        ready = input != nullptr && jack_activate (client) == 0;
    }

    ~JackOutput()
    {
        if (client != nullptr)
            jack_client_close (client);
        if (started)
            run ({ N5_FAKE_MIC, "stop", home.getFullPathName() });
        // Back to the name the test started with (one no server has), not JACK's default server.
        if (serverBefore)
            setenv ("JACK_DEFAULT_SERVER", serverBefore->c_str(), 1);
        else
            unsetenv ("JACK_DEFAULT_SERVER");
        home.deleteRecursively();
    }

    bool isReady() const { return ready; }

    /** What fake-mic said when it started. */
    const juce::String& whatFakeMicSaid() const { return startOutput; }

    /** The plug-in's first output, once its client is on the server. */
    juce::String pluginOutput() const
    {
        juce::String name;
        if (const char** ports = jack_get_ports (client, "^N-5[^:]*:out_1$", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput))
        {
            name = ports[0];
            jack_free (ports);
        }
        return name;
    }

    /** Listens to that output from now on. */
    bool listenTo (const juce::String& output)
    {
        const auto result = jack_connect (client, output.toRawUTF8(), jack_port_name (input));
        return result == 0 || result == EEXIST;
    }

    /** The loudest sample heard since last asked. */
    float takePeak() { return peak.exchange (0.0f); }

private:
    static bool run (const juce::StringArray& args, juce::String* output = nullptr)
    {
        juce::ChildProcess child;
        if (! child.start (args) || ! child.waitForProcessToFinish (30000))
            return false;
        if (output != nullptr)
            *output = child.readAllProcessOutput();
        return child.getExitCode() == 0;
    }

    int process (jack_nframes_t frames)
    {
        const auto* samples = static_cast<const float*> (jack_port_get_buffer (input, frames));
        float loudest = 0.0f;
        for (jack_nframes_t n = 0; n < frames; ++n)
            loudest = std::max (loudest, std::abs (samples[n]));

        auto seen = peak.load();
        while (loudest > seen && ! peak.compare_exchange_weak (seen, loudest))
        {
        }
        return 0;
    }

    juce::File home;
    std::optional<std::string> serverBefore;
    juce::String startOutput;
    bool started = false, ready = false;
    jack_client_t* client = nullptr;
    jack_port_t* input = nullptr;
    std::atomic<float> peak { 0.0f };
};
} // namespace

class Vst3Host : public ::testing::Test
{
protected:
    juce::VST3PluginFormat format;
    juce::PluginDescription description;
    testkit::XDisplay display;

    void SetUp() override
    {
        // A desktop host is on the display before it loads anything: what the plug-in leaves
        // there is counted from then on.
        ASSERT_NE (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay(), nullptr);

        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile (found, N5_VST3_BUNDLE);
        ASSERT_EQ (found.size(), 1) << "plug-ins found in " << N5_VST3_BUNDLE;
        description = *found[0];
    }

    std::unique_ptr<juce::AudioPluginInstance> load()
    {
        juce::String error;
        auto plugin = format.createInstanceFromDescription (description, 48000.0, 512, error);
        EXPECT_NE (plugin, nullptr) << error;
        return plugin;
    }

    /** Runs the host's messages, playing `sine` between them, until the editor's face passes
        `check` or 20 s have passed. */
    bool playUntilTheFace (const OpenEditor& open, Sine* sine, bool (*check) (const juce::Image&))
    {
        int blocks = 0;
        return testkit::runMessagesUntil ([&] {
            if (sine != nullptr)
                sine->playBlock();
            // Reading the display is slow next to a block: look every few blocks.
            return ++blocks % 8 == 1 && check (open.face (display));
        },
                                          20s);
    }

    /** The editor opens on the display, and a 440 Hz tone on the inputs shows on its tuner in
        tune. */
    void expectTheEditorToShowA440 (juce::AudioPluginInstance& plugin, double rate)
    {
        OpenEditor open (plugin);
        ASSERT_NE (open.editor, nullptr);
        ASSERT_TRUE (playUntilTheFace (open, nullptr, showsTheFace));

        EXPECT_FALSE (showsANoteInTune (open.face (display))) << "before any tone";

        Sine a440 (plugin, rate, 440.0);
        EXPECT_TRUE (playUntilTheFace (open, &a440, showsANoteInTune));
    }

    /** Waits until the display holds `count` windows again: all that an editor or an instance
        opened has gone. */
    bool windowsBackTo (int count)
    {
        return testkit::runMessagesUntil ([&] { return display.countWindows() == count; }, 10s);
    }
};

TEST_F (Vst3Host, TheBundleHoldsOneEffectNamedN5WithAStereoInputAndAStereoOutput)
{
    EXPECT_EQ (description.name, "N-5");
    EXPECT_EQ (description.manufacturerName, "Hollin");
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);

    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (plugin->getName(), "N-5");
    ASSERT_EQ (plugin->getBusCount (true), 1);
    ASSERT_EQ (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getChannelLayoutOfBus (true, 0), juce::AudioChannelSet::stereo());
    EXPECT_EQ (plugin->getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo());
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_EQ (plugin->getLatencySamples(), 0);
    EXPECT_TRUE (plugin->hasEditor());

    // No parameters of its own: a VST3 host sees only the bypass switch every VST3 plug-in has.
    ASSERT_EQ (plugin->getParameters().size(), 1);
    EXPECT_EQ (plugin->getParameters()[0], plugin->getBypassParameter());
}

TEST_F (Vst3Host, AudioPassesThroughBitForBitAtEveryBlockSizeAndRate)
{
    for (double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        SCOPED_TRACE (rate);
        auto plugin = load();
        ASSERT_NE (plugin, nullptr);
        plugin->prepareToPlay (rate, maxBlock);
        expectBitForBit (*plugin, { 1, 64, 333, 2048, 4096, 1, 4096 });
        plugin->releaseResources();
    }
}

TEST_F (Vst3Host, PreparingAgainAtAnotherRateWithoutAReleaseStillPassesAudioBitForBit)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    for (auto [rate, block] : { std::pair { 48000.0, 512 }, { 192000.0, 4096 }, { 44100.0, 333 }, { 96000.0, 64 } })
    {
        SCOPED_TRACE (rate);
        plugin->prepareToPlay (rate, block);
        expectBitForBit (*plugin, { block, 1, block });
    }

    plugin->releaseResources();
}

TEST_F (Vst3Host, BypassedByTheHostAudioStillPassesThroughBitForBit)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, maxBlock);
    ASSERT_NE (plugin->getBypassParameter(), nullptr);
    plugin->getBypassParameter()->setValueNotifyingHost (1.0f);
    expectBitForBit (*plugin, { 64, 4096, 1 });
    plugin->releaseResources();
}

TEST_F (Vst3Host, TheEditorOpensShowsItsFaceAtAnAllowedSizeAndClosesThreeTimesOnOneInstance)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 512);
    const auto windowsBefore = display.countWindows();

    for (int opening = 1; opening <= 3; ++opening)
    {
        SCOPED_TRACE (opening);
        {
            OpenEditor open (*plugin);
            ASSERT_NE (open.editor, nullptr);
            EXPECT_EQ (plugin->getActiveEditor(), open.editor.get());
            ASSERT_TRUE (playUntilTheFace (open, nullptr, showsTheFace));
            EXPECT_EQ (open.editor->getWidth(), 919);
            EXPECT_EQ (open.editor->getHeight(), 642);

            // A host's window made smaller than the face allows: the plug-in holds its minimum.
            open.editor->setSize (500, 300);
            EXPECT_EQ (open.editor->getWidth(), 736);
            EXPECT_EQ (open.editor->getHeight(), 420);
            EXPECT_TRUE (playUntilTheFace (open, nullptr, [] (const juce::Image& face) { return face.getWidth() == 736 && showsTheFace (face); }));
        }

        EXPECT_EQ (plugin->getActiveEditor(), nullptr);
        EXPECT_TRUE (windowsBackTo (windowsBefore)) << "windows left on the display:\n"
                                                    << display.listWindows();
        expectBitForBit (*plugin, { 512 }, { Buffers::inPlace });
    }

    plugin->releaseResources();
}

TEST_F (Vst3Host, A440OnTheInputsShowsInTuneOnTheFaceAfterEachPreparationAtANewRate)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    // Had the analysis kept the first rate, 440 Hz at 44.1 kHz would read 479 Hz, far sharp.
    for (double rate : { 48000.0, 44100.0 })
    {
        SCOPED_TRACE (rate);
        plugin->prepareToPlay (rate, 512);
        expectTheEditorToShowA440 (*plugin, rate);
    }

    plugin->releaseResources();
}

TEST_F (Vst3Host, ASecondInstanceMadeAfterTheFirstHasGoneWorksAsTheFirstDid)
{
    const auto windowsBefore = display.countWindows();

    for (int instance = 1; instance <= 2; ++instance)
    {
        SCOPED_TRACE (instance);
        auto plugin = load();
        ASSERT_NE (plugin, nullptr);
        plugin->prepareToPlay (48000.0, maxBlock);
        expectBitForBit (*plugin, { 333, 4096 });
        expectTheEditorToShowA440 (*plugin, 48000.0);
        plugin->releaseResources();
        plugin = nullptr;
        EXPECT_TRUE (windowsBackTo (windowsBefore)) << "windows left on the display:\n"
                                                    << display.listWindows();
    }
}

// Reference tones are the plug-in's own sound: they go to the machine's output, not the host's.
TEST_F (Vst3Host, ReferenceTonesStillPlayFromASecondInstanceAfterTheFirstHasGone)
{
    // One folder for every run: fake-mic first ends a server that a run which died left there.
    JackOutput jack (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("fake-mic"));
    ASSERT_TRUE (jack.isReady()) << "no private JACK server to play tones on; fake-mic said:\n"
                                 << jack.whatFakeMicSaid();

    for (int instance = 1; instance <= 2; ++instance)
    {
        SCOPED_TRACE (instance);
        auto plugin = load();
        ASSERT_NE (plugin, nullptr);
        plugin->prepareToPlay (48000.0, 512);
        {
            OpenEditor open (*plugin);
            ASSERT_NE (open.editor, nullptr);
            ASSERT_TRUE (playUntilTheFace (open, nullptr, showsTheFace));

            // The tuner's A2 string plays its tone; the first tone opens the plug-in's output.
            const auto pressA2 = [&] { open.press ({ 242, 146 }, display); };
            pressA2();
            juce::String output;
            const bool opened = testkit::runMessagesUntil ([&] { return (output = jack.pluginOutput()).isNotEmpty(); }, 20s);
            ASSERT_TRUE (opened) << "the plug-in's output never reached the JACK server";

            ASSERT_TRUE (jack.listenTo (output));
            jack.takePeak();
            pressA2();
            EXPECT_TRUE (testkit::runMessagesUntil ([&] { return jack.takePeak() > 0.05f; }, 20s)) << "no tone heard on " << output;
        }
        plugin->releaseResources();
    }
}

} // namespace n5
