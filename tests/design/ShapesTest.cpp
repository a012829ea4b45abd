/*
 * Checks the path and drawing helpers in Shapes by their results. The outline from continuousRect
 * is probed point by point with juce::Path::contains. strokeInside and drawGlow are drawn into
 * small images, and their pixels are compared with theme colours. edgeDepth turns an outline into
 * a number by walking down from y = 0 until the point falls inside, so the corner profile can be
 * set against a circular arc.
 */
#include "design/Shapes.h"
#include "tests/support/ComponentTesting.h"

#include <gtest/gtest.h>

namespace n5
{

using namespace testkit;

namespace
{

// How far below the top edge the outline runs at x (the first y inside the path).
float edgeDepth (const juce::Path& path, float x)
{
    // Steps of 0.002 set the resolution, so the 0.004 limits below allow at most two steps of
    // depth; the scan stops at 30, half the height of the test rectangle.
    for (auto y = 0.0f; y < 30.0f; y += 0.002f)
        if (path.contains (x, y))
            return y;

    // Reaching 30 means no point of the column was inside, which reads as the deepest possible
    // edge.
    return 30.0f;
}

} // namespace

TEST (Shapes, ContinuousCornersEaseOutOfTheEdgesFurtherThanCircularOnes)
{
    const juce::Rectangle<float> area (0, 0, 100, 60);
    const auto radius = 10.0f;
    const auto path = Shapes::continuousRect (area, radius);
    // Depth of a circular arc of radius r at x is r minus the circle's height there; at x = 3 that
    // is 10 - sqrt(100 - 49), about 2.86.
    auto circleDepth = [&] (float x) { return radius - std::sqrt (radius * radius - (radius - x) * (radius - x)); };

    EXPECT_EQ (path.getBounds(), area);
    EXPECT_TRUE (path.contains (50, 30));

    // A circular corner meets the edge at x = r; the continuous one still bends there and
    // reaches the edge only at 1.6 r.
    EXPECT_GT (edgeDepth (path, radius), 0.01f);
    // 1.6 r + 0.5 is x = 16.5, just past where the outline is expected to meet the top edge.
    EXPECT_LT (edgeDepth (path, 1.6f * radius + 0.5f), 0.004f);
    EXPECT_LT (edgeDepth (path, 50.0f), 0.004f);

    // Nearer the corner it follows the circle closely: the same size of rounding.
    EXPECT_NEAR (edgeDepth (path, 0.3f * radius), circleDepth (0.3f * radius), 0.3f);

    // The four corners are alike.
    for (const auto& corner : { juce::Point<float> (0.6f, 0.6f), { 99.4f, 0.6f }, { 99.4f, 59.4f }, { 0.6f, 59.4f } })
        EXPECT_FALSE (path.contains (corner));

    // With r = 10 the points at 3.5 lie about 9.2 from each corner's arc centre, inside even a
    // circular corner, while the points at 0.6 lie about 13.3 away.
    for (const auto& inside : { juce::Point<float> (3.5f, 3.5f), { 96.5f, 3.5f }, { 96.5f, 56.5f }, { 3.5f, 56.5f } })
        EXPECT_TRUE (path.contains (inside));
}

TEST (Shapes, OversizedRadiiStayInsideTheRectangle)
{
    // 17 is exactly half the 34-point height and 500 far exceeds it; for each, the outline must
    // still span the rectangle and no more.
    for (const auto radius : { 0.0f, 17.0f, 500.0f })
    {
        SCOPED_TRACE (radius);
        const juce::Rectangle<float> area (5, 5, 80, 34);
        const auto bounds = Shapes::continuousRect (area, radius).getBounds();

        EXPECT_NEAR (bounds.getX(), 5.0f, 0.01f);
        EXPECT_NEAR (bounds.getRight(), 85.0f, 0.01f);
        EXPECT_NEAR (bounds.getHeight(), 34.0f, 0.01f);
    }
}

TEST (Shapes, StrokeInsideKeepsTheWholeLineWithinTheArea)
{
    juce::Image image (juce::Image::RGB, 40, 40, true);
    juce::Graphics g (image);
    g.fillAll (Theme::chassis);
    g.setColour (Theme::hairline);
    // Corner radius 0 and a 2-point line. A stroke centred on the edge at x = 10 would reach
    // column 9, so the expected pixels put both line columns inside the area: 10 and 11 on the
    // left, 28 and 29 on the right.
    Shapes::strokeInside (g, { 10, 10, 20, 20 }, 0.0f, 2.0f);

    EXPECT_TRUE (near (image.getPixelAt (10, 20), Theme::hairline));
    EXPECT_TRUE (near (image.getPixelAt (11, 20), Theme::hairline));
    EXPECT_TRUE (near (image.getPixelAt (12, 20), Theme::chassis));
    EXPECT_TRUE (near (image.getPixelAt (9, 20), Theme::chassis));
    EXPECT_TRUE (near (image.getPixelAt (29, 20), Theme::hairline));
    EXPECT_TRUE (near (image.getPixelAt (30, 20), Theme::chassis));
}

TEST (Shapes, AGlowSpreadsEvenlyAroundTheShape)
{
    juce::Image image (juce::Image::RGB, 60, 60, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    juce::Path dot;
    dot.addEllipse (20, 20, 20, 20);
    Shapes::drawGlow (g, dot, Theme::signal, 8.0f);

    // Pixel centres at 17.5 and 42.5 both lie 2.5 from the dot's edge, as do the ones above and
    // below it; only the green channel is compared.
    const auto left = image.getPixelAt (17, 30).getGreen();
    EXPECT_GT (left, 20);
    EXPECT_NEAR (image.getPixelAt (42, 30).getGreen(), left, 6);
    EXPECT_NEAR (image.getPixelAt (30, 17).getGreen(), left, 6);
    EXPECT_NEAR (image.getPixelAt (30, 42).getGreen(), left, 6);
    // This pixel is about 29 beyond the dot's edge, well past the 8 passed to drawGlow, so it
    // stays black.
    EXPECT_EQ (image.getPixelAt (2, 2).getGreen(), 0);
}

} // namespace n5
