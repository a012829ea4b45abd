// The real device path: a private JACK server on its dummy driver (paced in real time, no sound
// card), with fake-mic looping a sound file into our input and recording our output. Each case
// starts and ends its own server in its own home folder; every wait has a deadline.

#include "analysis/PitchDetector.h"
#include "audio/AudioGraph.h"
#include "audio/AudioManager.h"
#include "audio/TonePlayer.h"

#include "tests/support/FakeMic.h"
#include "tests/support/MessagePump.h"
#include "tests/support/SoundFiles.h"

#include <gtest/gtest.h>
#include <jack/jack.h>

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
using namespace n5::testkit;
using Clock = std::chrono::steady_clock;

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
        ASSERT_TRUE (home.createDirectory());
        // Whole periods, so the loop has no seam.
        ASSERT_NO_FATAL_FAILURE (writeSine (a440, 440.0, 1.0));
        ASSERT_NO_FATAL_FAILURE (writeSine (a445, 445.0, 1.0));
        ASSERT_NO_FATAL_FAILURE (writeSine (silence, 0.0, 1.0));
    }

    void TearDown() override
    {
        manager.reset();
        mic.reset();
        testkit::deliverPendingMessages();
        home.deleteRecursively();
    }

    /** A failed start is fatal: call it inside ASSERT_NO_FATAL_FAILURE. */
    void startMic (const juce::File& source, const juce::File& record = {}) { startFakeMic (mic, home, source, record); }

    /** The application's manager, listening until it hears A4 in tune. A failure is fatal: call
        it inside ASSERT_NO_FATAL_FAILURE. */
    void listenUntilA4()
    {
        manager = std::make_unique<AudioManager> (false);
        manager->start();
        ASSERT_TRUE (testkit::runMessagesUntil ([this] { return manager->isRunning() || manager->permissionDenied(); },
                                                20s));
        ASSERT_TRUE (manager->isRunning());
        ASSERT_EQ (manager->activeInputName(), "DEFAULT");

        const auto listening = Clock::now();
        ASSERT_TRUE (testkit::runMessagesUntil (hearsA4 (*manager, 0.0), 10s));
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
    ASSERT_NO_FATAL_FAILURE (startMic (a440, recording));
    ASSERT_NO_FATAL_FAILURE (listenUntilA4());
    EXPECT_LT (heardAfter, 1s);

    ASSERT_TRUE (mic->play (a445));
    EXPECT_TRUE (testkit::runMessagesUntil (hearsA4 (*manager, 1200.0 * std::log2 (445.0 / 440.0)), 10s))
        << "last heard " << manager->frequency() << " Hz";
    ASSERT_TRUE (testkit::runMessagesUntil ([this] { return mic->recordsOurOutput(); },
                                            10s));
    testkit::runMessagesFor (300ms);

    manager->stop();
    mic->stop();

    // What we heard never went out. The recording lasts as long as the case ran, which is the
    // machine's business; that it holds our outputs is what recordsOurOutput() waited for.
    const auto out = readRecording (recording);
    ASSERT_EQ (out.channels.size(), 2u);
    ASSERT_FALSE (out.channels[0].empty());
    for (const auto& ch : out.channels)
        EXPECT_EQ (peakOf (ch), 0.0f);
}

TEST_F (JackEndToEnd, AToneGoesToTheOutputInTune)
{
    ASSERT_NO_FATAL_FAILURE (startMic (silence, recording));

    ASSERT_EQ (AudioGraph::shared().outputSampleRate(), 48000.0);
    ASSERT_TRUE (testkit::runMessagesUntil ([this] { return mic->recordsOurOutput(); },
                                            10s));

    TonePlayer::shared().setVolume (1.0f);
    TonePlayer::shared().play (69);
    testkit::runMessagesFor (1600ms);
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
    ASSERT_NO_FATAL_FAILURE (startMic (a440));
    ASSERT_NO_FATAL_FAILURE (listenUntilA4());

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
        testkit::runMessagesUntil ([&] { heard = heard || inTune(); return Clock::now() >= end; },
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
    ASSERT_NO_FATAL_FAILURE (startMic (a440));
    ASSERT_NO_FATAL_FAILURE (listenUntilA4());

    mic->stop();
    EXPECT_TRUE (testkit::runMessagesUntil ([this] { return ! manager->isRunning(); },
                                            15s));
    EXPECT_FALSE (manager->note().has_value());
    EXPECT_EQ (manager->activeInputName(), "\u2014");
}

TEST_F (JackEndToEnd, ListeningEndsWhenTheInputStopsDelivering)
{
    ASSERT_NO_FATAL_FAILURE (startMic (a440));
    ASSERT_NO_FATAL_FAILURE (listenUntilA4());

    // The device runs on, but no input reaches us any more.
    ASSERT_TRUE (mic->disconnectOurInputs());
    EXPECT_TRUE (testkit::runMessagesUntil ([this] { return ! manager->isRunning(); },
                                            20s));
    EXPECT_FALSE (manager->note().has_value());
}

// No server under the name asked for, and an ALSA configuration that knows no device. A name
// longer than libjack's 256-byte buffer for it counts as no server: libjack is not asked at all.
TEST_F (JackEndToEnd, WithNoServerAndNoAlsaInputListeningIsRefusedPromptly)
{
    const auto emptyConfig = home.getChildFile ("alsa.conf");
    ASSERT_TRUE (emptyConfig.replaceWithText (""));
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv ("ALSA_CONFIG_PATH", emptyConfig.getFullPathName().toRawUTF8(), 1);

    const juce::String absent = "n5-nobody-" + juce::String (juce::Random::getSystemRandom().nextInt64());
    for (const auto& server : { absent, absent.paddedRight ('x', 256), absent.paddedRight ('x', 300) })
    {
        SCOPED_TRACE (juce::String (server.length()) + "-byte server name");
        setenv ("JACK_DEFAULT_SERVER", server.toRawUTF8(), 1);

        manager = std::make_unique<AudioManager> (false);
        manager->start();
        ASSERT_TRUE (testkit::runMessagesUntil ([this] { return manager->permissionDenied() || manager->isRunning(); },
                                                20s));
        EXPECT_TRUE (manager->permissionDenied());
        EXPECT_FALSE (manager->isRunning());
        EXPECT_EQ (manager->activeInputName(), "\u2014");

        // Tones have nowhere to go either, and say so at once.
        TonePlayer::shared().play (69);
        EXPECT_EQ (AudioGraph::shared().outputSampleRate(), 0.0);
        manager.reset();
    }

    unsetenv ("ALSA_CONFIG_PATH");
}

// fake-mic names its server on a line of its own; output without that line names nothing.
TEST (FakeMicOutput, TheServerNameComesOnlyFromTheLineThatNamesIt)
{
    const struct
    {
        const char* output;
        const char* server;
    } cases[] {
        { "JACK_DEFAULT_SERVER=fakemic123\n", "fakemic123" },
        { "jackd: starting\nJACK_DEFAULT_SERVER=fakemic9 \n", "fakemic9" },
        { "fake-mic: the JACK server did not start:\nCannot lock down 82280346 byte memory area\n", "" },
        { "", "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (FakeMic::serverNameIn (c.output), c.server) << c.output;
}

} // namespace n5
