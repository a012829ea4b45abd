#pragma once

#include "design/IdealSize.h"
#include "design/Tag.h"
#include "mainpage/ChipRow.h"
#include "mainpage/MainPageState.h"
#include "mainpage/PagePanel.h"

#include <functional>

namespace n5
{

/** The FIND A KEY panel: twelve root chips, the scale chips of the instrument, the notes of the
    key (or of the picked chord), a plain-language line on the scale, and on oud tunings a note
    on the maqamat. Choosing a root or a scale switches key detection off first (onManualChoice).
    [message thread]
*/
class KeyPanel final : public PagePanel
{
public:
    explicit KeyPanel (MainPageState& state);

    /** Runs before a root or scale chip changes the key: the page switches key detection off. */
    std::function<void()> onManualChoice;

    /** The panel's body. */
    class Content;

private:
    void setContentWraps (bool wraps) override;
    void mainPageStateChanged (const MainPageState::Changes& changes) override;
};

/** Chips and lines inside the FIND A KEY panel. */
class KeyPanel::Content final : public juce::Component,
                                public IdealSize,
                                public LayoutHost,
                                private MainPageState::Listener
{
public:
    static constexpr float spacing = 8.0f;

    Content (KeyPanel& owner, MainPageState& state, bool wrapChips);
    ~Content() override;

    void setWraps (bool shouldWrap);

    ChipRow& rootRow() noexcept { return roots; }
    ChipRow& scaleRow() noexcept { return scales; }

    /** The texts shown under the chips (the description and oud note may be absent). */
    juce::String notesText() const;
    std::optional<juce::String> descriptionText() const;
    bool showsOudNote() const;

    Size sizeThatFits (std::optional<float> width) const override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void childIdealSizeChanged (juce::Component& child) override;

private:
    void mainPageStateChanged (const MainPageState::Changes& changes) override;
    void rebuildScaleChips();
    void updateActive();
    juce::Rectangle<float> textArea() const;

    KeyPanel& owner;
    MainPageState& state;
    ChipRow roots, scales;
    const std::vector<ScaleType>* shownScales = nullptr;
};

} // namespace n5
