/*
 * Shared base of the map sections. It keeps the section's shut flag in MainPageState and a
 * juce::Value bound to the heading in step, and animates how far open the section is drawn. It
 * hands key, chord and live-note changes to subclasses through mapChanged and liveMidiChanged. The
 * flag is read and written through member-function pointers chosen by the subclass, so one body
 * serves each section's own flag. A heading click reaches the state through valueChanged; a state
 * change writes the Value back only when they differ, which ends the round trip.
 */
#include "mainpage/MapSection.h"

namespace n5
{

// shut and reveal start from the current flag: a shut section starts drawn at 0 and an open one at
// 1, with no animation.
MapSection::MapSection (MainPageState& pageState, ShutGetter getter, ShutSetter setter)
    : state (pageState), isShut (getter), setShut (setter), shut ((pageState.*getter)()), reveal ((pageState.*getter)() ? 0.0f : 1.0f), switcher (pageState), live ("LIVE", ToggleChip::smallSwitch(), [this] { state.setLiveMap (! state.liveMap()); })
{
    title.bindCollapsed (shut);
    shut.addListener (this);

    // Each animation frame lays the section out again, so its size follows the openness.
    reveal.onFrame = [this] { relayout(); };

    addAndMakeVisible (switcher);
    addAndMakeVisible (title);
    addAndMakeVisible (live);
    addAndMakeVisible (key);

    state.addListener (this);
    // mapChanged is pure virtual here, so the subclass constructors call refreshMap once they are
    // built.
    refreshLive();
}

MapSection::~MapSection()
{
    state.removeListener (this);
    shut.removeListener (this);
}

float MapSection::headingRowHeight() const
{
    // The heading row is as tall as the taller of the label and the LIVE chip, rounded up.
    return std::ceil (juce::jmax (heading().getIdealHeight (100.0f), liveButton().getIdealSize().height));
}

bool MapSection::isOpen() const
{
    return ! (state.*isShut)();
}

std::optional<Scale> MapSection::shownScale() const
{
    return mapScale (state.scale(), state.selectedChord());
}

void MapSection::setLiveNote (const std::optional<DetectedNote>& newNote)
{
    if (newNote == note)
        return;

    note = newNote;
    refreshLive();
}

void MapSection::refreshLive()
{
    const auto midi = liveMidi (state.liveMap(), note);

    live.setActive (state.liveMap());
    live.setTitle (state.liveMap() ? "Stop lighting the played note" : "Light the played note on the map");

    // The views are told only when the lit MIDI number changes; a new detected note with the same
    // number changes nothing.
    if (midi != litMidi)
    {
        litMidi = midi;
        liveMidiChanged (midi);
    }
}

void MapSection::valueChanged (juce::Value&)
{
    (state.*setShut) ((bool) shut.getValue());
}

void MapSection::mainPageStateChanged (const MainPageState::Changes& changes)
{
    if (changes.liveMap)
        refreshLive();

    if (changes.key || changes.chord || changes.liveMap)
        refreshMap();

    if (changes.collapse)
    {
        // Only a differing value is written, so valueChanged does not push the same flag back into
        // the state.
        if ((bool) shut.getValue() != (state.*isShut)())
            shut = (state.*isShut)();

        // Animating only when the target differs keeps repeated collapse notices from restarting a
        // toggle already under way.
        if (reveal.target() != (isOpen() ? 1.0f : 0.0f))
            reveal.animateTo (isOpen() ? 1.0f : 0.0f);

        relayout();
    }
}

void MapSection::refreshMap()
{
    key.setEntries (shownScale() ? legendItems (state.keys().root(), state.selectedChord().has_value(), state.liveMap())
                                 : std::vector<LegendEntry>());
    mapChanged();
}

void MapSection::relayout()
{
    resized();
    repaint();
    idealSizeChanged();
}

void MapSection::childIdealSizeChanged (juce::Component&)
{
    // Subclasses set layingOut during resized, so size notices from children placed there do not
    // start a nested layout.
    if (! layingOut)
        relayout();
}

} // namespace n5
