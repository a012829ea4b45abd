#pragma once

#include "design/RowLayout.h"

namespace n5
{

/** The main page's wrapping chip rows: the same rows as FlowLayout, but built as a list first and
    then measured or placed from it. A row holding nothing yet always takes the next child, so no
    row is ever empty, even with zero-width children and no spacing. Nothing is cached.
*/
class WrapRow final : public RowLayout
{
public:
    /** gap: between neighbours in a row; lineGap: between rows. */
    explicit WrapRow (float gap = 6.0f, float lineGap = 6.0f) : RowLayout (gap, lineGap, &measure, &place) {}

    /** The size the rows of items (their ideal sizes, in order) want for an offered width (none:
        unlimited); the width is clamped to the offer. */
    static Size measure (const std::vector<Size>& items, std::optional<float> width, float spacing, float lineSpacing);

    /** Each item's rectangle, at its ideal size, laid out in bounds. */
    static std::vector<juce::Rectangle<float>> place (const std::vector<Size>& items, juce::Rectangle<float> bounds,
                                                      float spacing, float lineSpacing);

private:
    struct Line
    {
        std::vector<std::size_t> indices; // positions in the item list, in order
        float width = 0.0f;               // ideal widths plus the gaps between them
        float height = 0.0f;              // the tallest item
    };

    static std::vector<Line> wrap (const std::vector<Size>& items, float width, float spacing);
};

} // namespace n5
