/*
 * Assembles the tuning sheet: a header with DONE above a scroll column of the rack, the instrument
 * chips and the current instrument's shelf, with a drag layer over all of it. It listens to the
 * KeySelection and refreshes all three panels on rack, tuning or custom-tuning changes. It also
 * receives the chips' gestures. A drag keeps a Lift, and updateLift dims the lifted chips, locks
 * scrolling, sets the rack's pull-off warning and tells the drag layer. A release clears the lift
 * and then commits the drop.
 */
#include "views/tuning/TuningBrowserView.h"

#include "views/tuning/ChipFlow.h"

#include "design/Shapes.h"
#include "design/Typography.h"
#include "views/tuning/SheetLook.h"

namespace n5
{

namespace
{
constexpr float liftedOpacity = 0.25f;
constexpr float ghostShadowRadius = 10.0f;
constexpr float ghostShadowOpacity = 0.55f;
constexpr juce::Point<float> ghostShadowDrop { 0.0f, 5.0f };
constexpr float gapMarkerRadius = 1.5f;

juce::String upperRaw (InstrumentKind instrument)
{
    // The instrument's raw value, upper-cased, labels both its chip and the shelf title.
    return juce::String (std::string (rawValue (instrument))).toUpperCase();
}

PlainButton::Style doneStyle()
{
    return { Fonts::mono (11.0f, FontWeight::medium, 1.0f), Theme::inkDim, true, 10.0f, 7.0f, {}, {} };
}

// The INSTRUMENT panel's body: one chip per instrument, in listing order.
class InstrumentChips final : public juce::Component,
                              public IdealSize
{
public:
    explicit InstrumentChips (KeySelection& selection)
    {
        // One tag per entry of allInstrumentKinds, in that order; each click captures the
        // selection by reference and its instrument by value.
        for (const auto instrument : allInstrumentKinds)
        {
            auto& tag = *tags.emplace_back (std::make_unique<Tag> (upperRaw (instrument), false, Theme::brass,
                                                                   [&selection, instrument] { selection.selectInstrument (instrument); }));
            addAndMakeVisible (tag);
        }
    }

    Tag& tagFor (InstrumentKind instrument)
    {
        // Tags were made in allInstrumentKinds order, so an instrument's position in that list is
        // its tag's index.
        const auto at = std::find (allInstrumentKinds.begin(), allInstrumentKinds.end(), instrument);
        return *tags[(std::size_t) std::distance (allInstrumentKinds.begin(), at)];
    }

    Size sizeThatFits (std::optional<float> width) const override { return ChipFlow::measure (items(), width); }
    void resized() override { ChipFlow::place (items(), getLocalBounds().toFloat(), false); }

private:
    std::vector<juce::Component*> items() const
    {
        std::vector<juce::Component*> result;
        for (const auto& tag : tags)
            result.push_back (tag.get());
        return result;
    }

    std::vector<std::unique_ptr<Tag>> tags;
};
} // namespace

//==============================================================================
// Over everything: the gap marker where a lifted chip would land, and the ghost chip under the
// pointer. Takes no clicks. It is see-through and as large as the browser, so it repaints only
// where its marks were and now are: a whole repaint would redraw the sheet beneath on every move.
class TuningBrowserView::DragLayer final : public juce::Component
{
public:
    // Takes no clicks for itself or its children, so pointer events reach the chips beneath.
    explicit DragLayer (TuningBrowserView& b) : browser (b) { setInterceptsMouseClicks (false, false); }

    void liftChanged()
    {
        // Repaints the union of old and new areas for each mark, which erases where it was and
        // draws where it is, then remembers the new areas.
        const auto now = areasOf (marks());
        repaintBoth (shown.gap, now.gap);
        repaintBoth (shown.ghost, now.ghost);
        shown = now;
    }

    void paint (juce::Graphics& g) override
    {
        // Marks are worked out again from the live lift rather than taken from shown.
        const auto now = marks();
        if (now.gap.has_value())
        {
            g.setColour (Theme::brass);
            Shapes::fill (g, *now.gap, gapMarkerRadius);
        }

        if (now.ghost.has_value())
        {
            const auto& lift = browser.getLift();
            // The shadow is drawn first so the ghost's face covers it.
            Shapes::drawShadow (g, Shapes::continuousRect (*now.ghost, TagFace::cornerRadius), juce::Colours::black.withAlpha (ghostShadowOpacity),
                                ghostShadowRadius, ghostShadowDrop);
            TagFace::paintFace (g, *now.ghost, lift->label, true, Theme::brass);
        }

        // A repaint from beneath (a stop sliding, say) may draw the marks where no lift change
        // asked for them; the next change must clear those too.
        const auto drawn = areasOf (now);
        // Adds what was just drawn to shown, so the next liftChanged repaints over it.
        shown = { shown.gap.getUnion (drawn.gap), shown.ghost.getUnion (drawn.ghost) };
    }

private:
    struct Marks
    {
        std::optional<juce::Rectangle<float>> gap, ghost;
    };

