/*
 * Holds a chip's label, active flag and colour, and routes sizing and drawing through static
 * helpers, so other code can measure or paint a chip without an instance. Setters repaint only
 * when a value actually changes.
 */
#include "design/TagFace.h"

#include "design/Shapes.h"
#include "design/Typography.h"
#include "services/Change.h"

namespace n5
{

TagFace::TagFace (const juce::String& labelText, bool isActiveChip, juce::Colour colour)
    : label (labelText), active (isActiveChip), activeColour (colour)
{
}

void TagFace::setLabel (const juce::String& newLabel)
{
    if (! changeValue (label, newLabel))
        return;

    repaint();
    idealSizeChanged();
}

void TagFace::setActive (bool shouldBeActive)
{
    if (changeValue (active, shouldBeActive))
        repaint();
}

void TagFace::setActiveColour (juce::Colour newColour)
{
    // The colour shows only on an active chip, so an inactive one needs no repaint.
    if (changeValue (activeColour, newColour) && active)
        repaint();
}

juce::Font TagFace::fontFor (bool isActiveChip)
{
    return Fonts::mono (fontPoints, isActiveChip ? FontWeight::semibold : FontWeight::medium, tracking);
}

Size TagFace::sizeFor (const juce::String& labelText, bool isActiveChip)
{
    // Example: a label 40 wide gives ceil(40 + 2 × 12) = 64 wide by 34 high.
    return { std::ceil (Text::width (fontFor (isActiveChip), labelText) + 2.0f * padding), height };
}

void TagFace::paintFace (juce::Graphics& g, juce::Rectangle<float> bounds, const juce::String& labelText,
                         bool isActiveChip, juce::Colour colour)
{
    if (isActiveChip)
    {
        g.setColour (colour);
        Shapes::fill (g, bounds, cornerRadius);
    }

    // The fill goes down first so the label and then the outline draw over it; on an active chip
    // the outline takes the fill colour.
    g.setColour (isActiveChip ? Theme::onBrass : Theme::inkDim);
    Text::draw (g, labelText, fontFor (isActiveChip), bounds.reduced (padding, 0.0f), juce::Justification::centred);

    g.setColour (isActiveChip ? colour : Theme::hairline);
    Shapes::strokeInside (g, bounds, cornerRadius, outlineWidth);
}

Size TagFace::sizeThatFits (std::optional<float>) const
{
    return sizeFor (label, active);
}

void TagFace::paint (juce::Graphics& g)
{
    paintFace (g, getLocalBounds().toFloat(), label, active, activeColour);
}

} // namespace n5
