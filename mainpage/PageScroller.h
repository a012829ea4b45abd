#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace n5
{

/** A vertical scroll view whose indicator floats over the content's right edge instead of taking
    width from it, so a column keeps its width (and its alignment with what is above it) whether
    it scrolls or not. The indicator shows only while the content is taller than the view.
*/
class PageScroller final : public juce::Viewport
{
public:
    static constexpr int indicatorThickness = 8;

    PageScroller();
    ~PageScroller() override;

    /** Show the floating indicator (the page can still be scrolled without it). */
    void setIndicatorShown (bool shouldShow);

    juce::ScrollBar& indicator() noexcept { return bar; }

    void resized() override;
    void visibleAreaChanged (const juce::Rectangle<int>& newVisibleArea) override;

private:
    // The viewport is already a scroll-bar listener (of its own bars); this one hears the indicator.
    struct Drag final : juce::ScrollBar::Listener
    {
        explicit Drag (PageScroller& s) : scroller (s) {}
        void scrollBarMoved (juce::ScrollBar*, double newRangeStart) override;
        PageScroller& scroller;
    };

    void update();

    juce::ScrollBar bar { true };
    Drag drag { *this };
    bool shown = true;
};

} // namespace n5
