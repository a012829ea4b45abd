#pragma once

#include "design/IdealSize.h"
#include "mainpage/InstrumentMapText.h"

#include <vector>

namespace n5
{

/** The colour key under the neck and the piano: two or three dots with captions, in one row
    when they fit the width, else in a column. [message thread]
*/
class MapLegend final : public juce::Component,
                        public IdealSize
{
public:
    static constexpr float rowSpacing = 12.0f;   ///< between entries in a row
    static constexpr float columnSpacing = 3.0f; ///< between entries in a column
    static constexpr float dotSize = 8.0f;
    static constexpr float dotGap = 4.0f; ///< between a dot and its caption

    void setEntries (std::vector<LegendEntry> newEntries);
    const std::vector<LegendEntry>& getEntries() const noexcept { return entries; }

    /** The entries fit one row of this width. */
    bool fitsInRow (float width) const;

    static juce::Font captionFont();

    Size sizeThatFits (std::optional<float> width) const override;
    void paint (juce::Graphics& g) override;

private:
    float entryWidth (const LegendEntry& entry) const;
    float entryHeight() const;
    float rowWidth() const;

    std::vector<LegendEntry> entries;
};

} // namespace n5
