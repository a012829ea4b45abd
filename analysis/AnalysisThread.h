#pragma once

#include "analysis/AnalysisHandOff.h"
#include "analysis/RateRequest.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>

namespace n5
{

/** Where an engine's analysis runs: on a thread of its own, or only when its owner asks for it
    (tests and offline tools, which then get results that do not depend on thread timing). */
enum class Threading
{
    ownThread,
    caller
};

/** One engine's reader of an AnalysisHandOff: its running flag and, with Threading::ownThread,
    the named thread that sleeps on the hand-off and drains it after every wake-up.
    stop() joins the thread, so a quick stop and start never leaves two readers. */
class AnalysisThread
{
public:
    /** Linux keeps at most 15 bytes of a thread's name, and refuses a longer one silently. */
    static constexpr std::size_t maxNameLength = 15;

    /** `name` is the thread's name: a literal that fits maxNameLength. [message thread] */
    template <std::size_t N>
    requires (N - 1 <= maxNameLength)
        AnalysisThread (AnalysisHandOff& h, const char (&name)[N])
        : handOff (h), threadName (name)
    {
    }

    /** Stops first. [message thread] */
    ~AnalysisThread();

    /** Marks the engine running and, with Threading::ownThread, starts the thread that calls
        `drain` whenever slots arrive. Does nothing and returns false when already running.
        Throws what std::thread throws when no thread can be made; the engine stays stopped.
        [message thread] */
    bool start (Threading threading, std::function<void()> drain);

    /** The key and tempo engines' start. Not running: requests `sampleRate` whatever it is, so
        the analysis starts afresh before its first snapshot, and starts. Running: requests only a
        positive rate that differs from the last. [message thread] */
    void startAfresh (RateRequest& rate, double sampleRate, Threading threading, std::function<void()> drain);

    /** Clears the running flag, wakes the thread and waits for it to end (a drain in progress
        finishes first). Does nothing and returns false when not running. [message thread] */
    bool stop();

    /** [any thread] */
    bool isRunning() const noexcept { return running.load (std::memory_order_acquire); }

    /** True while running with Threading::caller: the owner may drain on its own thread.
        [message thread] */
    bool drainsOnCaller() const noexcept { return isRunning() && mode == Threading::caller; }

private:
    AnalysisHandOff& handOff;
    const std::string threadName;
    std::atomic<bool> running { false };
    Threading mode = Threading::ownThread;
    std::thread thread;
};

} // namespace n5
