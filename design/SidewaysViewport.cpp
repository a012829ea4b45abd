/*
 * Turns a juce::Viewport into a bar-less strip that scrolls by dragging and by horizontal or
 * shift-held wheel movement.
 */
#include "design/SidewaysViewport.h"

namespace n5
{

SidewaysViewport::SidewaysViewport()
{
    setScrollBarsShown (false, false, false, true);
    setScrollOnDragMode (ScrollOnDragMode::all);
}

void SidewaysViewport::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The juce::Component base passes other wheel events up to the parent.
    if (wheel.deltaX != 0.0f || e.mods.isShiftDown())
        juce::Viewport::mouseWheelMove (e, wheel);
    else
        juce::Component::mouseWheelMove (e, wheel);
}

} // namespace n5
