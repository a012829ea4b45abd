/*
 * Keeps the chips inside a Strip. In wrapping mode the Strip is a direct child laid out in wrapped
 * lines; otherwise it is the viewed component of a sideways viewport and holds one unbounded line.
 * WrapRow both measures and places the visible chips. The Strip passes its chips' size changes
 * back to the row, which lays out again and reports its own ideal size. The row owns both the
 * chips and the strip; the viewport is always given the strip without ownership.
 */
#include "mainpage/ChipRow.h"

#include "design/SidewaysViewport.h"
#include "design/WrapRow.h"

#include <limits>

namespace n5
{

/** Holds the chips and tells the row when one changes size. */
class ChipRow::Strip final : public juce::Component,
                             public LayoutHost
{
public:
    explicit Strip (ChipRow& rowToTell) : row (rowToTell) {}
    void childIdealSizeChanged (juce::Component& child) override { row.childIdealSizeChanged (child); }

private:
    ChipRow& row;
};

//==============================================================================
ChipRow::ChipRow (bool wraps, float spacing)
    : wrapping (! wraps), gap (spacing), strip (std::make_unique<Strip> (*this)), viewport (std::make_unique<SidewaysViewport>())
{
    addChildComponent (*viewport);
    setWraps (wraps);
}

ChipRow::~ChipRow()
{
    // Detaches the strip, passing false so the viewport does not delete it; the unique_ptr owns
    // the strip.
    viewport->setViewedComponent (nullptr, false);
}

void ChipRow::setWraps (bool shouldWrap)
{
    if (wrapping == shouldWrap)
        return;

    wrapping = shouldWrap;

    if (wrapping)
    {
        // Detaching the strip takes it out of the viewport, and addAndMakeVisible then makes it a
        // direct child.
        viewport->setViewedComponent (nullptr, false);
        viewport->setVisible (false);
        addAndMakeVisible (*strip);
    }
    else
    {
        // The viewport takes the strip as its content, and false leaves ownership with this row.
        viewport->setViewedComponent (strip.get(), false);
        viewport->setVisible (true);
    }

    layOut();
    idealSizeChanged();
}

void ChipRow::adopt (std::unique_ptr<juce::Component> chip)
{
    strip->addAndMakeVisible (*chip);
    owned.push_back (std::move (chip));
    layOut();
    idealSizeChanged();
}

void ChipRow::clear()
{
    strip->removeAllChildren();
    owned.clear();
    layOut();
    idealSizeChanged();
}

std::vector<juce::Component*> ChipRow::chips() const
{
    std::vector<juce::Component*> list;

    for (const auto& chip : owned)
        list.push_back (chip.get());

    return list;
}

std::vector<juce::Component*> ChipRow::shownChips() const
{
    std::vector<juce::Component*> list;

    // Hidden chips are left out of sizing and placement, so they take no room.
    for (const auto& chip : owned)
        if (chip->isVisible())
            list.push_back (chip.get());

    return list;
}

std::vector<Size> ChipRow::chipSizes() const
{
    std::vector<Size> sizes;

    for (auto* chip : shownChips())
        sizes.push_back (IdealSize::of (*chip));

    return sizes;
}

void ChipRow::refresh()
{
    layOut();
    idealSizeChanged();
}

Size ChipRow::sizeThatFits (std::optional<float> width) const
{
    if (wrapping)
        return WrapRow::measure (chipSizes(), width, gap, gap);

    // In one-row mode the height comes from the chips, but the width is all the width offered,
    // because the strip scrolls inside it.
    const auto row = WrapRow::measure (chipSizes(), std::nullopt, gap, gap);
    return { width.value_or (row.width), row.height };
}

void ChipRow::layOut()
{
    const auto sizes = chipSizes();

    if (wrapping)
    {
        strip->setBounds (getLocalBounds());
    }
    else
    {
        const auto row = WrapRow::measure (sizes, std::nullopt, gap, gap);
        viewport->setBounds (getLocalBounds());
        // The strip is as wide as the chips' line, rounded up, and at least as tall as the row, so
        // the viewport has only sideways content to scroll.
        strip->setSize (juce::roundToInt (std::ceil (row.width)), juce::jmax (getHeight(), juce::roundToInt (std::ceil (row.height))));
    }

    // In one-row mode the placement width is unbounded, so wrap never breaks the line.
    const auto bounds = wrapping ? strip->getLocalBounds().toFloat()
                                 : strip->getLocalBounds().toFloat().withWidth (std::numeric_limits<float>::max());
    const auto frames = WrapRow::place (sizes, bounds, gap, gap);
    const auto shown = shownChips();

    // frames and shown both list the visible chips in the same order, so index i pairs each chip
    // with its rectangle.
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i]->setBounds (frames[i].toNearestInt());
}

void ChipRow::resized()
{
    layOut();
}

void ChipRow::childIdealSizeChanged (juce::Component&)
{
    layOut();
    idealSizeChanged();
}

} // namespace n5
