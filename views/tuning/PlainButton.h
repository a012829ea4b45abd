#pragma once

#include "design/IdealSize.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace n5
{

/** A text button without chrome, as the sheets draw them: one line of text centred in its box,
    optionally outlined by a hairline rounded rectangle. The whole box takes clicks. It never
    takes keyboard focus, so clicking it leaves a text field focused.
*/
class PlainButton final : public juce::Button,
                          public IdealSize
{
public:
    struct Style
    {
        juce::Font font;
        juce::Colour colour;
        bool outlined = false;            ///< 1-pt hairline, corner radius 6
        float paddingX = 0.0f;            ///< left and right of the text
        float paddingY = 0.0f;            ///< above and below the text
        std::optional<float> fixedWidth;  ///< a fixed box instead of the text's width plus padding
        std::optional<float> fixedHeight; ///< a fixed box instead of the text's height plus padding
    };

    PlainButton (const juce::String& label, Style style, std::function<void()> action = {});

    /** Runs on every click. [message thread] */
    std::function<void()> action;

    Size sizeThatFits (std::optional<float> width) const override;

private:
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    void clicked() override;

    Style style;
};

} // namespace n5
