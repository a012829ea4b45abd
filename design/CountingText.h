#pragma once

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

namespace n5
{

/** A line of text that rolls to each new value, counting up: the old text rises and fades out
    while the new one rises into place from below, over 0.15 s on an ease-out curve. The tuner's
    note changes this way. The owner paints layers() and repaints on onFrame. [message thread]
*/
class CountingText final : private juce::Timer
{
public:
    /** Length of one roll in seconds. */
    static constexpr double duration = 0.15;
    /** How far each text travels, as a share of the line's height. */
    static constexpr float travel = 0.4f;

    explicit CountingText (juce::String initial = {});

    /** Rolls to a new text; the same text changes nothing. A change during a roll starts a new
        one from whatever text was coming in. */
    void set (const juce::String& newText);

    /** Shows the text at once, ending any roll. */
    void jumpTo (const juce::String& newText);

    const juce::String& text() const noexcept { return current; }
    bool isRolling() const { return isTimerRunning(); }

    /** What to draw: the text, how far down it sits (a share of the line's height; negative is
        up) and its opacity. One layer at rest; during a roll the leaving text, then the new one. */
    struct Layer
    {
        juce::String text;
        float drop = 0.0f;
        float alpha = 1.0f;
    };

    std::vector<Layer> layers() const;

    /** The layers of a roll from `from` to `to` at eased progress p in 0…1. */
    static std::vector<Layer> layersAt (const juce::String& from, const juce::String& to, float p);

    /** The ease-out curve (the cubic Bézier 0, 0, 0.58, 1) at time fraction t in 0…1. */
    static float easeOut (float t);

    /** Called after each frame of a roll, the last one at rest. */
    std::function<void()> onFrame;

private:
    void timerCallback() override;

    juce::String current, leaving;
    float progress = 1.0f;
    double startMs = 0.0;
};

} // namespace n5
