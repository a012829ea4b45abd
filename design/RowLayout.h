#pragma once

#include "design/IdealSize.h"

#include <vector>

namespace n5
{

/** What FlowLayout and WrapRow share: a container that places its visible child components
    (owned by the caller, in child order) at their ideal sizes in wrapping rows, and lays out
    again whenever a child's ideal size changes.
*/
class RowLayout : public juce::Component,
                  public IdealSize,
                  public LayoutHost
{
public:
    /** How a layout measures and places items (their ideal sizes, in order). */
    using Measure = Size (*) (const std::vector<Size>& items, std::optional<float> width, float spacing, float lineSpacing);
    using Place = std::vector<juce::Rectangle<float>> (*) (const std::vector<Size>& items, juce::Rectangle<float> bounds,
                                                           float spacing, float lineSpacing);

    /** spacing: gap between neighbours in a row; lineSpacing: gap between rows. */
    RowLayout (float spacing, float lineSpacing, Measure measure, Place place);

    void setSpacing (float newSpacing, float newLineSpacing);
    float getSpacing() const noexcept { return spacing; }
    float getLineSpacing() const noexcept { return lineSpacing; }

    /** The children laid out (the visible ones, in order) and their ideal sizes. */
    std::vector<juce::Component*> items() const;
    std::vector<Size> itemSizes() const;

    Size sizeThatFits (std::optional<float> width) const override;
    void resized() override;
    void childIdealSizeChanged (juce::Component& child) override;

private:
    float spacing, lineSpacing;
    Measure measureRows;
    Place placeRows;
};

} // namespace n5
