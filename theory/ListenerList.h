#pragma once

#include <algorithm>
#include <vector>

namespace n5
{

/** The listeners of an observable value: each registered once, told in the order they came. A
    listener told of a change may add or remove listeners, itself included: those removed before
    their turn are not told, those added are told from the next change on. [one thread] */
template <typename Listener>
class ListenerList
{
public:
    /** Registers a listener once, however often added; null is ignored. It must be removed
        before it dies. */
    void add (Listener* listener)
    {
        if (listener != nullptr && ! contains (listener))
            listeners.push_back (listener);
    }

    /** Unregisters a listener; unknown ones are ignored. */
    void remove (Listener* listener) { std::erase (listeners, listener); }

    bool contains (Listener* listener) const { return std::find (listeners.begin(), listeners.end(), listener) != listeners.end(); }

    std::size_t size() const noexcept { return listeners.size(); }

    /** Calls tell (listener) for every listener registered now that is still registered when its
        turn comes. */
    template <typename Tell>
    void call (Tell&& tell) const
    {
        const auto registered = listeners;

        for (auto* listener : registered)
            if (contains (listener))
                tell (*listener);
    }

private:
    std::vector<Listener*> listeners;
};

} // namespace n5
