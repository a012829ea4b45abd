#pragma once

#include "design/IdealSize.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace n5
{

/** A row of chips of the main page: wrapping onto as many rows as the width needs, or one row
    that scrolls sideways without scroll bars (by dragging or a sideways wheel; a vertical wheel
    stays with the page). It owns its chips and keeps them when it switches between the two.
*/
class ChipRow final : public juce::Component,
                      public IdealSize,
                      public LayoutHost
{
public:
    static constexpr float defaultSpacing = 6.0f; ///< between neighbours, and between wrapped rows

    explicit ChipRow (bool wraps = false, float spacing = defaultSpacing);
    ~ChipRow() override;

    /** Wrap onto several rows, or scroll one row sideways. */
    void setWraps (bool shouldWrap);
    bool wraps() const noexcept { return wrapping; }

    /** Appends a chip and returns it. */
    template <typename ChipType>
    ChipType& add (std::unique_ptr<ChipType> chip)
    {
        auto& added = *chip;
        adopt (std::move (chip));
        return added;
    }

    /** Removes every chip. */
    void clear();

    /** The chips in order. */
    std::vector<juce::Component*> chips() const;

    /** Lays the chips out again after some were shown or hidden (hidden chips take no room). */
    void refresh();

    /** Wrapping: the rows for the width. One row: all the width offered (it scrolls), the chips'
        total width when nothing is offered. */
    Size sizeThatFits (std::optional<float> width) const override;

    void resized() override;
    void childIdealSizeChanged (juce::Component& child) override;

private:
    class Strip;

    void adopt (std::unique_ptr<juce::Component> chip);
    std::vector<juce::Component*> shownChips() const;
    std::vector<Size> chipSizes() const;
    void layOut();

    bool wrapping;
    float gap;
    std::vector<std::unique_ptr<juce::Component>> owned;
    std::unique_ptr<Strip> strip;
    std::unique_ptr<juce::Viewport> viewport;
};

} // namespace n5
