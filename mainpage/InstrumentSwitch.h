#pragma once

#include "design/IdealSize.h"
#include "mainpage/MainPageState.h"
#include "mainpage/ToggleChip.h"

#include <array>
#include <memory>

namespace n5
{

/** "SHOW IT ON" and one button per instrument (GUITAR, BASS, PIANO, OUD, always in that order):
    a press switches the current tuning to one of that instrument. Exactly one is filled.
    [message thread]
*/
class InstrumentSwitch final : public juce::Component,
                               public IdealSize,
                               private MainPageState::Listener
{
public:
    static constexpr float spacing = 6.0f;

    explicit InstrumentSwitch (MainPageState& state);
    ~InstrumentSwitch() override;

    /** The button of an instrument. */
    ToggleChip& button (InstrumentKind kind);

    /** The caption's font: monospaced semibold 9 pt, tracking 1.5. */
    static juce::Font captionFont();

    /** Its content's width (the row keeps it at the leading edge), 24 high. */
    Size sizeThatFits (std::optional<float> width) const override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void mainPageStateChanged (const MainPageState::Changes& changes) override;
    void update();

    MainPageState& state;
    std::array<std::unique_ptr<ToggleChip>, 4> buttons;
};

} // namespace n5
