/*
 * Lays out a row with the "SHOW IT ON" caption followed by one ToggleChip per instrument, in
 * instrumentSwitchOrder. A press asks the state's keys to select that instrument. When the state
 * reports a tuning change, update marks as active the chip whose instrument matches the current
 * tuning. sizeThatFits and resized both step past the rounded-up caption width and then add
 * spacing plus each chip's ideal width, so the measured size matches the layout. paint draws the
 * caption in the space left before the first chip.
 */
#include "mainpage/InstrumentSwitch.h"

#include "design/Theme.h"
#include "design/Typography.h"
#include "mainpage/InstrumentMapText.h"
#include "mainpage/KeyMapText.h"

namespace n5
{

namespace
{
const juce::String caption ("SHOW IT ON");
}

InstrumentSwitch::InstrumentSwitch (MainPageState& pageState)
    : state (pageState)
{
    // The buttons array and instrumentSwitchOrder both have four entries, and index i pairs a
    // button with its instrument.
    for (std::size_t i = 0; i < buttons.size(); ++i)
    {
        const auto kind = instrumentSwitchOrder[i];
        // The instrument's raw value, upper-cased, becomes the chip text. The same raw value, as
        // is, goes into the accessible title.
        const auto raw = fromUtf8 (rawValue (kind));
        buttons[i] = std::make_unique<ToggleChip> (raw.toUpperCase(), ToggleChip::instrumentButton(),
                                                   [this, kind] { state.keys().selectInstrument (kind); });
        buttons[i]->setTitle ("Show the key on " + raw);
        buttons[i]->setToggleable (true);
        addAndMakeVisible (*buttons[i]);
    }

    // update runs before the listener is added, so the chips already show the current instrument
    // when notifications start arriving.
    update();
    state.addListener (this);
}

InstrumentSwitch::~InstrumentSwitch()
{
    state.removeListener (this);
}

ToggleChip& InstrumentSwitch::button (InstrumentKind kind)
{
    const auto at = std::find (instrumentSwitchOrder.begin(), instrumentSwitchOrder.end(), kind);
    // The iterator's distance from the start of instrumentSwitchOrder is the index into buttons
    // for that kind.
    return *buttons[static_cast<std::size_t> (at - instrumentSwitchOrder.begin())];
}

juce::Font InstrumentSwitch::captionFont()
{
    return Fonts::mono (9.0f, FontWeight::semibold, 1.5f);
}

void InstrumentSwitch::update()
{
    const auto current = state.keys().tuning().instrument;

    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setActive (instrumentSwitchOrder[i] == current);
}

void InstrumentSwitch::mainPageStateChanged (const MainPageState::Changes& changes)
{
    // Only a tuning change can change the instrument, so other changes are ignored.
    if (changes.tuning)
        update();
}

Size InstrumentSwitch::sizeThatFits (std::optional<float> width) const
{
    // The caption width is rounded up exactly as it is in resized, so the measured width and the
    // layout agree.
    auto contentWidth = std::ceil (Text::width (captionFont(), caption));

    for (const auto& b : buttons)
        contentWidth += spacing + b->getIdealSize().width;

    // The height is the instrument button style's height. A given width is kept as is.
    return { width.value_or (contentWidth), ToggleChip::instrumentButton().height };
}

void InstrumentSwitch::resized()
{
    auto row = getLocalBounds().toFloat();
    row.removeFromLeft (std::ceil (Text::width (captionFont(), caption)));

    for (auto& b : buttons)
    {
        row.removeFromLeft (spacing);
        b->setBounds (row.removeFromLeft (b->getIdealSize().width).toNearestInt());
    }
}

void InstrumentSwitch::paint (juce::Graphics& g)
{
    g.setColour (Theme::ink);
    // The caption is drawn across the whole bounds but left-justified, so it lands in the space
    // resized leaves before the first chip.
    Text::draw (g, caption, captionFont(), getLocalBounds().toFloat(), juce::Justification::centredLeft);
}

} // namespace n5
