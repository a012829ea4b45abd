/*
 * Defines three manual figures from the chip pieces: a row of five chord chips, the map's LIVE tag
 * beside a caption, and a five-step practice routine. Each answers its height for a width, its
 * natural width and whether it stretches, then draws at the width it is given, starting at the
 * origin. The factory functions at the end return each one as a plain Figure.
 */
#include "design/Theme.h"
#include "manual/figures/ChipPieces.h"
#include "manual/figures/Figures.h"

#include <array>

namespace n5::figures
{

namespace
{

// The first five chords of C major; the tonic is picked.
class ChordsFigure final : public Figure
{
    static constexpr float spacing = 5.0f;

    const std::array<ChordChip, 5> chips { {
        { "I", "C", true },
        { "ii", "Dm", false },
        { "iii", "Em", false },
        { "IV", "F", false },
        { "V", "G", false },
    } };

    float chipWidth (float width) const
    {
        // Four gaps of 5 are taken first and the rest is split evenly: width 200 gives (200 - 20)
        // / 5 = 36 per chip. It is clamped at 0 when the gaps alone exceed the width.
        return juce::jmax (0.0f, (width - spacing * (float) (chips.size() - 1)) / (float) chips.size());
    }

    // The row is one chip high whatever the width, since chips narrow rather than wrap.
    float heightFor (float) const override { return ChordChip::height; }

    // With no width offered, each chip is as wide as it is high.
    float naturalWidth() const override { return ChordChip::height * (float) chips.size() + spacing * (float) (chips.size() - 1); }

    bool stretches() const override { return true; }

    void draw (juce::Graphics& g, float width) const override
    {
        auto row = juce::Rectangle<float> (width, ChordChip::height);
        const auto chipWide = chipWidth (width);

        for (const auto& chip : chips)
        {
            // Chips go left to right, each followed by a gap.
            chip.paint (g, row.removeFromLeft (chipWide));
            row.removeFromLeft (spacing);
        }
    }
};

//==============================================================================
// The map's LIVE switch, off as the application first starts.
class MapFigure final : public Figure
{
    static constexpr float spacing = 10.0f;

    const FakeTag live { "LIVE", false };
    const Prose caption { "SHIPS OFF. TAP IT AND THE MAP LISTENS.", Fonts::mono (8.0f, FontWeight::medium, 0.8f), Theme::inkDim };

    float captionWidth (float width) const
    {
        // The caption wraps in what the tag and gap leave, at least 1 wide, so a narrow figure
        // grows taller instead of overlapping the tag.
        return caption.widthIn (juce::jmax (1.0f, width - live.size().width - spacing));
    }

    float heightFor (float width) const override
    {
        // The taller of the 24-point tag and the wrapped caption sets the row's height.
        return juce::jmax (FakeTag::height, caption.heightFor (captionWidth (width)));
    }

    float naturalWidth() const override { return live.size().width + spacing + caption.idealWidth(); }
    bool stretches() const override { return false; }

    void draw (juce::Graphics& g, float width) const override
    {
        const auto row = juce::Rectangle<float> (width, heightFor (width));
        // The tag sits at x 0; the caption starts one spacing past the tag's width, centred in the
        // same row height.
        live.paint (g, centredIn (row, 0.0f, live.size()));

        const auto textWidth = captionWidth (width);
        caption.paint (g, centredIn (row, live.size().width + spacing, { textWidth, caption.heightFor (textWidth) }));
    }
};

//==============================================================================
// A routine that walks across the faceplate.
class PracticeFigure final : public Figure
{
    static constexpr float spacing = 5.0f;

    const std::array<Step, 5> steps { {
        { 1, "TUNE UP ON THE NEEDLE" },
        { 2, "PICK A ROOT AND A SCALE" },
        { 3, juce::String::fromUTF8 ("FLIP LIVE ON \u2014 PLAY THE LIT NOTES, CHASE THE GREEN") },
        { 4, "TAP EACH CHORD, FIND IT ON THE NECK" },
        { 5, "MOVE THE ROOT. SAME SHAPE, NEW HOME" },
    } };

    // Steps stack top to bottom with 5 between them, each at the full width.
    float heightFor (float width) const override { return stackedHeight (steps, width, spacing); }

    // Natural width is the widest step on one line, so no step wraps at that width.
    float naturalWidth() const override
    {
        auto widest = 0.0f;

        for (const auto& step : steps)
            widest = juce::jmax (widest, step.idealWidth());

        return widest;
    }

    bool stretches() const override { return true; }

    void draw (juce::Graphics& g, float width) const override { paintStacked (g, steps, width, spacing); }
};

} // namespace

std::unique_ptr<Figure> chordsFigure()
{
    return std::make_unique<ChordsFigure>();
}

std::unique_ptr<Figure> mapFigure()
{
    return std::make_unique<MapFigure>();
}

std::unique_ptr<Figure> practiceFigure()
{
    return std::make_unique<PracticeFigure>();
}

} // namespace n5::figures
