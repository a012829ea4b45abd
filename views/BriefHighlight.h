#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>
#include <utility>

namespace n5
{

/** What a tap lights on an instrument view: one key or cell at a time, cleared a moment later
    unless a later tap has moved it. Lives inside its component; the delayed clear checks that
    the component still exists. [message thread]
*/
template <typename Key>
class BriefHighlight
{
public:
    /** changed gets the old and the new lit key, to repaint just those. */
    BriefHighlight (juce::Component& ownerToUse, int milliseconds, std::function<void (std::optional<Key>, std::optional<Key>)> changed)
        : owner (ownerToUse), duration (milliseconds), onChange (std::move (changed))
    {
    }

    /** The key lit now. */
    std::optional<Key> get() const noexcept { return lit; }

    /** Lights key now and clears it after the duration if it is still the one lit. */
    void light (Key key)
    {
        set (key);

        juce::Timer::callAfterDelay (duration, [safeOwner = juce::Component::SafePointer<juce::Component> (&owner), this, key] {
            if (safeOwner != nullptr && lit == key)
                set (std::nullopt);
        });
    }

private:
    void set (std::optional<Key> key)
    {
        if (lit == key)
            return;

        const auto old = std::exchange (lit, key);
        onChange (old, key);
    }

    juce::Component& owner;
    int duration;
    std::function<void (std::optional<Key>, std::optional<Key>)> onChange;
    std::optional<Key> lit;
};

} // namespace n5
