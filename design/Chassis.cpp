/*
 * Paints the chassis as a radial gradient from its highlight colour out to the plain chassis
 * colour.
 */
#include "design/Chassis.h"

#include "design/Theme.h"

namespace n5
{

void paintChassis (juce::Graphics& g, juce::Rectangle<float> area)
{
    constexpr float radius = 600.0f;
    // The centre sits a tenth of the height above the top edge, e.g. 40 points for a 400-point
    // area, and the plain colour is reached 600 points out.
    const juce::Point<float> centre { area.getCentreX(), area.getY() - 0.1f * area.getHeight() };

    g.setGradientFill (juce::ColourGradient (Theme::chassisHi, centre,
                                             Theme::chassis, centre.translated (radius, 0.0f), true));
    g.fillRect (area);
}

} // namespace n5
