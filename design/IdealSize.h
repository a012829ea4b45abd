#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace n5
{

/** A width and a height in points. */
struct Size
{
    float width = 0.0f;
    float height = 0.0f;

    bool operator== (const Size&) const = default;
};

/** Mixed into components whose size follows their content, since JUCE components have no
    intrinsic size: a parent asks before it sets bounds. Sizes are unscaled points.
*/
class IdealSize
{
public:
    virtual ~IdealSize() = default;

    /** The size wanted when offered this width; no width means "as wide as you like" (text on
        one line, rows unwrapped). The answer may be narrower or, for content that cannot shrink,
        wider than the offer. */
    virtual Size sizeThatFits (std::optional<float> width) const = 0;

    /** The size wanted with nothing offered. */
    Size getIdealSize() const { return sizeThatFits (std::nullopt); }

    /** The height wanted when laid out at this width. */
    float getIdealHeight (float width) const { return sizeThatFits (width).height; }

    /** Called after the ideal size has changed (a new label, a collapse, an animation frame),
        once the parent has been told when it is a LayoutHost. [message thread] */
    std::function<void()> onIdealSizeChanged;

    /** A component's ideal size offered a width: its own answer when it has one, else its
        current size. */
    static Size of (const juce::Component& component, std::optional<float> width = std::nullopt);

protected:
    /** Tells the parent (when it lays out by ideal sizes) and then onIdealSizeChanged. */
    void idealSizeChanged();
};

/** A parent that lays its children out by their ideal sizes and wants to hear when one changes. */
class LayoutHost
{
public:
    virtual ~LayoutHost() = default;

    /** A child's ideal size changed: lay out again, and pass it on when this one's changed too. */
    virtual void childIdealSizeChanged (juce::Component& child) = 0;
};

} // namespace n5
