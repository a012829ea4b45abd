#include "design/Shapes.h"

#include <cmath>

namespace n5::Shapes
{

namespace
{

// How far the corner reaches into the straight edges beyond the radius; 0.6 is the curve of the
// platform's continuous corners.
constexpr float smoothing = 0.6f;

// The corner in its own frame: s runs back along the edge the outline arrives on, t along the
// edge it leaves on, both from the corner point.
struct CornerFrame
{
    juce::Point<float> corner, back, forth;

    juce::Point<float> at (float s, float t) const { return corner + back * s + forth * t; }
};

void addCorner (juce::Path& path, const CornerFrame& frame, float radius, float extent)
{
    const auto xi = juce::jlimit (0.0f, smoothing, extent / radius - 1.0f);
    const auto pi = juce::MathConstants<float>::pi;

    // The arc in the middle of the corner, and the two cubic easings either side of it.
    const auto arcAngle = 0.5f * pi * (1.0f - xi);
    const auto alpha = (0.5f * pi - arcAngle) / 2.0f;
    const auto beta = 0.25f * pi * xi;
    const auto arcChord = std::sin (arcAngle / 2.0f) * radius * std::sqrt (2.0f);
    const auto c = radius * std::tan (alpha / 2.0f) * std::cos (beta);
    const auto d = c * std::tan (beta);
    const auto b = (extent - arcChord - c - d) / 3.0f;
    const auto a = 2.0f * b;
    const auto reach = extent - a - b - c; // where the easing meets the arc

    path.lineTo (frame.at (extent, 0.0f));

    if (a + b + c > 1.0e-4f)
        path.cubicTo (frame.at (extent - a, 0.0f), frame.at (extent - a - b, 0.0f), frame.at (reach, d));

    // The arc as one cubic: a circle of the radius touching both edges.
    const auto phi0 = 0.25f * pi - arcAngle / 2.0f;
    const auto phi1 = 0.25f * pi + arcAngle / 2.0f;
    const auto k = 4.0f / 3.0f * std::tan (arcAngle / 4.0f) * radius;
    auto onCircle = [&] (float phi) { return frame.at (radius - radius * std::sin (phi), radius - radius * std::cos (phi)); };
    auto tangent = [&] (float phi) { return frame.back * -std::cos (phi) + frame.forth * std::sin (phi); };
    path.cubicTo (onCircle (phi0) + tangent (phi0) * k, onCircle (phi1) - tangent (phi1) * k, onCircle (phi1));

    if (a + b + c > 1.0e-4f)
        path.cubicTo (frame.at (0.0f, extent - a - b), frame.at (0.0f, extent - a), frame.at (0.0f, extent));
}

} // namespace

juce::Path continuousRect (juce::Rectangle<float> area, float cornerRadius)
{
    juce::Path path;
    const auto budget = juce::jmin (area.getWidth(), area.getHeight()) / 2.0f;
    const auto radius = juce::jmin (cornerRadius, budget);

    if (radius <= 0.0f)
    {
        path.addRectangle (area);
        return path;
    }

    const auto extent = juce::jmin ((1.0f + smoothing) * radius, budget);
    const CornerFrame corners[] {
        { area.getTopRight(), { -1.0f, 0.0f }, { 0.0f, 1.0f } },
        { area.getBottomRight(), { 0.0f, -1.0f }, { -1.0f, 0.0f } },
        { area.getBottomLeft(), { 1.0f, 0.0f }, { 0.0f, -1.0f } },
        { area.getTopLeft(), { 0.0f, 1.0f }, { 1.0f, 0.0f } },
    };

    path.startNewSubPath (area.getX() + extent, area.getY());

    for (const auto& corner : corners)
        addCorner (path, corner, radius, extent);

    path.closeSubPath();
    return path;
}

void fill (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius)
{
    g.fillPath (continuousRect (area, cornerRadius));
}

void strokeInside (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius, float lineWidth)
{
    g.strokePath (insideBorder (area, cornerRadius, lineWidth), juce::PathStrokeType (lineWidth));
}

juce::Path insideBorder (juce::Rectangle<float> area, float cornerRadius, float lineWidth)
{
    const auto half = lineWidth / 2.0f;
    return continuousRect (area.reduced (half), juce::jmax (0.0f, cornerRadius - half));
}

void drawShadow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, float radius,
                 juce::Point<float> offset)
{
    // JUCE blurs whole pixels: round the radius and offset, never below a one-pixel blur.
    juce::DropShadow (colour, juce::jmax (1, juce::roundToInt (radius)), offset.roundToInt()).drawForPath (g, shape);
}

void drawGlow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, float radius)
{
    drawShadow (g, shape, colour, radius, {});
}

} // namespace n5::Shapes
