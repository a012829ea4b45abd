#pragma once

// Drives the tuning sheet's real components with synthetic mouse events, over the component
// test helpers. The test's thread is the message thread.

#include "tests/support/ComponentTesting.h"

#include "theory/KeySelection.h"

namespace n5::testkit
{

/** Presses the component at its centre and drags to target, given in space's coordinates, in a
    few steps; releases there unless release is false. */
inline void drag (juce::Component& component, juce::Component& space, juce::Point<float> target, bool release = true)
{
    const auto start = component.getLocalBounds().toFloat().getCentre();
    const auto end = component.getLocalPoint (&space, target);
    component.mouseDown (mouseEvent (component, start, start));

    constexpr int steps = 8;
    for (int i = 1; i <= steps; ++i)
        component.mouseDrag (mouseEvent (component, start + (end - start) * ((float) i / (float) steps), start));

    if (release)
        component.mouseUp (mouseEvent (component, end, start));
}

/** Releases a component held by drag (release false), where the pointer was left. */
inline void release (juce::Component& component)
{
    component.mouseUp (mouseEvent (component, {}, {}));
}

/** Taps a component at its centre. */
inline void tap (juce::Component& component)
{
    click (component, component.getLocalBounds().toFloat().getCentre());
}

/** The ids of the rack, in order. */
inline std::vector<std::string> rackIds (const KeySelection& selection)
{
    std::vector<std::string> ids;
    for (const auto& t : selection.rack())
        ids.push_back (t.id());
    return ids;
}

} // namespace n5::testkit