    struct Areas
    {
        juce::Rectangle<int> gap, ghost;
    };

    Marks marks() const
    {
        // No lift, no marks.
        const auto& lift = browser.getLift();
        if (! lift.has_value())
            return {};

        Marks result;
        const auto geometry = browser.rackGeometry();
        // The gap marker shows only while the pointer is over the rack; the ghost shows for the
        // whole lift.
        if (overRack (geometry, lift->point))
            result.gap = gapRect (geometry, insertionIndex (geometry, lift->point));

        const auto size = TagFace::sizeFor (lift->label, true);
        // The ghost is centred on the pointer at the lifted chip's size.
        result.ghost = juce::Rectangle<float> (size.width, size.height).withCentre (lift->point);
        return result;
    }

    // Rounded out to whole pixels with one to spare for antialiasing; the ghost's takes in its
    // shadow, whose blur spreads a pixel past its radius.
    static Areas areasOf (const Marks& marks)
    {
        Areas result;
        if (marks.gap.has_value())
            result.gap = marks.gap->getSmallestIntegerContainer().expanded (1);

        if (marks.ghost.has_value())
        {
            const auto face = marks.ghost->getSmallestIntegerContainer();
            // The shadow is offset by (0, 5) and grown by ceil(10) + 1 = 11. A face (0, 0, 80, 26)
            // gives a shadow (-11, -6, 102, 48), which already holds the face, and the final
            // expanded(1) makes (-12, -7, 104, 50).
            const auto shadow = (face + ghostShadowDrop.roundToInt()).expanded ((int) std::ceil (ghostShadowRadius) + 1);
            result.ghost = face.getUnion (shadow).expanded (1);
        }
        return result;
    }

    void repaintBoth (juce::Rectangle<int> was, juce::Rectangle<int> now)
    {
        // An empty union means there was no mark before and none now, so nothing is repainted.
        if (const auto area = was.getUnion (now); ! area.isEmpty())
            repaint (area);
    }

