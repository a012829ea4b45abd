/*
 * Both functions wrap rows with the same greedy test. measure returns the overall size for an
 * offered width, and place returns each item's rectangle inside bounds. Their row breaks must stay
 * identical for the placed items to fit the measured size.
 */
#include "design/FlowLayout.h"

#include <limits>

namespace n5
{

Size FlowLayout::measure (const std::vector<Size>& items, std::optional<float> width, float gap, float lineGap)
{
    const auto maxWidth = width.value_or (std::numeric_limits<float>::infinity());
    float x = 0.0f, y = 0.0f, rowHeight = 0.0f, widest = 0.0f;

    for (const auto& item : items)
    {
        // The x > 0 test keeps an item wider than the width alone on its row, instead of breaking
        // before the first item.
        if (x > 0.0f && x + item.width > maxWidth)
        {
            widest = juce::jmax (widest, x - gap);
            y += rowHeight + lineGap;
            x = 0.0f;
            rowHeight = 0.0f;
        }

        // x runs on past the gap after each item, which is why a row's width drops one gap.
        x += item.width + gap;
        rowHeight = juce::jmax (rowHeight, item.height);
    }

    // Example: widths 50, 40 and 30 with gap 6 at width 100. The first two end at 96, and 30 would
    // end at 132, so it wraps. widest is 96 and the last row is 30 wide, so the result is 96.
    return { juce::jmin (maxWidth, juce::jmax (widest, x - gap)), y + rowHeight };
}

std::vector<juce::Rectangle<float>> FlowLayout::place (const std::vector<Size>& items, juce::Rectangle<float> bounds,
                                                       float gap, float lineGap)
{
    std::vector<juce::Rectangle<float>> placed;
    placed.reserve (items.size());
    float x = 0.0f, y = 0.0f, rowHeight = 0.0f;

    for (const auto& item : items)
    {
        // This is the same break test as measure's, so the placed rows match the measured ones.
        if (x > 0.0f && x + item.width > bounds.getWidth())
        {
            y += rowHeight + lineGap;
            x = 0.0f;
            rowHeight = 0.0f;
        }

        placed.emplace_back (bounds.getX() + x, bounds.getY() + y, item.width, item.height);
        x += item.width + gap;
        rowHeight = juce::jmax (rowHeight, item.height);
    }

    return placed;
}

} // namespace n5
