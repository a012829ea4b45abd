/*
 * Builds three figures of the header and panels. The first is the rack strip between two arrow
 * keys. The second is the neck map's fret stretch over a colour legend. The third is the key
 * panel's two chip rows over the scale's note names. Each figure measures itself from its parts'
 * sizes and draws from the top left. The rack and neck map stretch to the offer; the key panel
 * does not.
 */
#include "design/Shapes.h"
#include "design/Theme.h"
#include "manual/figures/ChipPieces.h"
#include "manual/figures/Figures.h"

#include <array>

namespace n5::figures
{

namespace
{

// The rack strip of the header, tuned to DADGAD.
class RackFigure final : public Figure
{
    static constexpr Size key { 22.0f, 26.0f };
    static constexpr float spacing = 5.0f, radius = 5.0f;

    const Line previous { juce::String::fromUTF8 ("\u2039"), Fonts::mono (11.0f, FontWeight::semibold), Theme::inkDim };
    const Line next { juce::String::fromUTF8 ("\u203A"), Fonts::mono (11.0f, FontWeight::semibold), Theme::inkDim };
    const Line label { juce::String::fromUTF8 ("GUITAR \u00B7 DADGAD"), Fonts::mono (9.0f, FontWeight::semibold, 1.5f), Theme::brass };

    float heightFor (float) const override { return key.height; }
    // Two keys with a spacing inside each, plus the label: 2 × (22 + 5) = 54 points plus the label
    // width.
    float naturalWidth() const override { return 2.0f * (key.width + spacing) + label.size().width; }
    bool stretches() const override { return true; }

    void draw (juce::Graphics& g, float width) const override
    {
        auto row = juce::Rectangle<float> (width, key.height);
        // Both keys are cut from the ends of the row first; the strip is what remains, less one
        // spacing on each side.
        paintKey (g, row.removeFromLeft (key.width), previous);
        paintKey (g, row.removeFromRight (key.width), next);

        const auto strip = row.reduced (spacing, 0.0f);
        g.setColour (Theme::lcdBg);
        Shapes::fill (g, strip, radius);
        // Line::paint's default justification centres the label in the strip.
        label.paint (g, strip);
        // Stroked after the fill and label so the outline lies over them.
        outlineClipped (g, strip, radius, Theme::hairline);
    }

    static void paintKey (juce::Graphics& g, juce::Rectangle<float> area, const Line& arrow)
    {
        arrow.paint (g, area);
        outlineWhole (g, area, radius, Theme::hairline);
    }
};

//==============================================================================
// The neck map's colour code: the stretch of neck, then its legend.
class IdeaFigure final : public Figure
{
    static constexpr float spacing = 7.0f, legendSpacing = 12.0f;

    // With no width of its own, each cell of the stretch is drawn as wide as it is high.
    static constexpr float naturalFretWidth = MiniFret::positions * MiniFret::cellHeight + (MiniFret::positions - 1) * MiniFret::spacing;

    // The swatches are drawn left to right in this order.
    const std::array<Swatch, 3> legend { {
        { Theme::brass, "ROOT" },
        { Theme::brass.withAlpha (0.4f), "IN KEY" },
        { Theme::signal, "HEARD NOW" },
    } };

    Size legendSize() const
    {
        // Starts with the gaps between swatches: three swatches give two gaps of 12, so 24 points.
        Size size { legendSpacing * (float) (legend.size() - 1), 0.0f };

        for (const auto& swatch : legend)
        {
            size.width += swatch.size().width;
            size.height = juce::jmax (size.height, swatch.size().height);
        }

        return size;
    }

    float heightFor (float) const override { return stackHeight ({ MiniFret::height, legendSize().height }, spacing); }
    float naturalWidth() const override { return juce::jmax (naturalFretWidth, legendSize().width); }
    bool stretches() const override { return true; }

    void draw (juce::Graphics& g, float width) const override
    {
        // The height comes from heightFor, which ignores the width.
        auto area = juce::Rectangle<float> (width, heightFor (width));
        MiniFret {}.paint (g, area.removeFromTop (MiniFret::height));
        area.removeFromTop (spacing);

        // The legend row is as tall as its tallest swatch, and each swatch takes its own width
        // from the left.
        auto row = area.withHeight (legendSize().height);
        for (const auto& swatch : legend)
        {
            swatch.paint (g, row.removeFromLeft (swatch.size().width));
            row.removeFromLeft (legendSpacing);
        }
    }
};

//==============================================================================
// The key panel set to C major.
class KeyFigure final : public Figure
{
    static constexpr float spacing = 6.0f, chipSpacing = 5.0f;

    // Among the roots, only the C chip carries true, just as only MAJOR does among the scales.
    const std::array<FakeTag, 5> roots { {
        { "C", true },
        { juce::String::fromUTF8 ("C\u266F"), false },
        { "D", false },
        { juce::String::fromUTF8 ("D\u266F"), false },
        { "E", false },
    } };
    const std::array<FakeTag, 3> scales { {
        { "MAJOR", true },
        { "MINOR", false },
        { "DORIAN", false },
    } };
    const Line notes { "C  D  E  F  G  A  B", Fonts::mono (9.0f, FontWeight::medium, 1.5f), Theme::inkFaint };

    template <std::size_t count>
    static float rowWidth (const std::array<FakeTag, count>& chips)
    {
        // There are count - 1 gaps between chips: five roots give four gaps of 5, so 20 points
        // before the chip widths.
        auto width = chipSpacing * (float) (count - 1);

        for (const auto& chip : chips)
            width += chip.size().width;

        return width;
    }

    // Chips at their natural widths from the leading edge; nothing wraps.
    template <std::size_t count>
    static void paintRow (juce::Graphics& g, juce::Rectangle<float> row, const std::array<FakeTag, count>& chips)
    {
        for (const auto& chip : chips)
        {
            chip.paint (g, row.removeFromLeft (chip.size().width));
            row.removeFromLeft (chipSpacing);
        }
    }

    float heightFor (float) const override { return stackHeight ({ FakeTag::height, FakeTag::height, notes.size().height }, spacing); }
    float naturalWidth() const override { return juce::jmax (rowWidth (roots), rowWidth (scales), notes.size().width); }
    // Not stretching, so sizeThatFits never shows more than the natural width.
    bool stretches() const override { return false; }

    void draw (juce::Graphics& g, float width) const override
    {
        // Never narrower than the natural width, so each row keeps its chips' full widths even
        // when offered less.
        auto area = juce::Rectangle<float> (juce::jmax (width, naturalWidth()), heightFor (width));
        paintRow (g, area.removeFromTop (FakeTag::height), roots);
        area.removeFromTop (spacing);
        paintRow (g, area.removeFromTop (FakeTag::height), scales);
        area.removeFromTop (spacing);
        // The note names take what is left below the chips, pinned to the top left.
        notes.paint (g, area, juce::Justification::topLeft);
    }
};

} // namespace

// Each call returns a new figure owned by the caller.
std::unique_ptr<Figure> rackFigure()
{
    return std::make_unique<RackFigure>();
}

std::unique_ptr<Figure> ideaFigure()
{
    return std::make_unique<IdeaFigure>();
}

std::unique_ptr<Figure> keyFigure()
{
    return std::make_unique<KeyFigure>();
}

} // namespace n5::figures
