/*
 * Measures and draws the shared figure pieces, and sizes every Figure. Single lines are measured
 * by Text::width and the font's height. Wrapping prose is laid out anew by a juce::TextLayout on
 * each measure and each paint, so heightFor and paint agree when they get the same width.
 * Figure::sizeThatFits joins the subclass's naturalWidth, stretches and heightFor answers into one
 * Size.
 */
#include "manual/figures/FigureKit.h"

#include "design/Shapes.h"

namespace n5::figures
{

namespace
{
constexpr float outlineWidth = 1.0f;

// TextLayout breaks a line whose width matches the offer to the hundredth; a little slack keeps
// a text measured on one line on one line.
constexpr float wrapSlack = 0.01f;

juce::TextLayout layoutOf (const Prose& prose, float width)
{
    juce::AttributedString text;
    text.append (prose.text, prose.font, prose.colour);
    text.setWordWrap (juce::AttributedString::byWord);

    juce::TextLayout layout;
    layout.createLayout (text, width + wrapSlack);
    return layout;
}
} // namespace

Size Line::size() const
{
    return { Text::width (font, text), font.getHeight() };
}

void Line::paint (juce::Graphics& g, juce::Rectangle<float> area, juce::Justification justification) const
{
    g.setColour (colour);
    Text::draw (g, text, font, area, justification);
}

void Line::paintGlowing (juce::Graphics& g, juce::Rectangle<float> area, juce::Justification justification,
                         juce::Colour glow, float radius) const
{
    if (! glow.isTransparent())
    {
        // Places a box of the measured line inside area by the same justification paint uses, so
        // the glyph outline for the glow sits under the drawn text; the outline's baseline is the
        // box top plus the ascent.
        const auto box = justification.appliedToRectangle (juce::Rectangle<float> (Text::width (font, text), font.getHeight()), area);
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, text, box.getX(), box.getY() + font.getAscent());
        juce::Path outline;
        glyphs.createPath (outline);
        Shapes::drawGlow (g, outline, glow, radius);
    }

    paint (g, area, justification);
}

float Prose::idealWidth() const
{
    return Text::width (font, text);
}

float Prose::heightFor (float width) const
{
    return layoutOf (*this, width).getHeight();
}

void Prose::paint (juce::Graphics& g, juce::Rectangle<float> area) const
{
    layoutOf (*this, area.getWidth()).draw (g, area);
}

void outlineClipped (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius, juce::Colour colour)
{
    g.setColour (colour);
    // Half of outlineWidth, where outlineWhole passes the full width.
    Shapes::strokeInside (g, area, cornerRadius, outlineWidth / 2.0f);
}

void outlineWhole (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius, juce::Colour colour)
{
    g.setColour (colour);
    Shapes::strokeInside (g, area, cornerRadius, outlineWidth);
}

void fillGlowingCircle (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour fill, juce::Colour glow, float radius)
{
    juce::Path circle;
    circle.addEllipse (box);

    if (! glow.isTransparent())
        Shapes::drawGlow (g, circle, glow, radius);

    g.setColour (fill);
    g.fillPath (circle);
}

float stackHeight (const std::vector<float>& heights, float spacing)
{
    auto total = 0.0f;

    for (auto height : heights)
        total += height;

    // Multiplying by at least one makes an empty list give 0 rather than -spacing. Otherwise n
    // heights get n - 1 spacings: {10, 20} with spacing 4 gives 30 + 8 - 4 = 34.
    return total + spacing * (float) juce::jmax<std::size_t> (1, heights.size()) - spacing;
}

juce::Rectangle<float> centredIn (juce::Rectangle<float> row, float x, Size size)
{
    // A row from y 10 to 40 (centre 25) and a height of 10 put the box's top at 20.
    return { x, row.getCentreY() - size.height / 2.0f, size.width, size.height };
}

Figure::Figure()
{
    // Clicks pass through the figure and its children.
    setInterceptsMouseClicks (false, false);
}

Size Figure::sizeThatFits (std::optional<float> width) const
{
    const auto natural = naturalWidth();

    if (! width)
        return { natural, heightFor (natural) };

    const auto shown = stretches() ? *width : juce::jmin (natural, *width);
    // The height is measured at the offer, not at the shown width: natural 120 and an offer of
    // 200, not stretching, give a width of 120 and heightFor (200).
    return { shown, heightFor (*width) };
}

} // namespace n5::figures
