/*
 * Rolls text on a 60 Hz timer. set records the leaving text and the start time, each tick eases
 * the progress and calls onFrame, and layers() turns that progress into what gets drawn.
 */
#include "design/CountingText.h"

#include "design/ToggleAnimation.h"

namespace n5
{

CountingText::CountingText (juce::String initial)
    : current (std::move (initial))
{
}

void CountingText::set (const juce::String& newText)
{
    if (newText == current)
        return;

    // During a roll the text that was coming in becomes the leaving one, so a quick second change
    // rolls out from it.
    leaving = current;
    current = newText;
    progress = 0.0f;
    startMs = juce::Time::getMillisecondCounterHiRes();
    startTimerHz (60);
}

void CountingText::jumpTo (const juce::String& newText)
{
    const auto wasRolling = isRolling();
    stopTimer();
    progress = 1.0f;
    leaving = {};

    // The same text at rest needs no frame. Cutting a roll short still calls onFrame, so the owner
    // repaints without the leaving layer.
    if (newText == current && ! wasRolling)
        return;

    current = newText;

    if (onFrame)
        onFrame();
}

std::vector<CountingText::Layer> CountingText::layers() const
{
    if (! isRolling())
        return { { current, 0.0f, 1.0f } };

    return layersAt (leaving, current, progress);
}

std::vector<CountingText::Layer> CountingText::layersAt (const juce::String& from, const juce::String& to, float p)
{
    p = juce::jlimit (0.0f, 1.0f, p);
    // At p = 0.5 with travel 0.4, the old text sits 0.2 up at half opacity and the new one sits
    // 0.2 down at half opacity.
    return { { from, -travel * p, 1.0f - p }, { to, travel * (1.0f - p), p } };
}

float CountingText::easeOut (float t)
{
    const auto c = ToggleAnimation::easeOutCurve;
    return ToggleAnimation::ease (t, c.x1, c.y1, c.x2, c.y2);
}

void CountingText::timerCallback()
{
    const auto elapsed = (juce::Time::getMillisecondCounterHiRes() - startMs) / 1000.0;
    const auto t = (float) juce::jmin (1.0, elapsed / duration);
    progress = easeOut (t);

    // The last tick clears the leaving text before onFrame, so the owner paints the single resting
    // layer.
    if (t >= 1.0f)
    {
        stopTimer();
        leaving = {};
    }

    if (onFrame)
        onFrame();
}

} // namespace n5
