/*
 * Builds the piano part of the map: a heading with octave down, octave up and LIVE buttons, the
 * keyboard, and the legend. The octave buttons only ask the state to shift; the heading's trailing
 * text and the key range are updated when the state reports the shift. The range and the octave
 * labels depend on the section's width, so they are worked out again on each layout.
 */
#include "mainpage/PianoSection.h"

#include "design/Theme.h"

namespace n5
{

// The down button's label is built from UTF-8 text.
PianoSection::PianoSection (MainPageState& pageState)
    : MapSection (pageState, &MainPageState::pianoShut, &MainPageState::setPianoShut), down (juce::String::fromUTF8 ("−"), ToggleChip::octaveButton(), [this] { state.shiftPiano (-1); }), up ("+", ToggleChip::octaveButton(), [this] { state.shiftPiano (1); })
{
    down.setTitle ("Octave down");
    up.setTitle ("Octave up");
    heading().setLabel ("PIANO");
    heading().setTrailing (pianoTrailing (state.pianoShift()));

    keys.setKeyboardHeight (keyboardHeight);
    keys.setAccent (Theme::brass);
    keys.onTapKey = [this] (int midi) {
        if (onPlayNote)
            onPlayNote (midi);
    };

    addAndMakeVisible (down);
    addAndMakeVisible (up);
    addAndMakeVisible (keys);
    updateRange();
    refreshMap();
}

PianoSection::~PianoSection() = default;

void PianoSection::updateRange()
{
    // Wide or narrow comes from the section's own width, so a resize can change both the octave
    // count and the labels.
    const auto wide = isWideKeyboard ((float) getWidth());
    keys.setRange (pianoLowMidi (state.pianoShift(), wide), pianoOctaves (wide), true);
    keys.setShowOctaveLabels (wide);
}

void PianoSection::mapChanged()
{
    keys.setScale (shownScale());
}

void PianoSection::liveMidiChanged (std::optional<int> midi)
{
    keys.setLiveMidi (midi);
}

void PianoSection::mainPageStateChanged (const MainPageState::Changes& changes)
{
    MapSection::mainPageStateChanged (changes);

    if (changes.pianoShift)
    {
        heading().setTrailing (pianoTrailing (state.pianoShift()));
        updateRange();
    }
}

Size PianoSection::sizeThatFits (std::optional<float> width) const
{
    // Without an offered width a fixed fallback width is used.
    const auto w = width.value_or (600.0f);
    const auto top = instrumentSwitch().getIdealHeight (w) + spacing + headingRowHeight();
    // The body is the keyboard and, when a scale is shown, the legend, each with the spacing above
    // it.
    auto body = spacing + keyboardHeight;

    if (shownScale())
        body += spacing + legend().getIdealHeight (w);

    // The top rows always count in full; only the body scales with openness, so a shut section
    // keeps its switch and heading.
    return { w, std::ceil (top + openness() * body) };
}

void PianoSection::resized()
{
    const juce::ScopedValueSetter<bool> busy (layingOut, true);
    auto area = getLocalBounds().toFloat();

    instrumentSwitch().setBounds (area.removeFromTop (instrumentSwitch().getIdealHeight (area.getWidth())).toNearestInt());
    area.removeFromTop (spacing);

    auto row = area.removeFromTop (headingRowHeight());

    // The buttons are hidden while the section is shut.
    for (auto* button : { &down, &up, &liveButton() })
        button->setVisible (isOpen());

    if (isOpen())
    {
        // Pushed to the right edge: octave down, octave up, LIVE.
        for (auto* button : { &liveButton(), &up, &down })
        {
            const auto size = button->getIdealSize();
            button->setBounds (row.removeFromRight (size.width).withSizeKeepingCentre (size.width, size.height).toNearestInt());
            row.removeFromRight (rowSpacing);
        }
    }

    heading().setBounds (row.toNearestInt());
    area.removeFromTop (spacing);

    keys.setBounds (area.removeFromTop (keyboardHeight).toNearestInt());
    keys.setVisible (openness() > 0.0f);
    // The range is recomputed after placing, since the width may have changed.
    updateRange();

    // The legend is hidden while fully shut but still placed under the keyboard.
    legend().setVisible (shownScale().has_value() && openness() > 0.0f);
    if (shownScale())
    {
        area.removeFromTop (spacing);
        legend().setBounds (area.withHeight (legend().getIdealHeight (area.getWidth())).toNearestInt());
    }
}

} // namespace n5
