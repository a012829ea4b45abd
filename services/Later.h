#pragma once

#include <functional>

namespace n5
{

/** Runs a call on the message thread after a delay in milliseconds. The process's own is
    laterOnMessageThread(); tests pass a clock of their own. */
using Later = std::function<void (int milliseconds, std::function<void()> call)>;

/** The message thread's delay (juce::Timer::callAfterDelay). The call must guard its own target. */
Later laterOnMessageThread();

} // namespace n5
