/*
 * A Viewport that hides its own scroll bars and draws a separate vertical ScrollBar laid over its
 * right edge. update sizes the bar from the viewed component's height and the view position, and
 * runs after each resize, each scroll and each call to setIndicatorShown. Dragging the bar moves
 * the view through the Drag listener.
 */
#include "mainpage/PageScroller.h"

#include "design/Theme.h"

namespace n5
{

PageScroller::PageScroller()
{
    // Built-in bars are hidden while vertical scrolling without a bar stays allowed.
    setScrollBarsShown (false, false, true, false);
    bar.setAutoHide (false);
    bar.setColour (juce::ScrollBar::thumbColourId, Theme::ink.withAlpha (0.25f));
    bar.setColour (juce::ScrollBar::trackColourId, juce::Colours::transparentBlack);
    bar.addListener (&drag);
    addChildComponent (bar);
}

PageScroller::~PageScroller()
{
    bar.removeListener (&drag);
}

void PageScroller::setIndicatorShown (bool shouldShow)
{
    shown = shouldShow;
    update();
}

void PageScroller::resized()
{
    juce::Viewport::resized();
    bar.setBounds (getLocalBounds().removeFromRight (indicatorThickness));
    update();
}

void PageScroller::visibleAreaChanged (const juce::Rectangle<int>&)
{
    update();
}

void PageScroller::update()
{
    const auto* content = getViewedComponent();
    const auto total = content != nullptr ? content->getHeight() : 0;
    const auto visible = getHeight();

    // The limit is at least the view height, so the range stays valid when the content is shorter
    // than the view.
    bar.setRangeLimits (0.0, (double) juce::jmax (total, visible), juce::dontSendNotification);
    bar.setCurrentRange ((double) getViewPositionY(), (double) visible, juce::dontSendNotification);
    bar.setVisible (shown && total > visible);
    // Kept in front, since the viewed content is also a child of the viewport.
    bar.toFront (false);
}

void PageScroller::Drag::scrollBarMoved (juce::ScrollBar*, double newRangeStart)
{
    // Only the vertical position follows the bar; the horizontal one is kept.
    scroller.setViewPosition (scroller.getViewPositionX(), juce::roundToInt (newRangeStart));
}

} // namespace n5
