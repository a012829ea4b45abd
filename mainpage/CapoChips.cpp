/*
 * Builds a non-wrapping chip row with a summary chip followed by fret chips 0 to highestCapoChip,
 * and keeps them in step with MainPageState's capo and picking flag. The summary chip toggles
 * picking, while a fret chip sets the capo and ends picking. Opening shows the fret chips at once
 * and fades them in. Closing fades them out and hides them only when the fade reaches 0, and each
 * show or hide makes the row lay out again.
 */
#include "mainpage/CapoChips.h"

#include "mainpage/InstrumentMapText.h"

namespace n5
{

CapoChips::CapoChips (MainPageState& pageState)
    : state (pageState), row (false, spacing), reveal (pageState.capoPicking() ? 1.0f : 0.0f)
{
    summary = &row.add (std::make_unique<ToggleChip> ("CAPO", ToggleChip::smallSwitch(),
                                                      [this] { state.setCapoPicking (! state.capoPicking()); }));

    for (int fret = 0; fret <= highestCapoChip; ++fret)
    {
        auto& chip = row.add (std::make_unique<ToggleChip> (capoChipText (fret), ToggleChip::fretChip(), [this, fret] {
            state.keys().setCapo (fret);
            state.setCapoPicking (false);
        }));
        chip.setTitle (fret == 0 ? juce::String ("Remove capo") : "Capo at fret " + juce::String (fret));
        frets.push_back (&chip);
    }

    // The fret chips fade in and out with the 0.18-s toggle; closed, they take no room.
    reveal.onFrame = [this] {
        for (auto* chip : frets)
            chip->setAlpha (reveal.value());

        // Chips are hidden only at full fade-out, so they keep their place while fading; any later
        // call is ignored because visibility already matches.
        if (reveal.value() <= 0.0f)
            showFrets (false);
    };

    addAndMakeVisible (row);
    // This runs after the fret chips are built, because showFrets reads frets.front().
    showFrets (state.capoPicking());
    update();
    state.addListener (this);
}

CapoChips::~CapoChips()
{
    state.removeListener (this);
}

std::vector<ToggleChip*> CapoChips::fretChips() const
{
    return frets;
}

void CapoChips::update()
{
    const auto capo = state.keys().capo();
    const auto picking = state.capoPicking();

    summary->setLabel (capoSummaryText (capo));
    // The summary chip is lit only for a capo above fret 0 while the frets are closed.
    summary->setActive (capo > 0 && ! picking);
    summary->setTitle (picking ? "Close capo frets" : "Choose capo fret");

    for (std::size_t fret = 0; fret < frets.size(); ++fret)
        frets[fret]->setActive (capo == static_cast<int> (fret));
}

void CapoChips::mainPageStateChanged (const MainPageState::Changes& changes)
{
    if (! (changes.capo || changes.capoPicking))
        return;

    update();

    if (changes.capoPicking)
    {
        // Frets are shown here before fading in, but are hidden only by onFrame at the end of the
        // fade-out.
        if (state.capoPicking())
            showFrets (true);

        reveal.animateTo (state.capoPicking() ? 1.0f : 0.0f);
    }
}

void CapoChips::showFrets (bool show)
{
    // Returns early when visibility already matches, which avoids a needless relayout.
    if (frets.front()->isVisible() == show)
        return;

    for (auto* chip : frets)
    {
        // Chips that are shown or hidden take the animation's current alpha.
        chip->setAlpha (reveal.value());
        chip->setVisible (show);
    }

    row.refresh();
}

Size CapoChips::sizeThatFits (std::optional<float> width) const
{
    return row.sizeThatFits (width);
}

void CapoChips::resized()
{
    row.setBounds (getLocalBounds());
}

void CapoChips::childIdealSizeChanged (juce::Component&)
{
    idealSizeChanged();
}

} // namespace n5
