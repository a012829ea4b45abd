#pragma once

#include "mainpage/MapSection.h"
#include "views/PianoView.h"

namespace n5
{

/** A piano keyboard with the key (or the picked chord) tinted on it: four octaves with octave
    labels when there is room, else two, shifted by the octave buttons (the shift is shared by
    every page). A tapped key plays its note. [message thread]
*/
class PianoSection final : public MapSection
{
public:
    static constexpr float keyboardHeight = 118.0f;

    explicit PianoSection (MainPageState& state);
    ~PianoSection() override;

    PianoView& keyboard() noexcept { return keys; }
    ToggleChip& octaveDown() noexcept { return down; }
    ToggleChip& octaveUp() noexcept { return up; }

    Size sizeThatFits (std::optional<float> width) const override;
    void resized() override;

private:
    void mainPageStateChanged (const MainPageState::Changes& changes) override;
    void liveMidiChanged (std::optional<int> midi) override;
    void mapChanged() override;
    void updateRange();

    ToggleChip down, up;
    PianoView keys;
};

} // namespace n5
