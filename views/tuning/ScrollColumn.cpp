/*
 * Lays out caller-owned components as a scrolling column, each sized to its ideal size for the
 * visible width and stacked top to bottom with a fixed gap, and sizes the inner column to fit them
 * so the viewport can scroll it. The inner Column calls layOut again whenever a child reports a
 * new ideal size, and a lock flag holds back mouse-wheel scrolling.
 */
#include "views/tuning/ScrollColumn.h"

namespace n5
{

ScrollColumn::ScrollColumn (float gap)
    : spacing (gap)
{
    // Both bars are hidden but vertical scrolling without a bar stays allowed; drag-scrolling is
    // turned off, so a drag inside goes to the items.
    setScrollBarsShown (false, false, true, false);
    setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::never);
    setViewedComponent (&column, false);
}

void ScrollColumn::addItem (juce::Component& item)
{
    items.add (&item);
    column.addAndMakeVisible (item);
    layOut();
}

void ScrollColumn::layOut()
{
    const auto width = (float) getMaximumVisibleWidth();
    float y = 0.0f;

    for (auto* item : items)
    {
        if (! item->isVisible())
            continue;

        // Width is asked first and capped at the visible width, then height is asked at that
        // width, so an item that wraps grows taller instead of wider.
        const auto itemWidth = juce::jmin (width, IdealSize::of (*item, width).width);
        const auto itemHeight = IdealSize::of (*item, itemWidth).height;
        item->setBounds (juce::Rectangle<float> (0.0f, y, itemWidth, itemHeight).toNearestInt());
        y += itemHeight + spacing;
    }

    // Drops the gap after the last item; with no visible items y is 0, and jmax keeps the height
    // at 0 instead of minus the spacing.
    column.setSize (juce::roundToInt (width), juce::roundToInt (juce::jmax (0.0f, y - spacing)));
}

void ScrollColumn::resized()
{
    juce::Viewport::resized();
    layOut();
}

void ScrollColumn::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! scrollLocked)
        juce::Viewport::mouseWheelMove (e, wheel);
}

} // namespace n5
