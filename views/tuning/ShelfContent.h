#pragma once

#include "views/tuning/TuningChip.h"

#include "design/Tag.h"
#include "theory/InstrumentTuning.h"

#include <functional>
#include <memory>
#include <vector>

namespace n5
{

/** The body of the tuning sheet's shelf panel: a chip per tuning of the current instrument with
    "+ NEW" after them (not for the piano), "EDIT" while the current tuning is the user's own, and
    the current tuning's one-line description.
*/
class ShelfContent final : public juce::Component,
                           public IdealSize
{
public:
    static constexpr float spacing = 8.0f; ///< between the chips, EDIT and the description

    ShelfContent (TuningChipGestures& gestures, std::function<void()> onNew, std::function<void()> onEdit);

    /** Shows an instrument's tunings with current (one of them) selected. */
    void setTunings (const std::vector<InstrumentTuning>& tunings, const InstrumentTuning& current);

    /** The tuning chips, in order. */
    std::vector<TuningChip*> chips() const;

    Tag& getNewButton() noexcept { return newButton; }
    Tag& getEditButton() noexcept { return editButton; }

    /** The description as shown. */

    /** Where the description is drawn, in local coordinates. */
    juce::Rectangle<float> vibeArea() const;

    /** As wide as offered (chips and description wrap within it). */
    Size sizeThatFits (std::optional<float> width) const override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    static juce::Font vibeFont();
    juce::TextLayout vibeLayout (float width) const;
    std::vector<juce::Component*> flowItems() const;

    TuningChipGestures& gestures;
    std::vector<std::unique_ptr<TuningChip>> tuningChips;
    Tag newButton, editButton;
    juce::String vibe;
};

} // namespace n5
