// Reads back the text a component paints: renders it offscreen while recording every glyph drawn,
// then turns the glyphs back into characters and groups them into lines as they were laid out.
#pragma once

#include "design/Theme.h"
#include "design/Typography.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <map>
#include <vector>

namespace n5::testkit
{

class TextCapture final : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    explicit TextCapture (const juce::Image& image) : juce::LowLevelGraphicsSoftwareRenderer (image) {}

    void drawGlyph (int glyphNumber, const juce::AffineTransform& transform) override
    {
        // Only what shows: a glyph clipped away entirely is not read.
        const auto& font = getFont();
        const auto box = juce::Rectangle<float> (transform.mat02, transform.mat12 - font.getAscent(), font.getHeight(), font.getHeight());

        if (clipRegionIntersects (box.getSmallestIntegerContainer()))
            glyphs.push_back ({ font, glyphNumber, transform.mat02, transform.mat12 });

        juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, transform);
    }

    /** Runs of glyphs on one baseline, left to right, with the blanks between them restored. */
    std::vector<juce::String> lines() const
    {
        std::vector<juce::String> result;
        juce::String line;
        const Glyph* previous = nullptr;

        for (const auto& glyph : glyphs)
        {
            auto blanks = 0;

            if (previous != nullptr)
            {
                // A gap of a few blanks still joins words; anything wider, a step back, another
                // baseline or another font starts a new piece of text.
                const auto advance = Text::width (previous->font, juce::String::charToString (character (*previous)));
                const auto blank = Text::width (glyph.font, " ");
                const auto gap = (glyph.x - previous->x - advance) / blank;
                blanks = juce::roundToInt (gap);

                if (glyph.font != previous->font || std::abs (glyph.y - previous->y) > 0.5f || gap < -0.5f || gap > 3.5f)
                {
                    result.push_back (line);
                    line.clear();
                    blanks = 0;
                }
            }

            line << juce::String::repeatedString (" ", juce::jmax (0, blanks));
            line << juce::String::charToString (character (glyph));
            previous = &glyph;
        }

        if (line.isNotEmpty())
            result.push_back (line);

        return result;
    }

private:
    struct Glyph
    {
        juce::Font font;
        int number;
        float x, y;
    };

    juce::juce_wchar character (const Glyph& glyph) const
    {
        auto* typeface = glyph.font.getTypefacePtr().get();
        auto& map = characters[typeface];

        if (map.empty() && typeface != nullptr)
        {
            juce::String candidates;
            for (juce::juce_wchar c = 33; c < 127; ++c)
                candidates << juce::String::charToString (c);
            candidates << juce::String::fromUTF8 ("♯♭·…–—✕▸▾−°");

            for (auto p = candidates.getCharPointer(); ! p.isEmpty();)
            {
                const auto c = p.getAndAdvance();
                juce::Array<int> numbers;
                juce::Array<float> offsets;
                typeface->getGlyphPositions (juce::String::charToString (c), numbers, offsets);
                if (! numbers.isEmpty())
                    map.emplace (numbers.getFirst(), c);
            }
        }

        const auto found = map.find (glyph.number);
        return found != map.end() ? found->second : (juce::juce_wchar) '?';
    }

    std::vector<Glyph> glyphs;
    mutable std::map<juce::Typeface*, std::map<int, juce::juce_wchar>> characters;
};

/** Every line of text a component paints (children included), in painting order. */
inline std::vector<juce::String> paintedText (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    TextCapture capture (image);
    {
        juce::Graphics g (capture);
        g.fillAll (Theme::chassis);
        component.paintEntireComponent (g, true);
    }
    return capture.lines();
}

/** True when some painted line equals the text (given as UTF-8). */
inline bool paints (const std::vector<juce::String>& lines, const char* utf8)
{
    return std::find (lines.begin(), lines.end(), juce::String::fromUTF8 (utf8)) != lines.end();
}

} // namespace n5::testkit
