/*
 * Paints the small pieces that manual figures are built from: a two-row fretboard stretch, legend
 * swatches, faceplate tags, chord chips and numbered steps. Each piece that reports a size
 * measures itself with the same Line or Prose it later paints, so the measured size and the drawn
 * text agree. MiniFret lays out 2 rows of 7 equal cells across the given width. It fills a dot
 * only where the note table names a note, and colours the dot by comparing the name with the heard
 * and root notes.
 */
#include "manual/figures/ChipPieces.h"

#include "design/Shapes.h"
#include "design/Theme.h"

namespace n5::figures
{

namespace
{
// Sizes in points shared by the pieces below; dotInset trims each side of a cell to make its dot.
constexpr float cellRadius = 3.0f, dotInset = 2.0f, dotGlow = 4.0f;
constexpr float swatchDot = 8.0f, swatchSpacing = 4.0f;
constexpr float tagPadding = 8.0f, tagRadius = 4.0f;
constexpr float chordLineSpacing = 1.0f, chordRadius = 5.0f;

// The two strings of the stretch, top first; an empty name is a position without a note.
constexpr std::array<std::array<const char*, MiniFret::positions>, 2> fretNotes { {
    { "E", "", "F", "", "G", "", "A" },
    { "B", "", "C", "", "D", "", "E" },
} };
// Only one position of the stretch holds each of these names, so exactly one dot glows green and
// one is solid brass.
const juce::String heardNote = "G";
const juce::String rootNote = "C";

struct DotColours
{
    juce::Colour fill, glow;
};

DotColours dotColours (const juce::String& note)
{
    // The heard note is checked first, so it would win over the root if the two were the same
    // name.
    if (note == heardNote)
        return { Theme::signal, Theme::signal.withAlpha (0.7f) };
    if (note == rootNote)
        return { Theme::brass, juce::Colours::transparentBlack };
    return { Theme::brass.withAlpha (0.4f), juce::Colours::transparentBlack };
}

Line swatchLabel (const Swatch& swatch)
{
    return { swatch.label, Fonts::mono (8.0f, FontWeight::medium, 1.0f), Theme::inkFaint };
}

Line tagLabel (const FakeTag& tag)
{
    return { tag.label, Fonts::mono (9.0f, tag.on ? FontWeight::semibold : FontWeight::medium, 1.0f), tag.on ? Theme::onBrass : Theme::inkDim };
}

Prose stepText (const Step& step)
{
    return { step.text, Fonts::mono (9.0f, FontWeight::medium, 0.8f), Theme::ink };
}

// The width a step's text may take: what the badge and the spacings either side of the text leave.
float stepRoom (float stepWidth)
{
    // For a step 100 wide this leaves 100 - 15 - 16 = 69. The floor of 1 keeps the text width
    // positive when the step is narrower than its badge and spacings.
    return juce::jmax (1.0f, stepWidth - Step::badgeSize - 2.0f * Step::spacing);
}
} // namespace

//==============================================================================
juce::String MiniFret::noteAt (int row, int position)
{
    // Row and position are not range-checked; they must be 0..1 and 0..positions-1.
    return fretNotes[(std::size_t) row][(std::size_t) position];
}

juce::Rectangle<float> MiniFret::cellBounds (int row, int position, juce::Point<float> origin, float width)
{
    // Six gaps of 4 are taken first, and the rest is split seven ways. For width 200 each cell is
    // (200 - 24) / 7, about 25.1 wide, and position 3 starts at origin.x + 3 * 29.1.
    const auto cellWidth = (width - (float) (positions - 1) * spacing) / (float) positions;
    return { origin.x + (float) position * (cellWidth + spacing), origin.y + (float) row * (cellHeight + spacing), cellWidth, cellHeight };
}

juce::Rectangle<float> MiniFret::dotBounds (juce::Rectangle<float> cell)
{
    // The diameter comes from the shorter side, less 2 each side: for a 25.1 by 24 cell it is 20.
    // It is clamped at 0 for cells too small.
    const auto diameter = juce::jmax (0.0f, juce::jmin (cell.getWidth(), cell.getHeight()) - 2.0f * dotInset);
    return cell.withSizeKeepingCentre (diameter, diameter);
}

void MiniFret::paint (juce::Graphics& g, juce::Rectangle<float> area) const
{
    const auto name = Fonts::mono (8.0f, FontWeight::semibold);

    for (int row = 0; row < 2; ++row)
    {
        for (int position = 0; position < positions; ++position)
        {
            const auto cell = cellBounds (row, position, area.getPosition(), area.getWidth());
            g.setColour (Theme::ink.withAlpha (0.03f));
            Shapes::fill (g, cell, cellRadius);
            outlineWhole (g, cell, cellRadius, Theme::hairline.withAlpha (0.6f));

            const auto note = noteAt (row, position);

            // Positions without a note still get their cell and outline, just no dot.
            if (note.isEmpty())
                continue;

            const auto colours = dotColours (note);
            const auto dot = dotBounds (cell);
            fillGlowingCircle (g, dot, colours.fill, colours.glow, dotGlow);
            Line { note, name, Theme::onBrass }.paint (g, dot);
        }
    }
}

//==============================================================================
Size Swatch::size() const
{
    // The dot, a gap and the label sit side by side: 8 + 4 + the label's width, as tall as the
    // taller of dot and label.
    const auto text = swatchLabel (*this).size();
    return { swatchDot + swatchSpacing + text.width, juce::jmax (swatchDot, text.height) };
}

void Swatch::paint (juce::Graphics& g, juce::Rectangle<float> area) const
{
    fillGlowingCircle (g, centredIn (area, area.getX(), { swatchDot, swatchDot }), colour, juce::Colours::transparentBlack, 0.0f);
    swatchLabel (*this).paint (g, area.withTrimmedLeft (swatchDot + swatchSpacing), juce::Justification::centredLeft);
}

//==============================================================================
Size FakeTag::size() const
{
    // Width is the label plus 8 padding on each side; height is the fixed 24 whatever the label.
    return { tagLabel (*this).size().width + 2.0f * tagPadding, height };
}

void FakeTag::paint (juce::Graphics& g, juce::Rectangle<float> area) const
{
    // The brass fill goes down before the label, and the outline goes last so it draws over both.
    if (on)
    {
        g.setColour (Theme::brass);
        Shapes::fill (g, area, tagRadius);
    }

    tagLabel (*this).paint (g, area.reduced (tagPadding, 0.0f));
    outlineClipped (g, area, tagRadius, on ? Theme::brass : Theme::hairline);
}

//==============================================================================
void ChordChip::paint (juce::Graphics& g, juce::Rectangle<float> area) const
{
    if (on)
    {
        g.setColour (Theme::brass);
        Shapes::fill (g, area, chordRadius);
    }

    const auto ink = on ? Theme::onBrass : Theme::inkDim;
    const Line top { numeral, Fonts::mono (7.0f, FontWeight::medium), ink.withMultipliedAlpha (0.7f) };
    const Line bottom { chord, Fonts::mono (11.0f, FontWeight::semibold), ink };
    // The two lines plus their 1-point gap are treated as one block, centred vertically in the
    // chip, then split top to bottom.
    auto lines = area.withSizeKeepingCentre (area.getWidth(), top.size().height + chordLineSpacing + bottom.size().height);

    top.paint (g, lines.removeFromTop (top.size().height));
    lines.removeFromTop (chordLineSpacing);
    bottom.paint (g, lines);

    outlineClipped (g, area, chordRadius, on ? Theme::brass : Theme::hairline);
}

//==============================================================================
float Step::idealWidth() const
{
    // Ideal width keeps the text on its own ideal line, with the badge and both spacings added.
    return badgeSize + 2.0f * spacing + stepText (*this).idealWidth();
}

float Step::heightFor (float width) const
{
    const auto prose = stepText (*this);
    // Height is the wrapped text's height at the width it takes within the room left, and never
    // less than the badge.
    return juce::jmax (badgeSize, prose.heightFor (prose.widthIn (stepRoom (width))));
}

void Step::paint (juce::Graphics& g, juce::Rectangle<float> area) const
{
    const auto badge = centredIn (area, area.getX(), { badgeSize, badgeSize });
    fillGlowingCircle (g, badge, Theme::brass, juce::Colours::transparentBlack, 0.0f);
    Line { juce::String (number), Fonts::mono (8.0f, FontWeight::bold), Theme::onBrass }.paint (g, badge);

    const auto prose = stepText (*this);
    const auto textWidth = prose.widthIn (stepRoom (area.getWidth()));
    // The text starts one spacing after the badge, at the same width used to measure the height.
    prose.paint (g, centredIn (area, badge.getRight() + spacing, { textWidth, prose.heightFor (textWidth) }));
}

} // namespace n5::figures
