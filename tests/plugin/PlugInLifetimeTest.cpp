// The plug-in's life in a host's process, as a host runs it: JUCE starts with the first N-5
// instance and shuts down with the last, and a later instance starts it again. No JUCE set-up
// of its own here, so each round's initialiser really starts and stops JUCE. Tones go to a
// private JACK server (fake-mic), which records them.

#include "audio/AudioGraph.h"
#include "audio/TonePlayer.h"
#include "plugin/N5AUViewController.h"
#include "plugin/N5AudioUnit.h"

#include "tests/support/FakeMic.h"
#include "tests/support/MessagePump.h"
#include "tests/support/SoundFiles.h"

#include <gtest/gtest.h>
#include <jack/jack.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace n5
{
namespace
{
using namespace std::chrono_literals;
using namespace n5::testkit;

// The host's own handlers for libjack's messages.
void hostsErrorHandler (const char*) {}
void hostsInfoHandler (const char*) {}

int readingsNear (const std::vector<double>& heard, double hz)
{
    return (int) std::count_if (heard.begin(), heard.end(), [hz] (double f) { return std::abs (f - hz) < 0.5; });
}
} // namespace

TEST (PlugInLifetime, AnInstanceAfterTheLastOneWentStillPlaysTonesAndTheHostsJackHandlersStay)
{
    const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("n5-plugin-life", "");
    ASSERT_TRUE (home.createDirectory());
    const auto silence = home.getChildFile ("silence.wav"), recording = home.getChildFile ("out.wav");
    ASSERT_NO_FATAL_FAILURE (writeSine (silence, 0.0, 1.0));

    std::unique_ptr<FakeMic> mic;
    ASSERT_NO_FATAL_FAILURE (startFakeMic (mic, home, silence, recording));

    jack_set_error_function (hostsErrorHandler);
    jack_set_info_function (hostsInfoHandler);

    const int notes[] { 69, 81 }; // A4 from the first instance, A5 from the one after it
    for (int note : notes)
    {
        SCOPED_TRACE ("MIDI " + juce::String (note));
        {
            const juce::ScopedJuceInitialiser_GUI juce; // the host makes an instance

            N5AudioUnit unit;
            std::unique_ptr<juce::AudioProcessorEditor> editor (unit.createEditorIfNeeded());
            ASSERT_NE (editor, nullptr);

            // A tap on a string opens the output and plays its tone.
            ASSERT_EQ (AudioGraph::shared().outputSampleRate(), 48000.0);
            ASSERT_TRUE (runMessagesUntil ([&mic] { return mic->recordsOurOutput(); }, 10s));
            TonePlayer::shared().setVolume (1.0f);
            TonePlayer::shared().play (note);
            runMessagesFor (1300ms);

            unit.editorBeingDeleted (editor.get());
            editor = nullptr;
        } // the last instance went: JUCE shuts down

        // Nothing of ours is left in the host: our client has left the server, and libjack's
        // handlers are the host's.
        EXPECT_FALSE (mic->hasOurClient());
        EXPECT_EQ (jack_error_callback, &hostsErrorHandler);
        EXPECT_EQ (jack_info_callback, &hostsInfoHandler);
    }

    mic->stop();
    const auto out = readRecording (recording);
    ASSERT_EQ (out.channels.size(), 2u);
    const auto heard = pitchesHeard (out.channels[0], out.rate);
    EXPECT_GE (readingsNear (heard, 440.0), 5);
    EXPECT_GE (readingsNear (heard, 880.0), 5);

    home.deleteRecursively();
}

} // namespace n5
