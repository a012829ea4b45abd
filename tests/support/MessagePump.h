#pragma once

// Runs the JUCE message loop from a test (the test's thread is the message thread).

#include <juce_events/juce_events.h>

#include <chrono>
#include <thread>

namespace juce
{
// JUCE's own step of the message loop on Linux; runDispatchLoopUntil is compiled out with modal
// loops.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace n5::testkit
{

/** Delivers every message already queued. */
inline void deliverPendingMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

/** Runs the message loop until `done()` holds or `timeout` has passed; true when it holds. */
template <typename Condition>
bool runMessagesUntil (Condition&& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;

    while (! done())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;

        if (! juce::dispatchNextMessageOnSystemQueue (true))
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    return true;
}

/** Runs the message loop for `duration`. */
inline void runMessagesFor (std::chrono::milliseconds duration)
{
    runMessagesUntil ([] { return false; }, duration);
}

} // namespace n5::testkit
