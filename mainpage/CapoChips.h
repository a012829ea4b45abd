#pragma once

#include "design/IdealSize.h"
#include "design/ToggleAnimation.h"
#include "mainpage/ChipRow.h"
#include "mainpage/MainPageState.h"
#include "mainpage/ToggleChip.h"

namespace n5
{

/** The capo controls of a guitar neck's heading: a summary chip (CAPO, or CAPO 3) that opens a
    row of fret chips OFF, 1 … 9; choosing a fret sets the capo and closes the row. The row
    scrolls sideways when short of room. [message thread]
*/
class CapoChips final : public juce::Component,
                        public IdealSize,
                        public LayoutHost,
                        private MainPageState::Listener
{
public:
    static constexpr float spacing = 4.0f;

    explicit CapoChips (MainPageState& state);
    ~CapoChips() override;

    ToggleChip& summaryChip() noexcept { return *summary; }
    /** The fret chips, 0 to 9, shown only while the capo is being picked. */
    std::vector<ToggleChip*> fretChips() const;

    /** All the width offered (it scrolls), the chips' width when nothing is offered; 18 high. */
    Size sizeThatFits (std::optional<float> width) const override;
    void resized() override;
    void childIdealSizeChanged (juce::Component& child) override;

private:
    void mainPageStateChanged (const MainPageState::Changes& changes) override;
    void update();
    void showFrets (bool show);

    MainPageState& state;
    ChipRow row;
    ToggleChip* summary = nullptr;
    std::vector<ToggleChip*> frets;
    ToggleAnimation reveal;
};

} // namespace n5
