#pragma once

#include "design/IdealSize.h"
#include "design/Theme.h"

#include <functional>
#include <optional>

namespace n5
{

/** A small switch or choice button of the main page (DETECT, LIVE, the capo chips, the
    instrument buttons, the octave buttons): one line of monospaced semibold text in a rounded
    box, filled with brass and outlined in brass while active, outlined in hairline otherwise.
    The whole box takes clicks; it never takes keyboard focus.
*/
class ToggleChip final : public juce::Button,
                         public IdealSize
{
public:
    struct Style
    {
        float points = 8.0f;
        float tracking = 1.5f;
        float paddingX = 6.0f;
        float height = 18.0f;
        float cornerRadius = 4.0f;
        juce::Colour idleText = Theme::inkFaint; ///< text colour while not active
        std::optional<float> fixedWidth;         ///< instead of the text's width plus padding
    };

    /** DETECT, LIVE and the capo summary chip: 8 pt, tracking 1.5, 18 high. */
    static Style smallSwitch();
    /** A capo fret chip: as smallSwitch() with tracking 1. */
    static Style fretChip();
    /** An instrument button: 9 pt, padding 9, 24 high, radius 5, dim text. */
    static Style instrumentButton();
    /** An octave button: 12 pt in a fixed 26 x 18 box, dim text, never filled. */
    static Style octaveButton();

    ToggleChip (const juce::String& label, Style style, std::function<void()> action = {});

    void setLabel (const juce::String& newLabel);
    juce::String getLabel() const { return getButtonText(); }

    /** Filled and outlined in brass while active. */
    void setActive (bool shouldBeActive);
    bool isActive() const noexcept { return active; }

    /** Runs on every click. [message thread] */
    std::function<void()> action;

    juce::Font font() const;
    Size sizeThatFits (std::optional<float> width) const override;

private:
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    void clicked() override;

    Style style;
    bool active = false;
};

} // namespace n5
