/*
 * Lays out the visible children by handing their ideal sizes, in child order, to the measure and
 * place functions given at construction, along with the current spacings. A change of spacing or
 * of any child's ideal size places the children again and then tells the parent that this
 * container's ideal size has changed.
 */
#include "design/RowLayout.h"

namespace n5
{

RowLayout::RowLayout (float gap, float lineGap, Measure measureItems, Place placeItems)
    : spacing (gap), lineSpacing (lineGap), measureRows (measureItems), placeRows (placeItems)
{
}

void RowLayout::setSpacing (float newSpacing, float newLineSpacing)
{
    // Equal spacings return early, so repeated calls cause no layout pass or parent notice.
    if (spacing == newSpacing && lineSpacing == newLineSpacing)
        return;

    spacing = newSpacing;
    lineSpacing = newLineSpacing;
    resized();
    idealSizeChanged();
}

std::vector<juce::Component*> RowLayout::items() const
{
    std::vector<juce::Component*> visible;

    for (auto* child : getChildren())
        if (child->isVisible())
            visible.push_back (child);

    return visible;
}

std::vector<Size> RowLayout::itemSizes() const
{
    std::vector<Size> sizes;

    for (auto* child : items())
        sizes.push_back (IdealSize::of (*child));

    return sizes;
}

Size RowLayout::sizeThatFits (std::optional<float> width) const
{
    return measureRows (itemSizes(), width, spacing, lineSpacing);
}

void RowLayout::resized()
{
    const auto children = items();
    const auto frames = placeRows (itemSizes(), getLocalBounds().toFloat(), spacing, lineSpacing);

    // frames[i] belongs to children[i] because both come from items() in the same order.
    for (std::size_t i = 0; i < children.size(); ++i)
        children[i]->setBounds (frames[i].toNearestInt());
}

void RowLayout::childIdealSizeChanged (juce::Component&)
{
    resized();
    idealSizeChanged();
}

} // namespace n5
