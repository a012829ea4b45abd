/*
 * The chromeless text button takes its ideal size from the style's font and padding unless a fixed
 * width or height overrides it. Painting draws only the text and an optional hairline outline,
 * ignoring hover and press, and a click runs the stored action when one is set.
 */
#include "views/tuning/PlainButton.h"

#include "design/Shapes.h"
#include "design/Theme.h"
#include "design/Typography.h"

namespace n5
{

namespace
{
constexpr float cornerRadius = 6.0f;
constexpr float outlineWidth = 1.0f;
} // namespace

PlainButton::PlainButton (const juce::String& label, Style buttonStyle, std::function<void()> clickAction)
    : juce::Button (label), action (std::move (clickAction)), style (std::move (buttonStyle))
{
    setButtonText (label);
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
}

Size PlainButton::sizeThatFits (std::optional<float>) const
{
    // Width is rounded up: text 37.2 wide with paddingX 8 gives ceil (53.2) = 54.
    const auto width = style.fixedWidth.value_or (std::ceil (Text::width (style.font, getButtonText()) + 2.0f * style.paddingX));
    const auto height = style.fixedHeight.value_or (std::ceil (style.font.getHeight() + 2.0f * style.paddingY));
    return { width, height };
}

void PlainButton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto bounds = getLocalBounds().toFloat();

    g.setColour (style.colour);
    Text::draw (g, getButtonText(), style.font, bounds, juce::Justification::centred);

    if (style.outlined)
    {
        g.setColour (Theme::hairline);
        Shapes::strokeInside (g, bounds, cornerRadius, outlineWidth);
    }
}

void PlainButton::clicked()
{
    if (action)
        action();
}

} // namespace n5
