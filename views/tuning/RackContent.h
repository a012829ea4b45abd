#pragma once

#include "views/tuning/TuningChip.h"

#include "theory/InstrumentTuning.h"

#include <memory>
#include <optional>
#include <vector>

namespace n5
{

/** The body of the tuning sheet's THE RACK panel: one stop per rack entry, in rack order, then
    the hint line. Stops are kept by position; a stop whose tuning stays in the rack keeps its
    component, so it can slide to its new place.
*/
class RackContent final : public juce::Component,
                          public IdealSize
{
public:
    static constexpr float hintGap = 8.0f;          ///< between the stops and the hint line
    static constexpr float hintMinimumScale = 0.7f; ///< the hint shrinks this far before truncating

    explicit RackContent (TuningChipGestures& gestures);

    /** Shows these entries; current is the selected tuning's id. With animate, stops slide. */
    void setRack (const std::vector<InstrumentTuning>& rack, const std::string& current, bool animate);

    /** Switches the hint line to the pull-off warning. */
    void setWarning (bool shouldWarn);
    bool isWarning() const noexcept { return warning; }

    /** The hint line's text as shown now. */
    juce::String hintText() const;

    /** The stops, in rack order. */
    std::vector<TuningChip*> stops() const;

    /** Each stop's frame in space's coordinates, where it is heading if it slides; none for a
        stop not laid out yet. */
    std::vector<std::optional<juce::Rectangle<float>>> stopFrames (juce::Component& space) const;

    /** Where the hint line is drawn, in local coordinates. */
    juce::Rectangle<float> hintArea() const;

    /** As wide as offered (the stops wrap within it). */
    Size sizeThatFits (std::optional<float> width) const override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    static juce::Font hintFont();
    std::vector<juce::Component*> stopComponents() const;

    TuningChipGestures& gestures;
    std::vector<std::unique_ptr<TuningChip>> chips;
    bool warning = false;
};

} // namespace n5
