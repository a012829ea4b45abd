// The real device path: a private JACK server on its dummy driver (paced in real time, no sound
// card), with fake-mic looping a sound file into our input and recording our output. Each case
// starts and ends its own server in its own home folder; every wait has a deadline.

#include "analysis/PitchDetector.h"
#include "audio/AudioGraph.h"
#include "audio/AudioManager.h"
#include "audio/TonePlayer.h"

#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>
#include <jack/jack.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <span>

namespace n5
{

namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

bool runTool (const juce::StringArray& args, juce::String* output = nullptr, int timeoutMs = 20000)
{
    juce::ChildProcess child;
    if (! child.start (args, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return false;

    if (! child.waitForProcessToFinish (timeoutMs))
    {
        child.kill();
        return false;
    }

    if (output != nullptr)
        *output = child.readAllProcessOutput();

    return child.getExitCode() == 0;
}

void writeSine (const juce::File& file, double hz, double seconds, double rate = 48000.0)
{
    SF_INFO info {};
    info.samplerate = static_cast<int> (rate);
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;

    std::vector<float> samples (static_cast<std::size_t> (seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = hz > 0.0 ? static_cast<float> (0.5 * std::sin (2.0 * std::numbers::pi * hz * static_cast<double> (i) / rate)) : 0.0f;

    SNDFILE* f = sf_open (file.getFullPathName().toRawUTF8(), SFM_WRITE, &info);
    ASSERT_NE (f, nullptr);
    sf_writef_float (f, samples.data(), static_cast<sf_count_t> (samples.size()));
    sf_close (f);
}

struct Recording
{
    int rate = 0;
    std::vector<std::vector<float>> channels;
};

Recording readRecording (const juce::File& file)
{
    Recording r;
    SF_INFO info {};
    SNDFILE* f = sf_open (file.getFullPathName().toRawUTF8(), SFM_READ, &info);
    if (f == nullptr)
        return r;

    std::vector<float> interleaved (static_cast<std::size_t> (info.frames * info.channels));
    sf_readf_float (f, interleaved.data(), info.frames);
    sf_close (f);

    r.rate = info.samplerate;
    r.channels.assign (static_cast<std::size_t> (info.channels), {});
    for (sf_count_t i = 0; i < info.frames; ++i)
        for (int ch = 0; ch < info.channels; ++ch)
            r.channels[static_cast<std::size_t> (ch)].push_back (interleaved[static_cast<std::size_t> (i * info.channels + ch)]);
    return r;
}

float peakOf (std::span<const float> s)
{
    float peak = 0.0f;
    for (float v : s)
        peak = std::max (peak, std::abs (v));
    return peak;
}

// fake-mic: a private JACK server whose "microphone" loops a file. Our process reaches it
// through JACK_DEFAULT_SERVER and HOME, set here as `fake-mic run` would.
class FakeMic
{
public:
    FakeMic (const juce::File& home, const juce::File& source, const juce::File& record = {})
        : homeDir (home)
    {
        juce::StringArray args { N5_FAKE_MIC, "start", home.getFullPathName(), source.getFullPathName() };
        if (record != juce::File())
            args.add (record.getFullPathName());

        juce::String output;
        running = runTool (args, &output);
        server = output.fromLastOccurrenceOf ("JACK_DEFAULT_SERVER=", false, false).trim();
        running = running && server.isNotEmpty();

        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        setenv ("JACK_DEFAULT_SERVER", server.toRawUTF8(), 1);
    }

    ~FakeMic() { stop(); }

    bool isRunning() const { return running; }

    bool play (const juce::File& source) { return runTool ({ N5_FAKE_MIC, "play", homeDir.getFullPathName(), source.getFullPathName() }); }

    /** Ends the server; the recording is written. */
    void stop()
    {
        if (std::exchange (running, false))
            runTool ({ N5_FAKE_MIC, "stop", homeDir.getFullPathName() });
    }

    /** Cuts every connection into our inputs (the patchbay names our client "N-5"). */
    bool disconnectOurInputs()
    {
        bool ok = true;
        forEachConnectionOfOurs (":in_", [&ok] (const juce::String& port, const juce::String& other) { ok = runTool ({ "jack_disconnect", other, port }) && ok; });
        return ok;
    }

    /** True once fake-mic records what both our outputs send. */
    bool recordsOurOutput()
    {
        int wired = 0;
        forEachConnectionOfOurs (":out_", [&wired] (const juce::String&, const juce::String& other) { wired += other.startsWith ("fake-mic:rec_") ? 1 : 0; });
        return wired >= 2;
    }

private:
    // Calls `fn (port, connectedPort)` for each connection of our ports whose name has `kind`.
    template <typename Fn>
    void forEachConnectionOfOurs (const char* kind, Fn&& fn)
    {
        juce::String listing;
        if (! runTool ({ "jack_lsp", "-c" }, &listing))
            return;

        juce::String port;
        for (const auto& line : juce::StringArray::fromLines (listing))
        {
            if (! line.startsWithChar (' ') && ! line.startsWithChar ('\t'))
                port = line.trim();
            else if (port.startsWith ("N-5:") && port.contains (kind))
                fn (port, line.trim());
        }
    }

    juce::File homeDir;
    juce::String server;
    bool running = false;
};

// The server's own frame clock: how much audio the device has run, whatever the machine's load.
class JackClock
{
public:
    JackClock()
        : client (jack_client_open ("n5-clock", JackNoStartServer, nullptr))
    {
    }
    ~JackClock()
    {
        if (client != nullptr)
            jack_client_close (client);
    }

    bool isOpen() const { return client != nullptr; }
    jack_nframes_t frames() const { return jack_frame_time (client); }

private:
    jack_client_t* client;
};

std::function<bool()> hearsA4 (const AudioManager& manager, double cents)
{
    return [&manager, cents] {
        const auto& n = manager.note();
        return n.has_value() && n->name == "A" && n->octave == 4 && std::abs (n->cents - cents) < 1.0;
    };
}
} // namespace

class JackEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (juce::File (N5_FAKE_MIC).existsAsFile()) << "fake-mic not found beside the checkout";
        ASSERT_TRUE (home.createDirectory());
        writeSine (a440, 440.0, 1.0); // whole periods, so the loop has no seam
        writeSine (a445, 445.0, 1.0);
        writeSine (silence, 0.0, 1.0);
    }

    void TearDown() override
    {
        manager.reset();
        mic.reset();
        test::deliverPendingMessages();
        home.deleteRecursively();
    }

    void startMic (const juce::File& source, const juce::File& record = {})
    {
        mic = std::make_unique<FakeMic> (home, source, record);
        ASSERT_TRUE (mic->isRunning());
    }

    /** The application's manager, listening until it hears A4 in tune. */
    void listenUntilA4()
    {
        manager = std::make_unique<AudioManager> (false);
        manager->start();
        ASSERT_TRUE (test::runMessagesUntil ([this] { return manager->isRunning() || manager->permissionDenied(); },
                                             20s));
        ASSERT_TRUE (manager->isRunning());
        ASSERT_EQ (manager->activeInputName(), "DEFAULT");

        const auto listening = Clock::now();
        ASSERT_TRUE (test::runMessagesUntil (hearsA4 (*manager, 0.0), 10s));
        heardAfter = Clock::now() - listening;
    }

    juce::File home = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("n5-jack", "");
    juce::File a440 = home.getChildFile ("a440.wav");
    juce::File a445 = home.getChildFile ("a445.wav");
    juce::File silence = home.getChildFile ("silence.wav");
    juce::File recording = home.getChildFile ("out.wav");

    std::unique_ptr<FakeMic> mic;
    std::unique_ptr<AudioManager> manager;
    Clock::duration heardAfter {};
};

TEST_F (JackEndToEnd, ListeningNamesTheNoteWithinASecondAndFollowsAChange)
{
    startMic (a440, recording);
    listenUntilA4();
    EXPECT_LT (heardAfter, 1s);

    ASSERT_TRUE (mic->play (a445));
    EXPECT_TRUE (test::runMessagesUntil (hearsA4 (*manager, 1200.0 * std::log2 (445.0 / 440.0)), 10s))
        << "last heard " << manager->frequency() << " Hz";
    ASSERT_TRUE (test::runMessagesUntil ([this] { return mic->recordsOurOutput(); },
                                         10s));
    test::runMessagesFor (300ms);

    manager->stop();
    mic->stop();

    // What we heard never went out.
    const auto out = readRecording (recording);
    ASSERT_FALSE (out.channels.empty());
    ASSERT_GT (out.channels[0].size(), 48000u);
    for (const auto& ch : out.channels)
        EXPECT_EQ (peakOf (ch), 0.0f);
}

TEST_F (JackEndToEnd, AToneGoesToTheOutputInTune)
{
    startMic (silence, recording);

    ASSERT_EQ (AudioGraph::shared().outputSampleRate(), 48000.0);
    ASSERT_TRUE (test::runMessagesUntil ([this] { return mic->recordsOurOutput(); },
                                         10s));

    TonePlayer::shared().setVolume (1.0f);
    TonePlayer::shared().play (69);
    test::runMessagesFor (1600ms);
    mic->stop();

    const auto out = readRecording (recording);
    ASSERT_EQ (out.rate, 48000);
    ASSERT_EQ (out.channels.size(), 2u);

    for (const auto& ch : out.channels)
    {
        const auto onset = std::find_if (ch.begin(), ch.end(), [] (float v) { return std::abs (v) > 1.0e-3f; });
        ASSERT_NE (onset, ch.end()) << "no tone was recorded";
        EXPECT_LT (peakOf (ch), 0.405f);

        // Windows across the tone's body, past its attack; the middle reading counts, so one
        // cycle lost on a loaded machine cannot spoil it.
        PitchDetector detector (0.15f, 0.35f, 48000.0, 55.0, 1200.0);
        std::vector<double> heard;
        for (auto start = static_cast<std::size_t> (onset - ch.begin()) + 4800; start + 2048 < ch.size() && heard.size() < 9; start += 4800)
            if (const auto f = detector.frequency (std::span<const float> (ch).subspan (start, 2048)))
                heard.push_back (*f);

        ASSERT_GE (heard.size(), 5u);
        std::nth_element (heard.begin(), heard.begin() + heard.size() / 2, heard.end());
        EXPECT_NEAR (heard[heard.size() / 2], 440.0, 0.5);
    }
}

TEST_F (JackEndToEnd, TenSecondsOfListeningKeepDeliveringInputInRealTime)
{
    startMic (a440);
    listenUntilA4();

    JackClock clock;
    ASSERT_TRUE (clock.isOpen());

    auto& graph = AudioGraph::shared();
    const auto firstSample = graph.capturedSamples();
    const auto firstFrame = clock.frames();
    const auto inTune = hearsA4 (*manager, 0.0);

    int secondsWithTheNote = 0;
    for (int second = 0; second < 10; ++second)
    {
        bool heard = false;
        const auto end = Clock::now() + 1s;
        test::runMessagesUntil ([&] { heard = heard || inTune(); return Clock::now() >= end; },
                                2s);
        secondsWithTheNote += heard ? 1 : 0;
    }

    // Measured against the server's clock: on a saturated machine a client without real-time
    // priority misses some cycles (JACK skips it), but a stall or a lost stream shows at once.
    // That no sample is lost between device and engines is the re-blocker's test.
    const auto served = static_cast<double> (static_cast<jack_nframes_t> (clock.frames() - firstFrame));
    const auto captured = static_cast<double> (graph.capturedSamples() - firstSample);

    EXPECT_GT (served, 2.0 * 48000.0);
    EXPECT_GT (captured, 0.75 * served);
    EXPECT_LT (captured, served + 4096.0);
    EXPECT_EQ (secondsWithTheNote, 10);
    EXPECT_TRUE (manager->isRunning());
}

TEST_F (JackEndToEnd, ListeningEndsWhenTheServerGoesAway)
{
    startMic (a440);
    listenUntilA4();

    mic->stop();
    EXPECT_TRUE (test::runMessagesUntil ([this] { return ! manager->isRunning(); },
                                         15s));
    EXPECT_FALSE (manager->note().has_value());
    EXPECT_EQ (manager->activeInputName(), "\u2014");
}

TEST_F (JackEndToEnd, ListeningEndsWhenTheInputStopsDelivering)
{
    startMic (a440);
    listenUntilA4();

    // The device runs on, but no input reaches us any more.
    ASSERT_TRUE (mic->disconnectOurInputs());
    EXPECT_TRUE (test::runMessagesUntil ([this] { return ! manager->isRunning(); },
                                         20s));
    EXPECT_FALSE (manager->note().has_value());
}

TEST_F (JackEndToEnd, WithNoServerAndNoAlsaInputListeningIsRefusedPromptly)
{
    // No JACK server under this name, and an ALSA configuration that knows no device.
    const auto emptyConfig = home.getChildFile ("alsa.conf");
    ASSERT_TRUE (emptyConfig.replaceWithText (""));
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv ("JACK_DEFAULT_SERVER", ("n5-nobody-" + juce::String (juce::Random::getSystemRandom().nextInt64())).toRawUTF8(), 1);
    setenv ("ALSA_CONFIG_PATH", emptyConfig.getFullPathName().toRawUTF8(), 1);

    manager = std::make_unique<AudioManager> (false);
    manager->start();
    ASSERT_TRUE (test::runMessagesUntil ([this] { return manager->permissionDenied() || manager->isRunning(); },
                                         20s));
    EXPECT_TRUE (manager->permissionDenied());
    EXPECT_FALSE (manager->isRunning());
    EXPECT_EQ (manager->activeInputName(), "\u2014");

    // Tones have nowhere to go either, and say so at once.
    TonePlayer::shared().play (69);
    EXPECT_EQ (AudioGraph::shared().outputSampleRate(), 0.0);

    unsetenv ("ALSA_CONFIG_PATH");
}

} // namespace n5
