/*
 * Watches a component through JUCE's movement watcher. Peer and visibility changes rerun the
 * on-screen test, and the appeared callback fires only when the state goes from off to on.
 * Resizes, and changes to the watched component's own children, pass through to optional
 * callbacks.
 */
#include "services/ScreenWatcher.h"

namespace n5
{

ScreenWatcher::ScreenWatcher (juce::Component& toWatch, std::function<void()> appeared)
    : juce::ComponentMovementWatcher (&toWatch), watched (toWatch), onAppeared (std::move (appeared)),
      wasOnScreen (isOnScreen (toWatch))
{
}

bool ScreenWatcher::isOnScreen (const juce::Component& component)
{
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
    {
        if (! c->isVisible())
            return false;

        if (c->getParentComponent() == nullptr)
            return c->isOnDesktop();
    }

    return false;
}

void ScreenWatcher::componentMovedOrResized (bool, bool wasResized)
{
    if (wasResized && onResized)
        onResized();
}

void ScreenWatcher::componentChildrenChanged (juce::Component& changed)
{
    // Child changes reported for any other component in the watched chain are ignored.
    if (&changed == &watched && onChildrenChanged)
        onChildrenChanged();
}

void ScreenWatcher::check()
{
    const auto now = isOnScreen (watched);
    const auto appeared = now && ! wasOnScreen;
    wasOnScreen = now;

    // Last: the call may end this watch.
    if (appeared && onAppeared)
        onAppeared();
}

} // namespace n5
