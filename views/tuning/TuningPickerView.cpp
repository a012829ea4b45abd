/*
 * Hosts one face at a time, either the browser or the designer. It swaps them when the browser
 * asks for the designer and when the designer reports done. Each swap builds the new face, shows
 * it, retires the old one and lays out again. A retired face stays alive until a queued message
 * deletes it.
 */
#include "views/tuning/TuningPickerView.h"

#include "design/Chassis.h"
#include "design/Shapes.h"

namespace n5
{

TuningPickerView::TuningPickerView (KeySelection& keySelection, std::function<void()> onDismiss)
    : selection (keySelection), dismiss (std::move (onDismiss))
{
    setOpaque (false);
    // Starts on the browser. There is no designer yet, so the retire inside does nothing.
    closeDesigner();
}

TuningPickerView::~TuningPickerView() = default;

void TuningPickerView::openDesigner (TuningDesignerView::Seed seed)
{
    designer = std::make_unique<TuningDesignerView> (selection, std::move (seed), [this] { closeDesigner(); });
    addAndMakeVisible (*designer);
    retire (std::move (browser));
    resized();
}

void TuningPickerView::closeDesigner()
{
    browser = std::make_unique<TuningBrowserView> (
        selection,
        [this] { if (dismiss) dismiss(); },
        [this] (TuningDesignerView::Seed seed) { openDesigner (std::move (seed)); });
    addAndMakeVisible (*browser);
    retire (std::move (designer));
    resized();
}

void TuningPickerView::retire (std::unique_ptr<juce::Component> face)
{
    if (face == nullptr)
        return;

    // The face goes at once, but is deleted a moment later: the button that asked for the
    // change is one of its children and is still running its click.
    face->setVisible (false);
    removeChildComponent (face.get());
    retired = std::move (face);

    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<TuningPickerView> (this)] {
        // The SafePointer skips the reset if the picker itself is gone by the time the message
        // runs.
        if (safe != nullptr)
            safe->retired.reset();
    });
}

void TuningPickerView::setCornerRadius (float radius)
{
    cornerRadius = radius;
    repaint();
}

void TuningPickerView::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.saveState();
    // Clipping to the rounded shape keeps the chassis inside the card's corners. The save and
    // restore limit that clip to this paint.
    g.reduceClipRegion (Shapes::continuousRect (bounds, cornerRadius));
    paintChassis (g, bounds);
    g.restoreState();
}

void TuningPickerView::resized()
{
    // Both faces get the same padded area, and only the non-null one is placed.
    const auto face = getLocalBounds().toFloat().reduced (padding).toNearestInt();

    if (browser != nullptr)
        browser->setBounds (face);
    if (designer != nullptr)
        designer->setBounds (face);
}

} // namespace n5
