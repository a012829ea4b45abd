#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace n5
{

/** The header's buttons: flat faces with a hairline outline, no highlight of their own, the whole
    frame clickable. They never take keyboard focus. Sizes are unscaled points.
*/

/** A rack chevron: steps the rack one tuning left or right. 26 x 34. */
class RackChevron final : public juce::Button
{
public:
    static constexpr float width = 26.0f;
    static constexpr float height = 34.0f;

    /** direction: -1 points left, +1 right. */
    explicit RackChevron (int direction);

    /** The chevron's stroke, centred in area. */
    static juce::Path chevronPath (juce::Rectangle<float> area, int direction);

private:
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    int direction;
};

/** The rack label: the current tuning's rack text in brass on the LCD ground; opens the tuning
    sheet. At most 420 wide, at least 34 high. */
class RackLabel final : public juce::Button
{
public:
    static constexpr float maxWidth = 420.0f;
    static constexpr float minHeight = 34.0f;
    static constexpr float paddingX = 8.0f;
    static constexpr float minimumScale = 0.6f;

    RackLabel();

    void setText (const juce::String& text);
    const juce::String& getText() const noexcept { return text; }

    /** Monospaced, semibold, 10 pt, tracking 1. */
    static juce::Font font();

    /** The text's width at full size, padding included: what the label would like. */
    float idealWidth() const;

private:
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    juce::String text;
};

/** One of the two square header buttons (input, microphone): an LED over a short caption. Lit, the
    LED glows in its colour and the caption is dimmed ink; unlit, both are faint. A disabled button
    is drawn at 40 %. 34 x 34. */
class LedButton final : public juce::Button
{
public:
    static constexpr float size = 34.0f;
    static constexpr float ledDiameter = 7.0f;
    static constexpr float gap = 3.0f;
    static constexpr float disabledOpacity = 0.4f;

    /** litColour: the LED's colour when lit. captionMinimumScale: how far a long caption shrinks
        before it is cut. */
    LedButton (juce::Colour litColour, float captionMinimumScale = 1.0f);

    void setLit (bool shouldBeLit);
    bool isLit() const noexcept { return lit; }

    void setCaption (const juce::String& caption);
    const juce::String& getCaption() const noexcept { return caption; }

    /** Monospaced, semibold, 7 pt, tracking 1. */
    static juce::Font captionFont();

    /** The LED and the caption, centred in a button of this size. */
    static juce::Rectangle<float> ledBounds (juce::Rectangle<float> button);
    static juce::Rectangle<float> captionBounds (juce::Rectangle<float> button);

private:
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    void enablementChanged() override;

    juce::Colour litColour;
    float captionMinimumScale;
    bool lit = false;
    juce::String caption;
};

} // namespace n5
