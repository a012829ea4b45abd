// Helpers for component tests: offscreen rendering, pixel comparison, simulated clicks and a
// message pump for delayed callbacks. No display needed.
#pragma once

#include "design/Theme.h"
#include "tests/support/MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace n5::testkit
{

/** Paints a component (and its children) over a background into a new image, one pixel per
    point unless scaled. */
inline juce::Image render (juce::Component& component, juce::Colour background = Theme::chassis, float scale = 1.0f)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) component.getWidth() * scale),
                       juce::roundToInt ((float) component.getHeight() * scale), true);
    juce::Graphics g (image);
    g.fillAll (background);
    g.addTransform (juce::AffineTransform::scale (scale));
    component.paintEntireComponent (g, true);
    return image;
}

/** Writes an image as a PNG file in place of whatever was there; false when it cannot be written. */
inline bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}

/** Writes a picture of a component, with a margin of background around it, as a PNG file (for
    the galleries a person looks at); false when the file cannot be written. */
inline bool savePicture (juce::Component& component, const juce::File& file, float scale = 2.0f, int margin = 16,
                         juce::Colour background = Theme::chassis)
{
    juce::Image image (juce::Image::RGB, juce::roundToInt ((float) (component.getWidth() + 2 * margin) * scale),
                       juce::roundToInt ((float) (component.getHeight() + 2 * margin) * scale), true);
    {
        juce::Graphics g (image);
        g.fillAll (background);
        g.addTransform (juce::AffineTransform::translation ((float) margin, (float) margin).scaled (scale));
        component.paintEntireComponent (g, true);
    }

    return writePng (image, file);
}

/** What a colour looks like drawn over an opaque background. */
inline juce::Colour over (juce::Colour colour, juce::Colour background = Theme::chassis)
{
    return background.overlaidWith (colour);
}

/** The largest difference of the three channels. */
inline int distance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()));
}

/** True when the pixel matches the colour within a small rounding tolerance. */
inline bool near (juce::Colour pixel, juce::Colour expected, int tolerance = 3)
{
    return distance (pixel, expected) <= tolerance;
}

/** The pixel at a point of the image (in points at scale 1). */
inline juce::Colour pixel (const juce::Image& image, juce::Point<float> p)
{
    return image.getPixelAt ((int) std::floor (p.x), (int) std::floor (p.y));
}

/** How many pixels of an area are within tolerance of a colour. */
inline int countNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 24)
{
    int count = 0;

    for (auto y = area.getY(); y < area.getBottom(); ++y)
        for (auto x = area.getX(); x < area.getRight(); ++x)
            if (near (image.getPixelAt (x, y), colour, tolerance))
                ++count;

    return count;
}

/** How many pixels of an area differ from a colour by more than the tolerance. */
inline int countAwayFrom (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 24)
{
    return area.getWidth() * area.getHeight() - countNear (image, area, colour, tolerance);
}

/** A left-button mouse event on a component, pressed at down and now at position. */
inline juce::MouseEvent mouseEvent (juce::Component& component, juce::Point<float> position, juce::Point<float> down,
                                    juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                             &component, &component, now, down, now, 1, position != down);
}

/** Presses at down and releases at up (a click when they are the same point). */
inline void click (juce::Component& component, juce::Point<float> up, std::optional<juce::Point<float>> down = std::nullopt)
{
    const auto pressedAt = down.value_or (up);
    component.mouseDown (mouseEvent (component, pressedAt, pressedAt));
    component.mouseUp (mouseEvent (component, up, pressedAt));
}

/** Runs the message loop for a while, so timers and delayed calls fire. */
inline void pumpMessages (int milliseconds)
{
    testkit::runMessagesFor (std::chrono::milliseconds (milliseconds));
}

/** True when two images hold the same pixels. */
inline bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < da.height; ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (std::size_t) (da.width * da.pixelStride)) != 0)
            return false;

    return true;
}

/** Runs the message loop until the component looks the same in every render over `still`
    (each animation, roll or fade has ended), at most for `timeout`; true when it came to rest. */
inline bool settle (juce::Component& component, std::chrono::milliseconds still = std::chrono::milliseconds (300),
                    std::chrono::milliseconds timeout = std::chrono::seconds (5))
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + timeout;
    auto last = render (component);
    auto stillSince = Clock::now();

    while (Clock::now() - stillSince < still)
    {
        if (Clock::now() >= deadline)
            return false;

        testkit::runMessagesFor (std::chrono::milliseconds (20));
        auto next = render (component);

        if (! samePixels (last, next))
        {
            last = next;
            stillSince = Clock::now();
        }
    }

    return true;
}

} // namespace n5::testkit
