/*
 * Drives a float from its current value toward a target on a JUCE timer at 60 frames a second,
 * shaping progress with a cubic Bézier timing curve. animateTo records the start value, target,
 * length and curve, then starts the timer. Each timerCallback turns elapsed time into a fraction,
 * eases it and calls onFrame. jumpTo stops the timer and sets every value at once.
 */
#include "design/ToggleAnimation.h"

namespace n5
{

namespace
{

constexpr int framesPerSecond = 60;

float bezier (float u, float p1, float p2)
{
    const auto v = 1.0f - u;
    // One coordinate of a cubic Bézier whose end points are 0 and 1. For example, u = 0.5, p1 = 0
    // and p2 = 1 gives 0 + 0.375 + 0.125 = 0.5.
    return 3.0f * v * v * u * p1 + 3.0f * v * u * u * p2 + u * u * u;
}

} // namespace

ToggleAnimation::ToggleAnimation (float initialValue)
    : from (initialValue), to (initialValue), current (initialValue)
{
}

void ToggleAnimation::animateTo (float newTarget, double newSeconds, Curve newCurve)
{
    // A repeat call for the same target is ignored while that run is going or once the value
    // already rests there, so the clock is not restarted.
    if (newTarget == to && (isTimerRunning() || current == newTarget))
        return;

    from = current;
    to = newTarget;
    seconds = newSeconds;
    curve = newCurve;
    startMs = juce::Time::getMillisecondCounterHiRes();
    startTimerHz (framesPerSecond);
}

void ToggleAnimation::jumpTo (float newTarget)
{
    stopTimer();
    from = to = current = newTarget;

    if (onFrame)
        onFrame();
}

float ToggleAnimation::easeInOut (float t)
{
    return ease (t, easeInOutCurve.x1, easeInOutCurve.y1, easeInOutCurve.x2, easeInOutCurve.y2);
}

float ToggleAnimation::ease (float t, float x1, float y1, float x2, float y2)
{
    if (t <= 0.0f)
        return 0.0f;

    if (t >= 1.0f)
        return 1.0f;

    // Solve x(u) = t for the curve parameter, then read y(u); x is monotonic on 0…1.
    float lo = 0.0f, hi = 1.0f;

    // Twenty-four halvings shrink the bracket to 2⁻²⁴ of the unit interval, which is about float
    // precision.
    for (int i = 0; i < 24; ++i)
    {
        const auto mid = 0.5f * (lo + hi);
        (bezier (mid, x1, x2) < t ? lo : hi) = mid;
    }

    return bezier (0.5f * (lo + hi), y1, y2);
}

void ToggleAnimation::timerCallback()
{
    const auto elapsed = (juce::Time::getMillisecondCounterHiRes() - startMs) / 1000.0;
    // Zero or negative seconds finish on the first tick.
    const auto t = seconds > 0.0 ? (float) juce::jmin (1.0, elapsed / seconds) : 1.0f;

    // The last frame sets current to exactly `to` rather than an eased estimate, so value() equals
    // target() once the timer stops.
    current = t >= 1.0f ? to : from + (to - from) * ease (t, curve.x1, curve.y1, curve.x2, curve.y2);

    if (t >= 1.0f)
        stopTimer();

    if (onFrame)
        onFrame();
}

} // namespace n5
