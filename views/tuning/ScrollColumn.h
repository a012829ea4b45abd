#pragma once

#include "design/IdealSize.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace n5
{

/** A vertical scroll area without scroll bars holding a column of components at their ideal
    sizes, leading-aligned, one under the other. The components stay owned by the caller. Its
    scrolling can be locked, e.g. while something is dragged across it.
*/
class ScrollColumn final : public juce::Viewport
{
public:
    explicit ScrollColumn (float spacing);

    /** Appends a component to the column. */
    void addItem (juce::Component& item);

    /** While locked, the mouse wheel does not scroll. */
    void setScrollLocked (bool shouldLock) noexcept { scrollLocked = shouldLock; }
    bool isScrollLocked() const noexcept { return scrollLocked; }

    /** Measures the items again and places them at the current width. */
    void layOut();

    void resized() override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

private:
    struct Column final : juce::Component, LayoutHost
    {
        explicit Column (ScrollColumn& owner) : scroll (owner) {}
        void childIdealSizeChanged (juce::Component&) override { scroll.layOut(); }
        ScrollColumn& scroll;
    };

    Column column { *this };
    juce::Array<juce::Component*> items;
    float spacing;
    bool scrollLocked = false;
};

} // namespace n5
