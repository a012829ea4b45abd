/*
 * Breaks a list of item sizes greedily into lines that fit a width, then either measures those
 * lines or turns them into rectangles. measure and place both go through wrap, so they always
 * agree on where lines break. Each Line records its item indices, its width including gaps, and
 * its tallest height.
 */
#include "design/WrapRow.h"

#include <limits>

namespace n5
{

std::vector<WrapRow::Line> WrapRow::wrap (const std::vector<Size>& items, float width, float gap)
{
    std::vector<Line> lines;
    Line current;

    for (std::size_t i = 0; i < items.size(); ++i)
    {
        const auto& item = items[i];

        // An item starts a new line only when the current line already holds something and the gap
        // plus the item would exceed the width. For example, width 100, gap 6, line width 60 and
        // item 40 give 106 > 100, so the item breaks.
        if (! current.indices.empty() && current.width + gap + item.width > width)
        {
            lines.push_back (std::move (current));
            current = Line { { i }, item.width, item.height };
            continue;
        }

        // The first item on a line adds no gap.
        current.width = current.indices.empty() ? item.width : current.width + gap + item.width;
        current.height = juce::jmax (current.height, item.height);
        current.indices.push_back (i);
    }

    if (! current.indices.empty())
        lines.push_back (std::move (current));

    return lines;
}

Size WrapRow::measure (const std::vector<Size>& items, std::optional<float> width, float gap, float lineGap)
{
    // With no offered width, the limit is infinity and every item lands on one line.
    const auto available = width.value_or (std::numeric_limits<float>::infinity());
    const auto lines = wrap (items, available, gap);

    if (lines.empty())
        return {};

    float widest = 0.0f, height = 0.0f;

    for (const auto& line : lines)
    {
        widest = juce::jmax (widest, line.width);
        height += line.height;
    }

    // Gaps are added only between lines, so three lines add two lineGaps. The width is clamped to
    // the offer, so an oversized single item reports the offered width.
    return { juce::jmin (available, widest), height + lineGap * (float) (lines.size() - 1) };
}

std::vector<juce::Rectangle<float>> WrapRow::place (const std::vector<Size>& items, juce::Rectangle<float> bounds,
                                                    float gap, float lineGap)
{
    std::vector<juce::Rectangle<float>> placed (items.size());
    auto y = bounds.getY();

    for (const auto& line : wrap (items, bounds.getWidth(), gap))
    {
        auto x = bounds.getX();

        for (auto index : line.indices)
        {
            // Items keep their ideal sizes and are top-aligned at their line's y. Results are
            // written by index, so the output order matches the input order.
            placed[index] = { x, y, items[index].width, items[index].height };
            x += items[index].width + gap;
        }

        y += line.height + lineGap;
    }

    return placed;
}

} // namespace n5
