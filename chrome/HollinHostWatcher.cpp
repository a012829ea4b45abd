/*
 * Keeps the card sized to its host on each resize and passes on child changes of the host itself.
 * It fires the appearance callback only when a peer or visibility change turns the host from
 * hidden to showing.
 */
#include "chrome/HollinHostWatcher.h"

namespace n5
{

// wasShowing starts from the host's state now, so a host already on screen does not fire appeared
// until it is hidden and shown again.
HollinHostWatcher::HollinHostWatcher (juce::Component& hostToWatch, juce::Component& cardToKeep, std::function<void()> onAppear,
                                      std::function<void()> onChildren)
    : juce::ComponentMovementWatcher (&hostToWatch), host (hostToWatch), card (cardToKeep), appeared (std::move (onAppear)),
      childrenChanged (std::move (onChildren)), wasShowing (host.isShowing())
{
}

void HollinHostWatcher::componentMovedOrResized (bool, bool wasResized)
{
    if (wasResized)
        card.setBounds (host.getLocalBounds());
}

void HollinHostWatcher::componentChildrenChanged (juce::Component& changed)
{
    // Any component other than the host is ignored.
    if (&changed == &host && childrenChanged)
        childrenChanged();
}

void HollinHostWatcher::check()
{
    const auto showing = host.isShowing();

    if (showing && ! wasShowing && appeared)
        appeared();

    wasShowing = showing;
}

} // namespace n5
