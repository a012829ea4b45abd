#pragma once

#include "design/IdealSize.h"
#include "design/Tag.h"
#include "mainpage/ChipRow.h"
#include "mainpage/MainPageState.h"
#include "mainpage/PagePanel.h"

#include <memory>
#include <vector>

namespace n5
{

/** One diatonic chord as a tag: its numeral over its name, filled with brass while picked. */
class ChordTag final : public juce::Button,
                       public IdealSize
{
public:
    static constexpr float minWidth = 52.0f;
    static constexpr float height = 44.0f;
    static constexpr float paddingX = 6.0f;
    static constexpr float cornerRadius = 6.0f;
    static constexpr float lineSpacing = 2.0f;

    ChordTag (const juce::String& numeral, const juce::String& name);

    void setSelected (bool shouldBeSelected);
    bool isSelected() const noexcept { return selected; }
    const juce::String& getName() const noexcept { return name; }

    std::function<void()> action;

    Size sizeThatFits (std::optional<float> width) const override;

private:
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    void clicked() override;

    juce::String numeral, name;
    bool selected = false;
};

/** The CHORDS IN panel: the key's diatonic chords as tags; a picked chord shows on the whole map,
    and on the standard guitar tuning the panel offers its guitar shapes. The page hides it when
    the key has no diatonic chords (hasChords()). [message thread]
*/
class ChordsPanel final : public PagePanel
{
public:
    explicit ChordsPanel (MainPageState& state);

    /** The key has diatonic chords, so the panel is shown at all. */
    bool hasChords() const;

    /** The panel's body. */
    class Content;

private:
    void setContentWraps (bool wraps) override;
    void mainPageStateChanged (const MainPageState::Changes& changes) override;
    juce::String label() const;
};

/** Chord tags, the shape chooser and the hint inside the CHORDS IN panel. */
class ChordsPanel::Content final : public juce::Component,
                                   public IdealSize,
                                   public LayoutHost,
                                   private MainPageState::Listener
{
public:
    static constexpr float spacing = 8.0f;

    Content (MainPageState& state, bool wrapChips);
    ~Content() override;

    void setWraps (bool shouldWrap);

    ChipRow& chordRow() noexcept { return chords; }
    /** The shape tags shown (none unless the picked chord has two or more shapes). */
    std::vector<Tag*> shapeTags() const;
    /** The hint line under a picked chord; none without one. */
    std::optional<juce::String> hintText() const;

    Size sizeThatFits (std::optional<float> width) const override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void childIdealSizeChanged (juce::Component& child) override;

private:
    void mainPageStateChanged (const MainPageState::Changes& changes) override;
    void rebuildChords();
    void rebuildShapes();
    float shapeRowHeight() const;

    MainPageState& state;
    ChipRow chords;
    std::vector<std::unique_ptr<Tag>> shapes;
    std::optional<Scale> shownScale;
};

} // namespace n5
