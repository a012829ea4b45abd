/*
 * Wraps a TagFace in a juce::Button that paints nothing itself, so the face does all the drawing.
 */
#include "design/Tag.h"

namespace n5
{

Tag::Tag (const juce::String& label, bool active, juce::Colour activeColour, std::function<void()> clickAction)
    : juce::Button (label), action (std::move (clickAction)), face (label, active, activeColour)
{
    setButtonText (label); // what assistive technology reads
    setWantsKeyboardFocus (false);
    // The face ignores the mouse so that clicks land on the button and run the action.
    face.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (face);
}

void Tag::setLabel (const juce::String& newLabel)
{
    // The button text feeds accessibility; the face draws the label.
    setButtonText (newLabel);
    face.setLabel (newLabel);
}

void Tag::clicked()
{
    if (action)
        action();
}

} // namespace n5
