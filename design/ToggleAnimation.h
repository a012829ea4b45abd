#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace n5
{

/** Eases a value between 0 and 1: by default over 0.18 s on an ease-in-out curve (the
    faceplate's collapse and open toggles), or over another time on another curve (a card's fade).
    The owner reads value() while painting or laying out. [message thread]
*/
class ToggleAnimation final : private juce::Timer
{
public:
    /** Length of one toggle in seconds. */
    static constexpr double duration = 0.18;

    /** A timing curve: the cubic Bézier from (0, 0) to (1, 1) with control points (x1, y1) and
        (x2, y2). */
    struct Curve
    {
        float x1, y1, x2, y2;
    };

    static constexpr Curve easeInOutCurve { 0.42f, 0.0f, 0.58f, 1.0f };
    static constexpr Curve easeOutCurve { 0.0f, 0.0f, 0.58f, 1.0f };
    static constexpr Curve easeInCurve { 0.42f, 0.0f, 1.0f, 1.0f };

    explicit ToggleAnimation (float initialValue = 0.0f);

    /** Runs from the current value to target over the full duration, easing in and out. */
    void animateTo (float target) { animateTo (target, duration, easeInOutCurve); }

    /** Runs from the current value to target over `seconds` on `curve`. */
    void animateTo (float target, double seconds, Curve curve);

    /** Sets the value at once and stops any animation. */
    void jumpTo (float target);

    /** The current value. */
    float value() const noexcept { return current; }

    /** The value the animation is heading for (the current one when idle). */
    float target() const noexcept { return to; }

    /** True while a toggle runs. */
    bool isAnimating() const { return isTimerRunning(); }

    /** Called after each frame's change of value, the last one with value() == target(). */
    std::function<void()> onFrame;

    /** The ease-in-out curve (the cubic Bézier 0.42, 0, 0.58, 1) at time fraction t in 0…1. */
    static float easeInOut (float t);

    /** A timing curve: the cubic Bézier from (0, 0) to (1, 1) with control points (x1, y1) and
        (x2, y2), at time fraction t (clamped to 0…1). */
    static float ease (float t, float x1, float y1, float x2, float y2);

private:
    void timerCallback() override;

    float from = 0.0f, to = 0.0f, current = 0.0f;
    double startMs = 0.0, seconds = duration;
    Curve curve = easeInOutCurve;
};

} // namespace n5
