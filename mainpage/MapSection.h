#pragma once

#include "design/IdealSize.h"
#include "design/SectionLabel.h"
#include "design/ToggleAnimation.h"
#include "mainpage/InstrumentSwitch.h"
#include "mainpage/MainPageState.h"
#include "mainpage/MapLegend.h"
#include "mainpage/ToggleChip.h"
#include "theory/DetectedNote.h"

#include <functional>
#include <optional>

namespace n5
{

/** What the neck and the piano sections share: the instrument switch on top, a collapsible
    heading, the LIVE switch that lights the played note, and the colour legend. The section
    opens and closes over 0.18 s. [message thread]
*/
class MapSection : public juce::Component,
                   public IdealSize,
                   public LayoutHost,
                   protected MainPageState::Listener,
                   private juce::Value::Listener
{
public:
    static constexpr float spacing = 7.0f;    ///< between the section's rows
    static constexpr float rowSpacing = 6.0f; ///< within the heading row

    ~MapSection() override;

    /** The note heard now; lit on the map while the LIVE switch is on. */
    void setLiveNote (const std::optional<DetectedNote>& note);

    /** A fret or key was tapped: play this MIDI note. */
    std::function<void (int midi)> onPlayNote;

    InstrumentSwitch& instrumentSwitch() noexcept { return switcher; }
    SectionLabel& heading() noexcept { return title; }
    ToggleChip& liveButton() noexcept { return live; }
    MapLegend& legend() noexcept { return key; }
    const InstrumentSwitch& instrumentSwitch() const noexcept { return switcher; }
    const SectionLabel& heading() const noexcept { return title; }
    const ToggleChip& liveButton() const noexcept { return live; }
    const MapLegend& legend() const noexcept { return key; }

    /** The key or the picked chord as the map shows it; none without a scale. */
    std::optional<Scale> shownScale() const;

    void childIdealSizeChanged (juce::Component& child) override;

protected:
    using ShutGetter = bool (MainPageState::*)() const;
    using ShutSetter = void (MainPageState::*) (bool);

    MapSection (MainPageState& state, ShutGetter isShut, ShutSetter setShut);

    /** The heading row: the section label and the LIVE switch beside it. */
    float headingRowHeight() const;

    /** The section is open (its flag), and how far open it is drawn (0 to 1 while toggling). */
    bool isOpen() const;
    float openness() const noexcept { return reveal.value(); }

    /** The lit MIDI number changed, or what the map shows changed: pass it to the view. */
    virtual void liveMidiChanged (std::optional<int> midi) = 0;
    virtual void mapChanged() = 0;

    /** Shows the key or chord again: the legend, then mapChanged(). Subclasses call it once built. */
    void refreshMap();

    /** Lays the section out again and tells the page its size may have changed. */
    void relayout();

    void mainPageStateChanged (const MainPageState::Changes& changes) override;

    MainPageState& state;
    bool layingOut = false;

private:
    void valueChanged (juce::Value& value) override;
    void refreshLive();

    ShutGetter isShut;
    ShutSetter setShut;
    juce::Value shut;
    std::optional<DetectedNote> note;
    std::optional<int> litMidi;
    ToggleAnimation reveal;
    InstrumentSwitch switcher;
    SectionLabel title;
    ToggleChip live;
    MapLegend key;
};

} // namespace n5
