/*
 * A Button drawn as a rounded chip with one line of monospaced text, styled by a Style of size,
 * padding and colours. Preset factories give the sizes for each use. The active flag, set from
 * outside, picks the brass fill, text colour and outline. A click runs the stored action.
 * sizeThatFits reports the fixed width or the text width plus padding, at the style's height.
 */
#include "mainpage/ToggleChip.h"

#include "design/Shapes.h"
#include "design/Typography.h"

namespace n5
{

ToggleChip::Style ToggleChip::smallSwitch()
{
    return {};
}

ToggleChip::Style ToggleChip::fretChip()
{
    auto style = smallSwitch();
    style.tracking = 1.0f;
    return style;
}

ToggleChip::Style ToggleChip::instrumentButton()
{
    // Values follow the field order: points, tracking, paddingX, height, cornerRadius, idleText,
    // fixedWidth.
    return { 9.0f, 1.5f, 9.0f, 24.0f, 5.0f, Theme::inkDim, std::nullopt };
}

ToggleChip::Style ToggleChip::octaveButton()
{
    return { 12.0f, 0.0f, 0.0f, 18.0f, 4.0f, Theme::inkDim, 26.0f };
}

ToggleChip::ToggleChip (const juce::String& label, Style chipStyle, std::function<void()> whenClicked)
    : juce::Button (label), action (std::move (whenClicked)), style (chipStyle)
{
    setButtonText (label);
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
}

void ToggleChip::setLabel (const juce::String& newLabel)
{
    // A label change notifies the layout only when the text differs, since the width follows the
    // text.
    if (getButtonText() == newLabel)
        return;

    setButtonText (newLabel);
    idealSizeChanged();
}

void ToggleChip::setActive (bool shouldBeActive)
{
    if (active == shouldBeActive)
        return;

    active = shouldBeActive;
    // The toggle state follows the active flag without notifying listeners, so setting it from
    // state does not fire a click.
    setToggleState (active, juce::dontSendNotification);
    repaint();
}

juce::Font ToggleChip::font() const
{
    return Fonts::mono (style.points, FontWeight::semibold, style.tracking);
}

Size ToggleChip::sizeThatFits (std::optional<float>) const
{
    // The offered width is ignored; a fixed width wins, else text 30.4 wide with padding 6 gives
    // ceil(42.4) = 43.
    const auto width = style.fixedWidth.value_or (std::ceil (Text::width (font(), getButtonText()) + 2.0f * style.paddingX));
    return { width, style.height };
}

void ToggleChip::paintButton (juce::Graphics& g, bool, bool)
{
    const auto box = getLocalBounds().toFloat();

    if (active)
    {
        g.setColour (Theme::brass);
        Shapes::fill (g, box, style.cornerRadius);
    }

    g.setColour (active ? Theme::onBrass : style.idleText);
    Text::draw (g, getButtonText(), font(), box, juce::Justification::centred);

    g.setColour (active ? Theme::brass : Theme::hairline);
    // The outline is drawn last, over the fill.
    Shapes::strokeInside (g, box, style.cornerRadius, 1.0f);
}

void ToggleChip::clicked()
{
    // A chip built without an action ignores clicks.
    if (action)
        action();
}

} // namespace n5
