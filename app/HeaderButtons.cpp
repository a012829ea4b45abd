/*
 * Draws the header's three button kinds on top of juce::Button, sharing one corner radius, a
 * hairline outline and a helper that keeps each button from taking keyboard focus. RackChevron
 * strokes a chevron sized from fixed glyph metrics. RackLabel fits its text in brass on the LCD
 * ground, clipped to its rounded shape. LedButton stacks a glowing or faint LED over a small
 * caption, centred as one block. The setters repaint only when changeValue reports a change, and
 * every face is painted the same whether hovered or pressed.
 */
#include "app/HeaderButtons.h"

#include "design/Shapes.h"
#include "design/Theme.h"
#include "design/Typography.h"
#include "services/Change.h"

namespace n5
{

namespace
{

constexpr float cornerRadius = 6.0f;
constexpr float outlineWidth = 1.0f;

// The chevron glyph at 10 pt, semibold.
constexpr float chevronWidth = 4.6f;
constexpr float chevronHeight = 9.0f;
constexpr float chevronStroke = 1.7f;

constexpr float glowRadius = 4.0f;
constexpr float glowOpacity = 0.8f;

void makeFlat (juce::Button& button)
{
    // Neither tabbing nor clicking moves keyboard focus to these buttons, so a click leaves focus
    // where it was.
    button.setWantsKeyboardFocus (false);
    button.setMouseClickGrabsKeyboardFocus (false);
}

void outline (juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setColour (Theme::hairline);
    Shapes::strokeInside (g, area, cornerRadius, outlineWidth);
}

} // namespace

//==============================================================================
RackChevron::RackChevron (int dir)
    : juce::Button (dir < 0 ? "Previous tuning" : "Next tuning"), direction (dir < 0 ? -1 : 1)
{
    makeFlat (*this);
}

juce::Path RackChevron::chevronPath (juce::Rectangle<float> area, int dir)
{
    // The box has the glyph's size, not the button's: the chevron stays 4.6 x 9, centred in
    // whatever area is given.
    const auto box = juce::Rectangle<float> (chevronWidth, chevronHeight).withCentre (area.getCentre());
    // The tip sits on the side the chevron points to; the two ends of the open V sit on the other
    // side.
    const auto tipX = dir < 0 ? box.getX() : box.getRight();
    const auto tailX = dir < 0 ? box.getRight() : box.getX();

    juce::Path line;
    line.startNewSubPath (tailX, box.getY());
    line.lineTo (tipX, box.getCentreY());
    line.lineTo (tailX, box.getBottom());

    juce::Path stroke;
    // The open polyline becomes a filled outline with rounded caps and joins, so paintButton fills
    // it rather than stroking it.
    juce::PathStrokeType (chevronStroke, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (stroke, line);
    return stroke;
}

void RackChevron::paintButton (juce::Graphics& g, bool, bool)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (Theme::inkDim);
    g.fillPath (chevronPath (bounds, direction));
    // The outline is drawn last in each face so it lies over everything else.
    outline (g, bounds);
}

//==============================================================================
RackLabel::RackLabel()
    : juce::Button ("Tuning")
{
    makeFlat (*this);
}

void RackLabel::setText (const juce::String& newText)
{
    if (! changeValue (text, newText))
        return;

    // The accessible title follows the shown text.
    setTitle (text);
    repaint();
}

juce::Font RackLabel::font()
{
    return Fonts::mono (10.0f, FontWeight::semibold, 1.0f);
}

float RackLabel::idealWidth() const
{
    // paintButton shrinks the text, down to minimumScale (0.6), only when the label gets less than
    // this width.
    return Text::width (font(), text) + 2.0f * paddingX;
}

void RackLabel::paintButton (juce::Graphics& g, bool, bool)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto shape = Shapes::continuousRect (bounds, cornerRadius);

    g.setColour (Theme::lcdBg);
    g.fillPath (shape);

    {
        // Restoring the state after the text lifts the clip, so the outline drawn next is not
        // clipped to the shape.
        const juce::Graphics::ScopedSaveState clip (g);
        g.reduceClipRegion (shape);
        g.setColour (Theme::brass);
        // 8 points of padding left and right; the height is not reduced, so the text is centred in
        // the whole label.
        Text::drawFitted (g, text, font(), bounds.reduced (paddingX, 0.0f), juce::Justification::centred, minimumScale);
    }

    outline (g, bounds);
}

//==============================================================================
LedButton::LedButton (juce::Colour colour, float minimumScale)
    : juce::Button ({}), litColour (colour), captionMinimumScale (minimumScale)
{
    makeFlat (*this);
}

void LedButton::setLit (bool shouldBeLit)
{
    if (changeValue (lit, shouldBeLit))
        repaint();
}

void LedButton::setCaption (const juce::String& newCaption)
{
    if (changeValue (caption, newCaption))
        repaint();
}

juce::Font LedButton::captionFont()
{
    return Fonts::mono (7.0f, FontWeight::semibold, 1.0f);
}

juce::Rectangle<float> LedButton::ledBounds (juce::Rectangle<float> button)
{
    // LED, gap and caption form one block centred vertically: in a 34-high button with caption
    // height h, the LED top is 17 − (10 + h) / 2.
    const auto stackHeight = ledDiameter + gap + captionFont().getHeight();
    const auto top = button.getCentreY() - stackHeight / 2.0f;
    return { button.getCentreX() - ledDiameter / 2.0f, top, ledDiameter, ledDiameter };
}

juce::Rectangle<float> LedButton::captionBounds (juce::Rectangle<float> button)
{
    const auto led = ledBounds (button);
    // The caption spans the whole button width and starts one gap below the LED.
    return { button.getX(), led.getBottom() + gap, button.getWidth(), captionFont().getHeight() };
}

void LedButton::enablementChanged()
{
    // Fades the whole button, LED and caption together, to 40 % while disabled.
    setAlpha (isEnabled() ? 1.0f : disabledOpacity);
    repaint();
}

void LedButton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto bounds = getLocalBounds().toFloat();
    juce::Path led;
    led.addEllipse (ledBounds (bounds));

    // The glow is painted first, so the solid LED covers its middle.
    if (lit)
        Shapes::drawGlow (g, led, litColour.withAlpha (glowOpacity), glowRadius);

    g.setColour (lit ? litColour : Theme::inkFaint);
    g.fillPath (led);

    g.setColour (lit ? Theme::inkDim : Theme::inkFaint);
    // Inset by 2 on each side; the default captionMinimumScale of 1 never shrinks the caption.
    Text::drawFitted (g, caption, captionFont(), captionBounds (bounds).reduced (2.0f, 0.0f), juce::Justification::centred, captionMinimumScale);

    outline (g, bounds);
}

} // namespace n5
