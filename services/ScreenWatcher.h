#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace n5
{

/** Tells when a component comes on screen, and passes on its resizes and changes of its
    children. On screen means: the component and every parent visible, up to a window on the
    desktop; a minimised window still counts, so restoring one is no new appearance. Whether it
    was on screen when the watch began counts as the state before. [message thread]
*/
class ScreenWatcher final : private juce::ComponentMovementWatcher
{
public:
    ScreenWatcher (juce::Component& watched, std::function<void()> appeared);

    /** The rule above. */
    static bool isOnScreen (const juce::Component& component);

    /** The watched component changed size. */
    std::function<void()> onResized;

    /** A child of the watched component was added, removed or reordered. */
    std::function<void()> onChildrenChanged;

private:
    void componentMovedOrResized (bool wasMoved, bool wasResized) override;
    void componentPeerChanged() override { check(); }
    void componentVisibilityChanged() override { check(); }
    void componentChildrenChanged (juce::Component& changed) override;
    void check();

    juce::Component& watched;
    std::function<void()> onAppeared;
    bool wasOnScreen;
};

} // namespace n5
