/*
 * Supplies the process's Later, which defers each call on JUCE's message-thread timer.
 */
#include "services/Later.h"

#include <juce_events/juce_events.h>

namespace n5
{

Later laterOnMessageThread()
{
    return [] (int milliseconds, std::function<void()> call) { juce::Timer::callAfterDelay (milliseconds, std::move (call)); };
}

} // namespace n5
