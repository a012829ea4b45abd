#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <deque>
#include <functional>
#include <optional>
#include <utility>

namespace n5
{

/** What a tap lights on an instrument view: one key or cell at a time. Each tap clears its key
    a moment later unless a later tap has moved the light, so two taps on one key end the light a
    moment after the first. Lives inside its component and owns its pending clears, so nothing is
    left waiting when the component goes. [message thread]
*/
template <typename Key>
class BriefHighlight : private juce::Timer
{
public:
    /** changed gets the old and the new lit key, to repaint just those. */
    BriefHighlight (int milliseconds, std::function<void (std::optional<Key>, std::optional<Key>)> changed)
        : duration (milliseconds), onChange (std::move (changed))
    {
    }

    /** The key lit now. */
    std::optional<Key> get() const noexcept { return lit; }

    /** Lights key now and clears it after the duration if it is still the one lit. */
    void light (Key key)
    {
        set (key);
        clears.push_back ({ juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (duration), key });

        if (! isTimerRunning())
            startTimer (duration);
    }

private:
    struct Clear
    {
        juce::uint32 due;
        Key key;
    };

    void timerCallback() override
    {
        const auto now = juce::Time::getMillisecondCounter();

        // Wrap-safe: a clear is due once the counter has reached its time.
        while (! clears.empty() && static_cast<juce::int32> (clears.front().due - now) <= 0)
        {
            const auto key = clears.front().key;
            clears.pop_front();

            if (lit == key)
                set (std::nullopt);
        }

        if (clears.empty())
            stopTimer();
        else
            startTimer (juce::jmax (1, static_cast<int> (clears.front().due - now)));
    }

    void set (std::optional<Key> key)
    {
        if (lit == key)
            return;

        const auto old = std::exchange (lit, key);
        onChange (old, key);
    }

    int duration;
    std::function<void (std::optional<Key>, std::optional<Key>)> onChange;
    std::optional<Key> lit;
    std::deque<Clear> clears; // in the order they fall due: every tap waits the same time
};

} // namespace n5
