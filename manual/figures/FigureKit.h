#pragma once

#include "design/IdealSize.h"
#include "design/Typography.h"

#include <vector>

namespace n5::figures
{

/** One line of text in one font and colour, never wrapped. */
struct Line
{
    juce::String text;
    juce::Font font;
    juce::Colour colour;

    /** Advance width (trailing tracking included) by the font's height. */
    Size size() const;

    /** Draws the line's box placed inside area by justification; nothing is clipped. */
    void paint (juce::Graphics& g, juce::Rectangle<float> area,
                juce::Justification justification = juce::Justification::centred) const;

    /** The same, over a zero-offset shadow of the glyphs' own outlines (nothing when the glow
        is transparent). Blur radius in points. */
    void paintGlowing (juce::Graphics& g, juce::Rectangle<float> area, juce::Justification justification,
                       juce::Colour glow, float radius) const;
};

/** A text that wraps by word within the width it is given and is as tall as its lines: never
    cut short. */
struct Prose
{
    juce::String text;
    juce::Font font;
    juce::Colour colour;

    /** The width of the text on one line. */
    float idealWidth() const;

    /** How tall the wrapped lines are at this width (at the ideal width, one line). */
    float heightFor (float width) const;

    /** The width the text takes when offered this much: its ideal width or the offer. */
    float widthIn (float offer) const { return juce::jmin (idealWidth(), offer); }

    /** Draws the lines from the top left of area, wrapped at its width. */
    void paint (juce::Graphics& g, juce::Rectangle<float> area) const;
};

/** A 1-pt outline whose shape continues past the view's edge and is clipped there: only its
    inner half shows. */
void outlineClipped (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius, juce::Colour colour);

/** A whole 1-pt outline of a view that is not clipped, kept inside the view's edge. */
void outlineWhole (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius, juce::Colour colour);

/** A circle filled over a zero-offset glow of its own shape (none when the glow is transparent). */
void fillGlowingCircle (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour fill, juce::Colour glow, float radius);

/** The height of a stack of these heights with spacing between neighbours. */
float stackHeight (const std::vector<float>& heights, float spacing);

/** The height of pieces (each with heightFor (width)) stacked top to bottom, spacing apart. */
template <typename Pieces>
float stackedHeight (const Pieces& pieces, float width, float spacing)
{
    std::vector<float> heights;

    for (const auto& piece : pieces)
        heights.push_back (piece.heightFor (width));

    return stackHeight (heights, spacing);
}

/** Paints pieces top to bottom across the whole width, spacing apart, each at its height for it. */
template <typename Pieces>
void paintStacked (juce::Graphics& g, const Pieces& pieces, float width, float spacing)
{
    auto top = 0.0f;

    for (const auto& piece : pieces)
    {
        const auto height = piece.heightFor (width);
        piece.paint (g, { 0.0f, top, width, height });
        top += height + spacing;
    }
}

/** Places a box of this size at the vertical centre of row, starting at x. */
juce::Rectangle<float> centredIn (juce::Rectangle<float> row, float x, Size size);

/** What every figure is: a drawing that takes no input, holds no state and answers nothing.
    Figures with wrapping texts measure their height for a width; the others have a fixed height
    and, where a piece stretches, a flexible width. Content sits at the leading edge.
*/
class Figure : public juce::Component,
               public IdealSize
{
public:
    Figure();

    /** All the width offered when the figure stretches, else its natural width (never more than
        the offer); the height for that width. With nothing offered, the natural size. */
    Size sizeThatFits (std::optional<float> width) const override;

    void paint (juce::Graphics& g) override { draw (g, (float) getWidth()); }

protected:
    /** The height of the drawing at this width. */
    virtual float heightFor (float width) const = 0;

    /** The width with every text on one line and every stretching piece at its least. */
    virtual float naturalWidth() const = 0;

    /** True when a piece takes all the width offered. */
    virtual bool stretches() const = 0;

    /** Draws from the top left, laid out for this width. */
    virtual void draw (juce::Graphics& g, float width) const = 0;
};

} // namespace n5::figures
