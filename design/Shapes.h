#pragma once

#include <juce_graphics/juce_graphics.h>

namespace n5::Shapes
{

/** A rounded rectangle with continuous corners: each corner eases out of the straight edge
    instead of meeting a circular arc abruptly. The radius is clamped to half the shorter side. */
juce::Path continuousRect (juce::Rectangle<float> area, float cornerRadius);

/** Fills a continuous rounded rectangle in the current colour. */
void fill (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius);

/** Strokes the outline of a continuous rounded rectangle inside its edge: the shape inset by
    half the line width, so nothing spills outside area. Current colour. */
void strokeInside (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius, float lineWidth);

/** The path strokeInside() strokes, for a caller that keeps it: the outline inset by half the line. */
juce::Path insideBorder (juce::Rectangle<float> area, float cornerRadius, float lineWidth);

/** A soft shadow of the path's shape (drawn under it), blur radius and offset in points. */
void drawShadow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, float radius,
                 juce::Point<float> offset);

/** A glow: a shadow with no offset, spreading evenly around the shape. */
void drawGlow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, float radius);

} // namespace n5::Shapes
