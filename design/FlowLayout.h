#pragma once

#include "design/RowLayout.h"

namespace n5
{

/** Lays its children out left to right in one greedy pass, starting a new row when the next
    child would end beyond the width (one that ends exactly on it stays). Rows are left-aligned,
    every child hangs from its row's top and keeps its ideal size. Nothing is cached.
*/
class FlowLayout final : public RowLayout
{
public:
    /** gap: between neighbours in a row; lineGap: between rows. */
    explicit FlowLayout (float gap = 6.0f, float lineGap = 6.0f) : RowLayout (gap, lineGap, &measure, &place) {}

    /** The size rows of items (their ideal sizes, in order) want for an offered width (none:
        unlimited, all in one row). The width is clamped to the offer, so a lone item wider than
        the offer reports the offer. */
    static Size measure (const std::vector<Size>& items, std::optional<float> width, float spacing, float lineSpacing);

    /** Each item's rectangle, at its ideal size, laid out in bounds. */
    static std::vector<juce::Rectangle<float>> place (const std::vector<Size>& items, juce::Rectangle<float> bounds,
                                                      float spacing, float lineSpacing);
};

} // namespace n5
