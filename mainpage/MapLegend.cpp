/*
 * Lays out and paints a colour key of dot-and-caption entries, either side by side in one row or
 * stacked one per line. Every measure comes from the caption font and the fixed dot and gap sizes.
 * sizeThatFits reports the row size when the row fits the offered width, or when no width is
 * offered, and a column size otherwise. paint makes the same row-or-column choice from its actual
 * width, so the two agree when the parent grants the reported size.
 */
#include "mainpage/MapLegend.h"

#include "design/Theme.h"
#include "design/Typography.h"

namespace n5
{

juce::Font MapLegend::captionFont()
{
    return Fonts::mono (8.0f, FontWeight::medium, 1.0f);
}

void MapLegend::setEntries (std::vector<LegendEntry> newEntries)
{
    // Equal entries return early, so no repaint and no size notice reach the layout.
    if (newEntries == entries)
        return;

    entries = std::move (newEntries);
    repaint();
    // The ideal size depends on the captions, so the host must lay out again.
    idealSizeChanged();
}

float MapLegend::entryWidth (const LegendEntry& entry) const
{
    return dotSize + dotGap + Text::width (captionFont(), entry.label);
}

float MapLegend::entryHeight() const
{
    // The taller of the dot and the caption line, rounded up to a whole pixel.
    return std::ceil (juce::jmax (dotSize, captionFont().getHeight()));
}

float MapLegend::rowWidth() const
{
    // Starting at minus one gap cancels the gap added after the last entry: entries 40 and 50 wide
    // give -12 + 52 + 62 = 102 = 40 + 12 + 50.
    auto width = entries.empty() ? 0.0f : -rowSpacing;

    for (const auto& entry : entries)
        width += entryWidth (entry) + rowSpacing;

    return width;
}

bool MapLegend::fitsInRow (float width) const
{
    return rowWidth() <= width;
}

Size MapLegend::sizeThatFits (std::optional<float> width) const
{
    if (entries.empty())
        return {};

    if (! width || fitsInRow (*width))
        return { std::ceil (rowWidth()), entryHeight() };

    auto widest = 0.0f;
    for (const auto& entry : entries)
        widest = juce::jmax (widest, entryWidth (entry));

    const auto count = (float) entries.size();
    // The column is as wide as the widest entry, capped at the offered width, and n entries take n
    // heights plus n - 1 gaps: three entries 10 high give 30 + 6 = 36.
    return { juce::jmin (*width, std::ceil (widest)), entryHeight() * count + columnSpacing * (count - 1.0f) };
}

void MapLegend::paint (juce::Graphics& g)
{
    const auto inRow = fitsInRow ((float) getWidth());
    auto area = getLocalBounds().toFloat();
    const auto font = captionFont();

    for (const auto& entry : entries)
    {
        // In a row each entry takes its measured width from the left; in a column it takes a
        // full-width strip one entry high.
        auto box = inRow ? area.removeFromLeft (entryWidth (entry)) : area.removeFromTop (entryHeight());
        auto dot = box.removeFromLeft (dotSize);
        g.setColour (entry.colour);
        // The dot strip is box-high, so this centres a circle vertically in it.
        g.fillEllipse (dot.withSizeKeepingCentre (dotSize, dotSize));

        box.removeFromLeft (dotGap);
        g.setColour (Theme::inkFaint);
        Text::drawFitted (g, entry.label, font, box, juce::Justification::centredLeft);

        if (inRow)
            area.removeFromLeft (rowSpacing);
        else
            area.removeFromTop (columnSpacing);
    }
}

} // namespace n5
