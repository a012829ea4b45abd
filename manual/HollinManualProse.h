#pragma once

#include "design/IdealSize.h"
#include "manual/HollinManualMarkup.h"

#include <functional>
#include <optional>
#include <vector>

namespace n5
{

/** A paragraph of the manual as HollinManualMarkup::lit renders it: wrapped within its width at
    Unicode's line-break opportunities (and at every line break in the text), with the labels'
    face, strong text in the bold face, search highlights behind their text and links underlined
    in the tint. A click on a link reports its address; the paragraph opens nothing itself.
*/
class HollinManualProse final : public juce::Component,
                                public IdealSize
{
public:
    using Pieces = std::vector<HollinManualMarkup::Piece>;

    /** How the paragraph's own text looks. */
    struct Style
    {
        juce::Font font;       ///< plain text and links
        juce::Font bold;       ///< strong text
        juce::Colour colour;   ///< the text's own colour
        juce::Colour tint;     ///< the colour of links
        float lineSpacing = 0; ///< extra space between lines, points
        bool centred = false;  ///< lines centred rather than leading-aligned
    };

    /** The face of labels: monospaced, semibold, 10.5 pt, tracking 0.7. */
    static juce::Font labelFont();

    /** One stretch of text laid out with one look. */
    struct Fragment
    {
        juce::String text;
        juce::Font font;
        juce::Colour colour;
        std::optional<juce::Colour> background;
        juce::String link;
        juce::Rectangle<float> box; ///< the line's height, the text's advance
        float baseline = 0;
    };

    struct Layout
    {
        std::vector<Fragment> fragments;
        float width = 0; ///< the widest line
        float height = 0;
        float firstBaseline = 0; ///< from the top; 0 without text
        int lines = 0;
    };

    /** The pieces laid out in lines no wider than maxWidth (a word wider than that is broken). */
    static Layout layOut (const Pieces& pieces, const Style& style, float maxWidth);

    HollinManualProse (Pieces pieces, Style style);

    /** Plain text without markup, in one look. */
    static Pieces plain (const juce::String& text);

    /** Called with a link's address when it is clicked (pressed and released on it). */
    std::function<void (const juce::String& link)> onLink;

    /** The layout at the current width, or at another (kept until asked for another). */
    const Layout& getLayout() const;
    const Layout& layoutAt (float width) const;

    /** The link at a point, or the empty text. */
    juce::String linkAt (juce::Point<float> point) const;

    /** The text as shown, without line breaks added by wrapping. */
    juce::String getText() const;

    /** Offered a width, that width (the text wraps in it); else one line's. */
    Size sizeThatFits (std::optional<float> width) const override;

    void paint (juce::Graphics& g) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    Pieces pieces;
    Style style;
    juce::String pressedLink;
    mutable std::optional<std::pair<float, Layout>> cached;
};

} // namespace n5