    TuningBrowserView& browser;
    Areas shown;
};

//==============================================================================
TuningBrowserView::TuningBrowserView (KeySelection& keySelection, std::function<void()> done,
                                      std::function<void (TuningDesignerSeed)> openDesigner)
    : selection (keySelection),
      onDone (std::move (done)),
      onOpenDesigner (std::move (openDesigner)),
      doneButton ("DONE", doneStyle(), [this] { if (onDone) onDone(); }),
      scroll (SheetLook::sectionSpacing),
      rackPanel ("THE RACK", juce::String ("THE CHEVRONS WALK THESE"), std::nullopt, false,
                 [this] { return std::make_unique<RackContent> (static_cast<TuningChipGestures&> (*this)); }),
      instrumentPanel ("INSTRUMENT", std::nullopt, std::nullopt, false,
                       [this] { return std::make_unique<InstrumentChips> (selection); }),
      shelfPanel ({}, std::nullopt, std::nullopt, false, [this] {
          // The shelf's tags open the designer from the current tuning: "+ NEW" with a fresh seed,
          // EDIT with an editing seed. Both do nothing while no callback is set.
          return std::make_unique<ShelfContent> (
              static_cast<TuningChipGestures&> (*this),
              [this] { if (onOpenDesigner) onOpenDesigner (TuningDesignerSeed::fresh (selection.tuning())); },
              [this] { if (onOpenDesigner) onOpenDesigner (TuningDesignerSeed::editing (selection.tuning())); });
      }),
      dragLayer (std::make_unique<DragLayer> (*this))
{
    // The drag layer is added last, so it sits in front of everything.
    addAndMakeVisible (doneButton);
    addAndMakeVisible (scroll);
    scroll.addItem (rackPanel);
    scroll.addItem (instrumentPanel);
    scroll.addItem (shelfPanel);
    addAndMakeVisible (*dragLayer);

    // The first fill of the rack is not animated. updateLift then sets the chips' opacity and the
    // warning before the view starts listening.
    refreshRack (false);
    refreshShelf();
    refreshInstruments();
    updateLift();
    selection.addListener (this);
}

TuningBrowserView::~TuningBrowserView()
{
    // Stops listening before the view goes away.
    selection.removeListener (this);
}

RackContent& TuningBrowserView::getRack() { return *rackPanel.getContentAs<RackContent>(); }
ShelfContent& TuningBrowserView::getShelf() { return *shelfPanel.getContentAs<ShelfContent>(); }

Tag& TuningBrowserView::getInstrumentTag (InstrumentKind instrument)
{
    return instrumentPanel.getContentAs<InstrumentChips>()->tagFor (instrument);
}

RackGeometry TuningBrowserView::rackGeometry()
{
    // Measured from the live components at the moment of asking: scrolling and resizing move them.
    return { getLocalArea (&rackPanel, rackPanel.getLocalBounds()).toFloat(), getRack().stopFrames (*this) };
}

//==============================================================================
void TuningBrowserView::keySelectionChanged (KeySelection&, const KeySelection::Changes& changes)
{
    // Other kinds of change leave the sheet as it is.
    if (! (changes.rack || changes.tuning || changes.customTunings))
        return;

    // chipReleased sets slideRack while its commit runs, so changes reported during that commit
    // slide the rack.
    refreshRack (slideRack);
    refreshShelf();
    refreshInstruments();
    updateLift();
}

void TuningBrowserView::refreshRack (bool animate)
{
    getRack().setRack (selection.rack(), selection.tuning().id(), animate);
}

void TuningBrowserView::refreshShelf()
{
    const auto& current = selection.tuning();
    // The shelf title is the instrument's name followed by " TUNING".
    shelfPanel.setLabel (upperRaw (current.instrument) + " TUNING");
    getShelf().setTunings (selection.tunings (current.instrument), current);
}

void TuningBrowserView::refreshInstruments()
{
    for (const auto instrument : allInstrumentKinds)
        getInstrumentTag (instrument).setActive (instrument == selection.tuning().instrument);
}

void TuningBrowserView::updateLift()
{
    // Collects the rack stops and then the shelf chips, so a tuning lifted from either place is
    // dimmed wherever it appears.
    auto chips = getRack().stops();
    const auto shelfChips = getShelf().chips();
    chips.insert (chips.end(), shelfChips.begin(), shelfChips.end());

    // A chip taken away mid-drag never sees its release: let go of its lift.
    if (lift.has_value() && std::none_of (chips.begin(), chips.end(), [] (auto* c) { return c->isDragging(); }))
        lift.reset();

    for (auto* chip : chips)
        chip->setAlpha (lift.has_value() && lift->id == chip->tuningId() ? liftedOpacity : 1.0f);

    // The wheel stays locked while a chip is lifted.
    scroll.setScrollLocked (lift.has_value());
    // The warning is worked out again on every pointer move from the live geometry.
    getRack().setWarning (warnsPullOff (rackGeometry(), lift));
    // Told last, once the lift and the rack's state are settled.
    dragLayer->liftChanged();
}

//==============================================================================
void TuningBrowserView::chipTapped (TuningChip& chip)
{
    // Looking up the id can come back empty, and then the tap changes nothing.
    if (const auto tuning = selection.tuning (chip.tuningId()))
        selection.setTuning (*tuning);
}

void TuningBrowserView::chipDragged (TuningChip& chip, juce::Point<float> point)
{
    // Another report for the same tuning only moves the point; any other chip starts a new lift
    // that records whether it began on the rack.
    if (lift.has_value() && lift->id == chip.tuningId())
        lift->point = point;
    else
        lift = Lift { chip.tuningId(), chip.getLabel(), chip.isOnRack(), point };

    updateLift();
}

void TuningBrowserView::chipReleased (TuningChip&)
{
    if (! lift.has_value())
        return;

    // The lift goes first (ghost, marker and dimming vanish at once); the drop lands where the
    // pointer was last reported.
    const auto dropped = *lift;
    lift.reset();
    updateLift();

    const auto geometry = rackGeometry();
    // Set for the length of commit and restored when this method returns.
    const juce::ScopedValueSetter<bool> slide (slideRack, true);
    // The drop uses the geometry measured after the marks were cleared and the point stored in the
    // lift.
    commit (selection, dropped, geometry);
}

//==============================================================================
juce::Rectangle<float> TuningBrowserView::headerArea() const
{
    // The header is as tall as the taller of the title font and the DONE button.
    const auto height = juce::jmax (SheetLook::titleFont().getHeight(), doneButton.getIdealSize().height);
    return getLocalBounds().toFloat().removeFromTop (height);
}

void TuningBrowserView::paint (juce::Graphics& g)
{
    g.setColour (Theme::ink);
    Text::draw (g, "TUNING", SheetLook::titleFont(), headerArea(), juce::Justification::centredLeft);
}

void TuningBrowserView::resized()
{
    auto area = getLocalBounds().toFloat();
    const auto header = area.removeFromTop (headerArea().getHeight());
    const auto done = doneButton.getIdealSize();
    // DONE takes its ideal size, right-aligned in the header and centred vertically.
    doneButton.setBounds (header.withLeft (header.getRight() - done.width).withSizeKeepingCentre (done.width, done.height).toNearestInt());

    area.removeFromTop (SheetLook::sectionSpacing);
    scroll.setBounds (area.toNearestInt());
    // The drag layer covers the whole view, header included, so the ghost can follow the pointer
    // anywhere on the sheet.
    dragLayer->setBounds (getLocalBounds());
}

} // namespace n5
