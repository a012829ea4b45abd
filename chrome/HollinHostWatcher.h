#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace n5
{

/** Keeps a card laid over its host (the window's content): sized to the host, told each time the
    host comes on screen, and told when the host gains or loses a child (so a card that must stay
    on top can rise again).
    [message thread]
*/
class HollinHostWatcher final : public juce::ComponentMovementWatcher
{
public:
    HollinHostWatcher (juce::Component& host, juce::Component& card, std::function<void()> appeared,
                       std::function<void()> childrenChanged = {});

    void componentMovedOrResized (bool, bool wasResized) override;
    void componentPeerChanged() override { check(); }
    void componentVisibilityChanged() override { check(); }
    void componentChildrenChanged (juce::Component& changed) override;

private:
    void check();

    juce::Component& host;
    juce::Component& card;
    std::function<void()> appeared, childrenChanged;
    bool wasShowing;
};

} // namespace n5
