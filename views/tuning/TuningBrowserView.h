#pragma once

#include "views/tuning/PlainButton.h"
#include "views/tuning/RackContent.h"
#include "views/tuning/RackDrop.h"
#include "views/tuning/ScrollColumn.h"
#include "views/tuning/ShelfContent.h"
#include "views/tuning/TuningDesignerSeed.h"

#include "design/Panel.h"
#include "design/Tag.h"

namespace n5
{

/** The tuning sheet's browser face: THE RACK, INSTRUMENT and the current instrument's tunings.
    Chips are tapped to select a tuning and dragged onto, along or off the rack. Everything it
    changes goes through the selection; it keeps only the chip being dragged.
    [message thread]
*/
class TuningBrowserView final : public juce::Component,
                                private KeySelection::Listener,
                                private TuningChipGestures
{
public:
    /** done: DONE was pressed. openDesigner: "+ NEW" or "EDIT" asks for the designer on a seed. */
    TuningBrowserView (KeySelection& selection, std::function<void()> done,
                       std::function<void (TuningDesignerSeed)> openDesigner);
    ~TuningBrowserView() override;

    /** The chip being dragged, if any; points are in this component's coordinates. */
    const std::optional<Lift>& getLift() const noexcept { return lift; }

    /** The rack and its stops as laid out now, in this component's coordinates. */
    RackGeometry rackGeometry();

    // The parts, for the sheet's tests and gallery.
    Panel& getShelfPanel() noexcept { return shelfPanel; }
    RackContent& getRack();
    ShelfContent& getShelf();
    Tag& getInstrumentTag (InstrumentKind instrument);
    PlainButton& getDoneButton() noexcept { return doneButton; }
    ScrollColumn& getScroll() noexcept { return scroll; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    class DragLayer;

    void keySelectionChanged (KeySelection&, const KeySelection::Changes& changes) override;
    void refreshRack (bool animate);
    void refreshShelf();
    void refreshInstruments();
    void updateLift();

    juce::Component& dragSpace() override { return *this; }
    void chipTapped (TuningChip& chip) override;
    void chipDragged (TuningChip& chip, juce::Point<float> point) override;
    void chipReleased (TuningChip& chip) override;

    juce::Rectangle<float> headerArea() const;

    KeySelection& selection;
    std::function<void()> onDone;
    std::function<void (TuningDesignerSeed)> onOpenDesigner;
    std::optional<Lift> lift;
    bool slideRack = false; // while a drop is applied: the rack's stops slide to their places

    PlainButton doneButton;
    ScrollColumn scroll;
    Panel rackPanel, instrumentPanel, shelfPanel;
    std::unique_ptr<DragLayer> dragLayer;
};

} // namespace n5
