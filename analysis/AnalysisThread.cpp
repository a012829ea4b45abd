/*
 * Starts and stops one engine's reader. start sets the running flag and, with
 * Threading::ownThread, spawns a thread that sleeps on the hand-off and calls drain after each
 * wake-up; stop clears the flag, wakes that thread and joins it.
 */
#include "analysis/AnalysisThread.h"

#include <pthread.h>

namespace n5
{

AnalysisThread::~AnalysisThread()
{
    stop();
}

bool AnalysisThread::start (Threading threading, std::function<void()> drain)
{
    if (isRunning())
        return false;

    mode = threading;
    // Set before the thread exists, so the thread's first wake-up does not find the flag clear and
    // return at once.
    running.store (true, std::memory_order_release);

    if (threading == Threading::ownThread)
    {
        try
        {
            thread = std::thread ([this, drain = std::move (drain)] {
                for (;;)
                {
                    handOff.waitForWork();
                    // stop() clears the flag before waking the thread, so that wake-up ends the
                    // loop instead of draining.
                    if (! isRunning())
                        return;
                    drain();
                }
            });
        }
        catch (...)
        {
            running.store (false, std::memory_order_release);
            throw;
        }

        // Named from here, so the name is in place by the time start() returns.
        pthread_setname_np (thread.native_handle(), threadName.c_str());
    }

    return true;
}

void AnalysisThread::startAfresh (RateRequest& rate, double sampleRate, Threading threading, std::function<void()> drain)
{
    if (isRunning())
    {
        rate.requestIfChanged (sampleRate);
        return;
    }

    rate.request (sampleRate);
    start (threading, std::move (drain));
}

bool AnalysisThread::stop()
{
    if (! isRunning())
        return false;

    running.store (false, std::memory_order_release);
    handOff.wakeReader();

    if (thread.joinable())
        thread.join();

    return true;
}

} // namespace n5
