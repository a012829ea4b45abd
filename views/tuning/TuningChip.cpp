/*
 * Turns a chip's raw mouse events into tap, drag and release calls on its TuningChipGestures
 * handler. The only state is the dragging flag: mouseDown clears it, and the first move past
 * dragThreshold sets it.
 */
#include "views/tuning/TuningChip.h"

namespace n5
{

TuningChip::TuningChip (const juce::String& chipLabel, std::string tuningId, bool rack, TuningChipGestures& handler)
    : TagFace (chipLabel, false, Theme::brass), id (std::move (tuningId)), onRack (rack), gestures (handler)
{
    setTitle (chipLabel);
}

void TuningChip::mouseDown (const juce::MouseEvent&)
{
    dragging = false;
}

void TuningChip::mouseDrag (const juce::MouseEvent& e)
{
    // Distances are in points of the drag space; the sheet is drawn unscaled, so local ones serve.
    if (! dragging && e.position.getDistanceFrom (e.mouseDownPosition) < dragThreshold)
        return;

    dragging = true;
    // Once dragging has begun, every further move is reported, converted into the handler's drag
    // space.
    gestures.chipDragged (*this, e.getEventRelativeTo (&gestures.dragSpace()).position);
}

void TuningChip::mouseUp (const juce::MouseEvent&)
{
    // A drag ends in a release and never also in a tap. The flag is cleared before the handler
    // runs.
    if (dragging)
    {
        dragging = false;
        gestures.chipReleased (*this);
        return;
    }

    gestures.chipTapped (*this);
}

std::unique_ptr<juce::AccessibilityHandler> TuningChip::createAccessibilityHandler()
{
    // A screen reader's press action is reported as a tap, so it selects just as a click does.
    return std::make_unique<juce::AccessibilityHandler> (
        *this, juce::AccessibilityRole::button,
        juce::AccessibilityActions().addAction (juce::AccessibilityActionType::press, [this] { gestures.chipTapped (*this); }));
}

} // namespace n5
