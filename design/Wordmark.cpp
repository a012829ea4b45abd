/*
 * Draws the mark as three separately measured texts in a bold system font, with the middle dash in
 * brass and, when not compact, a mono caption one point below. The ideal size is the union of the
 * letters' box and the caption's box, both anchored at the component's top-left corner. Switching
 * between compact and full repaints and reports a new ideal size, because the letter size and the
 * caption's presence both depend on it.
 */
#include "design/Wordmark.h"

#include "design/Theme.h"
#include "design/Typography.h"
#include "services/Change.h"

namespace n5
{

namespace
{

constexpr float lineSpacing = 1.0f;
constexpr float compactPoints = 18.0f;
constexpr float fullPoints = 22.0f;

const juce::String letter { "N" };
const juce::String dash { "-" };
const juce::String number { "5" };
const juce::String caption { "TUNER" };

} // namespace

Wordmark::Wordmark (bool isCompactMark)
    : compact (isCompactMark)
{
}

void Wordmark::setCompact (bool shouldBeCompact)
{
    if (! changeValue (compact, shouldBeCompact))
        return;

    repaint();
    idealSizeChanged();
}

juce::Font Wordmark::lettersFont() const
{
    return Fonts::system (compact ? compactPoints : fullPoints, FontWeight::bold);
}

juce::Font Wordmark::captionFont()
{
    return Fonts::mono (7.0f, FontWeight::medium, 1.6f);
}

juce::Rectangle<float> Wordmark::lettersBounds() const
{
    const auto font = lettersFont();
    // Three separate texts side by side: no kerning across them.
    const auto width = Text::width (font, letter) + Text::width (font, dash) + Text::width (font, number);
    // The box starts at the origin, so paint and sizeThatFits both measure the mark from the
    // top-left corner.
    return { 0.0f, 0.0f, width, font.getHeight() };
}

juce::Rectangle<float> Wordmark::captionBounds() const
{
    if (compact)
        return {};

    const auto font = captionFont();
    // The caption starts at x 0, lineSpacing (1 point) below the bottom of the letters.
    return { 0.0f, lettersBounds().getBottom() + lineSpacing, Text::width (font, caption), font.getHeight() };
}

Size Wordmark::sizeThatFits (std::optional<float>) const
{
    // When compact, the caption rectangle is empty and the union is just the letters' box.
    const auto area = lettersBounds().getUnion (captionBounds());
    return { area.getWidth(), area.getHeight() };
}

void Wordmark::paint (juce::Graphics& g)
{
    const auto font = lettersFont();
    auto row = lettersBounds();

    const std::pair<const juce::String&, juce::Colour> parts[] {
        { letter, Theme::ink }, { dash, Theme::brass }, { number, Theme::ink }
    };

    for (const auto& [text, colour] : parts)
    {
        g.setColour (colour);
        // Each part takes exactly its own measured width from the left of the row, matching the
        // sum that lettersBounds used.
        Text::draw (g, text, font, row.removeFromLeft (Text::width (font, text)), juce::Justification::centredLeft);
    }

    if (! compact)
    {
        g.setColour (Theme::inkDim);
        Text::draw (g, caption, captionFont(), captionBounds(), juce::Justification::centredLeft);
    }
}

} // namespace n5
