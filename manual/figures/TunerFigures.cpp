/*
 * Builds the three tuner figures. The first shows meters that read flat, sharp and in tune. The
 * second shows the LCD reading a sharp A2 with its flat and sharp marks and a readout. The third
 * shows a standard guitar's string names on the LCD. NeedleFigure stacks MeterRow parts through
 * stackedHeight and paintStacked. The two LCD figures fill a rounded panel, draw their content
 * clipped to it and stroke the border last. Every height here comes from fixed fonts and
 * constants, never from the width.
 */
#include "design/Shapes.h"
#include "design/Theme.h"
#include "manual/figures/Figures.h"
#include "manual/figures/Pieces.h"

#include <array>

namespace n5::figures
{

namespace
{

class NeedleFigure final : public Figure
{
    static constexpr float spacing = 9.0f;

    // Flat and sharp light segments symmetric about the centre.
    const std::array<MeterRow, 3> rows { {
        { MeterRow::centre - 4, false, juce::String::fromUTF8 ("FLAT \u2014 TIGHTEN") },
        { MeterRow::centre + 4, false, juce::String::fromUTF8 ("SHARP \u2014 LOOSEN") },
        { MeterRow::centre, true, "IN TUNE" },
    } };

    float heightFor (float width) const override { return stackedHeight (rows, width, spacing); }

    float naturalWidth() const override
    {
        // The widest of the three rows. MeterRow's fields run lit, inTune, caption, so the rows
        // light segment 3, segment 11 and, when in tune, segments 6 to 8.
        return juce::jmax (rows[0].idealWidth(), rows[1].idealWidth(), rows[2].idealWidth());
    }

    bool stretches() const override { return true; }

    void draw (juce::Graphics& g, float width) const override { paintStacked (g, rows, width, spacing); }
};

//==============================================================================
// A2 played 12 cents sharp: 110 Hz * 2^(12/1200) is 110.8 Hz.
class LcdFigure final : public Figure
{
    static constexpr float clusterSpacing = 12.0f, noteSpacing = 2.0f, insetY = 14.0f, radius = 5.0f;
    static constexpr float letterGlow = 6.0f, bottomInset = 4.0f, cornerInset = 6.0f;

    // The marks are set in the monospaced design, as on the faceplate: the default design has no
    // flat or sharp sign.
    const Line flat { juce::String::fromUTF8 ("\u266D"), Fonts::mono (15.0f, FontWeight::bold), Theme::lcdGreen.withAlpha (0.2f) };
    const Line letter { "A", Fonts::mono (38.0f, FontWeight::bold), Theme::lcdGreen };
    const Line octave { "2", Fonts::mono (11.0f, FontWeight::semibold), Theme::lcdGreen.withAlpha (0.7f) };
    const Line sharp { juce::String::fromUTF8 ("\u266F"), Fonts::mono (15.0f, FontWeight::bold), Theme::lcdGreen };
    const Line reading { juce::String::fromUTF8 ("110.8 HZ \u00B7 +12 CENTS"), Fonts::mono (9.0f, FontWeight::medium, 1.5f),
                         Theme::lcdGreen.withAlpha (0.7f) };
    const Line advice { juce::String::fromUTF8 ("SHARP BY 12 CENTS \u2014 COME DOWN"), Fonts::mono (7.0f, FontWeight::medium, 1.0f),
                        Theme::lcdGreen.withAlpha (0.45f) };

    // Letter and octave share the letter's baseline.
    Size noteSize() const
    {
        // Taking the larger ascent and the larger descent gives the block room for both glyphs
        // sitting on one baseline.
        const auto ascent = juce::jmax (letter.font.getAscent(), octave.font.getAscent());
        const auto descent = juce::jmax (letter.font.getDescent(), octave.font.getDescent());
        return { letter.size().width + noteSpacing + octave.size().width, ascent + descent };
    }

    Size clusterSize() const
    {
        const auto note = noteSize();
        // Flat, note and sharp sit side by side, with two gaps of 12 between them.
        return { flat.size().width + note.width + sharp.size().width + 2.0f * clusterSpacing,
                 juce::jmax (flat.size().height, note.height, sharp.size().height) };
    }

    // The cluster's height plus 14 points above and below, at any width.
    float heightFor (float) const override { return clusterSize().height + 2.0f * insetY; }

    float naturalWidth() const override
    {
        // The advice line needs its corner inset on both sides; the reading gets no inset.
        return juce::jmax (clusterSize().width, reading.size().width, advice.size().width + 2.0f * cornerInset);
    }

    bool stretches() const override { return true; }

