#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace n5
{

/** The faceplate's background: the chassis colour lit from just above the top edge. */
void paintChassis (juce::Graphics& g, juce::Rectangle<float> area);

/** A component that only paints the chassis; the bare window and editor show it. */
class ChassisView : public juce::Component
{
public:
    void paint (juce::Graphics& g) override { paintChassis (g, getLocalBounds().toFloat()); }
};

} // namespace n5
