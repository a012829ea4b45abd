#pragma once

#include "mainpage/CapoChips.h"
#include "mainpage/MapSection.h"
#include "views/FretboardView.h"

namespace n5
{

/** The neck of the current guitar, bass or oud tuning with the key (or the picked chord, with its
    guitar shape on the standard tuning) marked on it; a guitar's heading also holds the capo
    chips, and the capo line under it says which shape to finger. A tapped fret plays its note.
    [message thread]
*/
class NeckSection final : public MapSection
{
public:
    explicit NeckSection (MainPageState& state);
    ~NeckSection() override;

    /** fillWidth: the width the fretboard's columns fill; labelInset: the side inset of every row
        but the fretboard; stretch: the fretboard takes all the height the section is given. */
    void configure (std::optional<float> fillWidth, float labelInset, bool stretch);

    FretboardView& fretboard() noexcept { return board; }
    CapoChips& capoChips() noexcept { return capo; }

    /** The capo line shown now; none when hidden. */
    std::optional<juce::String> capoLine() const;

    /** The section's natural height (the fretboard at its own row height). */
    Size sizeThatFits (std::optional<float> width) const override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void mainPageStateChanged (const MainPageState::Changes& changes) override;
    void liveMidiChanged (std::optional<int> midi) override;
    void mapChanged() override;
    void tuningChanged();
    bool showsCapoChips() const;
    float bodyHeight (float width) const;

    std::optional<float> fillWidth;
    float inset = 0.0f;
    bool stretch = false;
    CapoChips capo;
    FretboardView board;
    juce::Rectangle<float> capoLineArea;
};

} // namespace n5