    void draw (juce::Graphics& g, float width) const override
    {
        const auto box = juce::Rectangle<float> (width, heightFor (width));
        const auto shape = Shapes::continuousRect (box, radius);
        g.setColour (Theme::lcdBg);
        g.fillPath (shape);
        // The cluster is clipped to the rounded shape and drawn before the border is stroked.
        paintCluster (g, box, shape);
        outlineClipped (g, box, radius, Theme::lcdBorder);

        // Over the panel, outside its clip.
        reading.paint (g, box.withTrimmedBottom (bottomInset), juce::Justification::centredBottom);
        // The advice starts 6 points in from the top-left corner.
        advice.paint (g, box.reduced (cornerInset), juce::Justification::topLeft);
    }

    void paintCluster (juce::Graphics& g, juce::Rectangle<float> box, const juce::Path& clip) const
    {
        // Restores the clip when the function returns, so later drawing is not cut by the panel
        // shape.
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (clip);

        const auto size = clusterSize();
        auto x = box.getCentreX() - size.width / 2.0f;

        flat.paint (g, centredIn (box, x, flat.size()));
        x += flat.size().width + clusterSpacing;

        const auto note = centredIn (box, x, noteSize());
        // One baseline for both glyphs: the note box's top plus the larger ascent.
        const auto baseline = note.getY() + juce::jmax (letter.font.getAscent(), octave.font.getAscent());
        // Each glyph's box top is the baseline less its own ascent. This way the small octave
        // digit sits on the letter's baseline rather than centred beside it.
        const auto letterBox = juce::Rectangle<float> (note.getX(), baseline - letter.font.getAscent(), letter.size().width, letter.size().height);
        letter.paintGlowing (g, letterBox, juce::Justification::topLeft, Theme::lcdGreen.withAlpha (0.6f), letterGlow);
        octave.paint (g, { letterBox.getRight() + noteSpacing, baseline - octave.font.getAscent(), octave.size().width, octave.size().height },
                      juce::Justification::topLeft);
        // Advances past the whole note block (letter, gap and octave) before the sharp.
        x += note.getWidth() + clusterSpacing;

        sharp.paint (g, centredIn (box, x, sharp.size()));
    }
};

//==============================================================================
// Standard guitar, low strings at the left and high at the right; D3 in tune, G3 played.
class StringsFigure final : public Figure
{
    static constexpr float spacing = 14.0f, middleGap = 20.0f, insetX = 14.0f, insetY = 10.0f, radius = 6.0f;

    const std::array<TargetGlyph, 3> low { {
        { "D3", TargetState::heard },
        { "A2", TargetState::dim },
        { "E2", TargetState::dim },
    } };
    const std::array<TargetGlyph, 3> high { {
        { "E4", TargetState::dim },
        { "B3", TargetState::dim },
        { "G3", TargetState::lit },
    } };

    float glyphHeight() const
    {
        auto tallest = 0.0f;

        // The tallest of all six names, so both groups share one row height.
        for (const auto* group : { &low, &high })
            for (const auto& glyph : *group)
                tallest = juce::jmax (tallest, glyph.size().height);

        return tallest;
    }

    float heightFor (float) const override { return glyphHeight() + 2.0f * insetY; }

    float naturalWidth() const override
    {
        auto names = 0.0f;

        for (const auto* group : { &low, &high })
            for (const auto& glyph : *group)
                names += glyph.size().width;

        // Seven children (six names and the middle gap) make six spacings.
        return 2.0f * insetX + names + middleGap + 6.0f * spacing;
    }

    bool stretches() const override { return true; }

    void draw (juce::Graphics& g, float width) const override
    {
        const auto box = juce::Rectangle<float> (width, heightFor (width));
        const auto shape = Shapes::continuousRect (box, radius);
        g.setColour (Theme::lcdBg);
        g.fillPath (shape);

        {
            const juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (shape);
            const auto row = box.reduced (insetX, insetY);

            auto x = row.getX();
            // Low names run from the left inset in array order, D3 first.
            for (const auto& glyph : low)
            {
                glyph.paint (g, centredIn (row, x, glyph.size()));
                x += glyph.size().width + spacing;
            }

            // No middle gap is drawn as such: it is whatever the row leaves between the groups,
            // which is 20 + 2 × 14 = 48 points at the natural width.
            x = row.getRight();
            // High names go in reverse from the right inset, so G3, the last, ends at the inset
            // and the group reads E4, B3, G3 from left to right.
            for (auto glyph = high.rbegin(); glyph != high.rend(); ++glyph)
            {
                x -= glyph->size().width;
                glyph->paint (g, centredIn (row, x, glyph->size()));
                x -= spacing;
            }
        }

        // Stroked after the clip is restored, so the border is not cut by the shape.
        outlineClipped (g, box, radius, Theme::lcdBorder);
    }
};

} // namespace

// Each call returns a new figure owned by the caller.
std::unique_ptr<Figure> needleFigure()
{
    return std::make_unique<NeedleFigure>();
}

std::unique_ptr<Figure> lcdFigure()
{
    return std::make_unique<LcdFigure>();
}

std::unique_ptr<Figure> stringsFigure()
{
    return std::make_unique<StringsFigure>();
}

} // namespace n5::figures
