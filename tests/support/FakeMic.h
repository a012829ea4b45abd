#pragma once

// fake-mic (../shared/tools) from a JUCE test program: a private JACK server on its dummy driver
// (paced in real time, no sound card) whose microphone loops a sound file and which records what
// our outputs send. The program defines N5_FAKE_MIC, the tool's path.

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace n5::testkit
{

/** Runs a program to its end (killing it after `timeoutMs`); true when it exits with 0. */
inline bool runTool (const juce::StringArray& args, juce::String* output = nullptr, int timeoutMs = 20000)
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

/** One fake-mic server for one home folder. Our process reaches it through JACK_DEFAULT_SERVER
    and HOME, set here as `fake-mic run` would; neither is touched when it does not start. */
class FakeMic
{
public:
    /** The line fake-mic ends a good start with, followed by the server's name. */
    static constexpr const char* marker = "JACK_DEFAULT_SERVER=";

    /** The server's name from fake-mic's output: the rest of the line that begins with the marker;
        empty when no line does. */
    static juce::String serverNameIn (const juce::String& output)
    {
        for (const auto& line : juce::StringArray::fromLines (output))
            if (line.startsWith (marker))
                return line.fromFirstOccurrenceOf (marker, false, false).trim();

        return {};
    }

    /** Starts the server with the microphone looping `source` and, when given, our outputs
        recorded into `record` (written by stop()). See isRunning(). */
    FakeMic (const juce::File& home, const juce::File& source, const juce::File& record = {})
        : homeDir (home)
    {
        juce::StringArray args { N5_FAKE_MIC, "start", home.getFullPathName(), source.getFullPathName() };
        if (record != juce::File())
            args.add (record.getFullPathName());

        const bool started = runTool (args, &output);
        server = started ? serverNameIn (output) : juce::String();
        running = server.isNotEmpty();

        if (running)
        {
            setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
            setenv ("JACK_DEFAULT_SERVER", server.toRawUTF8(), 1);
        }
    }

    ~FakeMic() { stop(); }

    FakeMic (const FakeMic&) = delete;
    FakeMic& operator= (const FakeMic&) = delete;

    bool isRunning() const { return running; }

    /** What fake-mic printed when it started. */
    const juce::String& startOutput() const { return output; }

    /** Switches the microphone to another file. */
    bool play (const juce::File& source) { return runTool ({ N5_FAKE_MIC, "play", homeDir.getFullPathName(), source.getFullPathName() }); }

    /** Ends the server, waiting until it is gone; the recording is written. */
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

    /** True once fake-mic records our two outputs, each on its own channel (out_1 on rec_1, out_2
        on rec_2), and still does a moment later. fake-mic wires a port twice, the second time onto
        the other channel, when our ports register while it takes its first look at the ports: such
        a second wire is undone here. */
    bool recordsOurOutput()
    {
        const auto wiredOnce = [this] {
            int wired = 0;
            forEachConnectionOfOurs (":out_", [&wired] (const juce::String& port, const juce::String& other) {
                if (! other.startsWith ("fake-mic:rec_"))
                    return;
                if (port.getTrailingIntValue() == other.getTrailingIntValue())
                    ++wired;
                else
                    runTool ({ "jack_disconnect", port, other });
            });
            return wired == 2;
        };

        if (! wiredOnce())
            return false;

        juce::Thread::sleep (200); // fake-mic looks for new ports every 50 ms
        return wiredOnce();
    }

    /** True while our client has ports on the server. */
    bool hasOurClient()
    {
        juce::String listing;
        return runTool ({ "jack_lsp" }, &listing) && listing.contains ("N-5:");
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
    juce::String output, server;
    bool running = false;
};

/** Starts fake-mic into `mic`. A start that fails is a fatal failure of the case: call it inside
    ASSERT_NO_FATAL_FAILURE, so the case ends there. */
inline void startFakeMic (std::unique_ptr<FakeMic>& mic, const juce::File& home, const juce::File& source, const juce::File& record = {})
{
    ASSERT_TRUE (juce::File (N5_FAKE_MIC).existsAsFile()) << "fake-mic not found beside the checkout";
    mic = std::make_unique<FakeMic> (home, source, record);
    ASSERT_TRUE (mic->isRunning()) << "fake-mic did not start:\n"
                                   << mic->startOutput();
}

} // namespace n5::testkit
