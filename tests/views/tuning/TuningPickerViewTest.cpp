/*
 * Drives the tuning picker with simulated taps and drags, then checks the rack order, the stored
 * keys, the hint text, the alpha values and the rendered pixel colours. The fixture builds a
 * picker over a KeySelection backed by an in-memory store, so each gesture can be checked both on
 * the selection and on what was written. The default rack is Piano 88 Keys, Guitar Standard, Bass
 * Standard, and most index arguments below refer to that order. The later tests cover the sheet
 * that hosts the picker: its card size for each detent, its dimmed backdrop, closing through Done
 * or Escape, and the grabber that switches heights.
 */
#include "tests/views/tuning/SheetDriver.h"

#include "services/Text.h"
#include "views/tuning/TuningSheet.h"

#include <gtest/gtest.h>

namespace n5
{
namespace
{
using testkit::rackIds;

// The 600 by 900 size fixes the layout that the drop points, the gap marker geometry and the
// rendered pixel checks depend on.
class TuningBrowser : public ::testing::Test
{
protected:
    TuningBrowser() { picker.setSize (600, 900); }

    // The picker shows either the browser or the designer, and getBrowser returns null while the
    // designer is open, so call this only while the browser is showing.
    TuningBrowserView& browser() { return *picker.getBrowser(); }

    // Labels are compared after fromUtf8, so accented, upper-cased text matches. Throwing turns a
    // missing chip into a test failure rather than a null dereference.
    TuningChip& shelfChip (const char* label)
    {
        for (auto* chip : browser().getShelf().chips())
            if (chip->getLabel() == fromUtf8 (label))
                return *chip;
        throw std::runtime_error ("no such shelf chip");
    }

    // Uses at(), so an index past the rack's end throws instead of reading out of range.
    TuningChip& stop (std::size_t index) { return *browser().getRack().stops().at (index); }

    // Maps a child's bounds into the browser's coordinates, which is the space testkit::drag takes
    // its target point in.
    juce::Rectangle<float> inBrowser (juce::Component& c)
    {
        return browser().getLocalArea (&c, c.getLocalBounds()).toFloat();
    }

    // A point to the right of the whole sheet, far outside the rack.
    juce::Point<float> outside() { return { 300.0f, 850.0f }; }

    // Counts its writes, so tests can prove that a gesture stored nothing.
    MemoryKeyValueStore store;
    KeySelection selection { store };
    int dismissals = 0;
    // Declared after selection because members are built in declaration order and the picker holds
    // the selection. The callback only counts dismissals.
    TuningPickerView picker { selection, [this] { ++dismissals; } };
};

// Five points inside the left edge of stop 1 places the drop before that stop, so the new tuning
// takes index 1 and the others move right.
TEST_F (TuningBrowser, DraggingAShelfChipBetweenTwoStopsSeatsItThere)
{
    const auto guitar = inBrowser (stop (1));
    // Without a trailing false the drag also releases, as the tests that pass false and then call
    // release show; that is why the lift is already cleared below.
    testkit::drag (shelfChip ("DROP D"), browser(), { guitar.getX() + 5.0f, guitar.getCentreY() });

    const std::vector<std::string> expected { "Piano 88 Keys", "Guitar Drop D", "Guitar Standard", "Bass Standard" };
    EXPECT_EQ (rackIds (selection), expected);
    EXPECT_EQ (store.getStringArray (KeySelection::rackKey, {}), expected);
    EXPECT_FALSE (browser().getLift().has_value());
    EXPECT_EQ (browser().getRack().stops().at (1)->getLabel(), fromUtf8 ("GUITAR \xc2\xb7 DROP D"));
}

// The stored name is lower case with a non-ASCII letter; both the shelf and the stop must show it
// fully upper-cased, É included.
TEST_F (TuningBrowser, ACustomNameIsUpperCasedAlikeOnTheShelfAndOnItsStop)
{
    auto custom = InstrumentTuning::standard();
    custom.name = "ré ouvert";
    custom.isCustom = true;
    // saveCustom also selects the new tuning, which keeps the guitar shelf showing with this chip
    // on it.
    selection.saveCustom (custom);

    const auto guitar = inBrowser (stop (1));
    testkit::drag (shelfChip ("RÉ OUVERT"), browser(), { guitar.getX() + 5.0f, guitar.getCentreY() });
    EXPECT_EQ (browser().getRack().stops().at (1)->getLabel(), fromUtf8 ("GUITAR · RÉ OUVERT"));
}

// load keeps every id that resolves, so a duplicate stays and the rack gets three stops. Drops
// must resolve by stop position, not by looking up the id.
TEST (TuningBrowserStoredRack, AStoredRackHoldingOneTuningTwiceStillDropsByPosition)
{
    MemoryKeyValueStore store;
    store.setStringArray (KeySelection::rackKey, { "Guitar Standard", "Piano 88 Keys", "Guitar Standard" });
    KeySelection selection (store);
    TuningPickerView picker (selection, [] {});
    picker.setSize (600, 900);
    auto& browser = *picker.getBrowser();

    const auto stops = browser.getRack().stops();
    ASSERT_EQ (stops.size(), 3u);
    const auto frames = browser.rackGeometry().stopFrames;
    ASSERT_EQ (frames.size(), 3u);
    // Frames run left to right in rack order, so stops[2] is the second twin.
    EXPECT_LT (frames[0]->getX(), frames[2]->getX());

    // Just before the second GUITAR · STANDARD: index 2, not the first twin's place.
    const auto last = browser.getLocalArea (stops[2], stops[2]->getLocalBounds()).toFloat();
    // Chip 1 on the guitar shelf is Drop D, which is not on the rack, so rackDrop inserts it at
    // index 2, between the twins.
    testkit::drag (*browser.getShelf().chips()[1], browser, { last.getX() + 3.0f, last.getCentreY() });

    EXPECT_EQ (testkit::rackIds (selection),
               (std::vector<std::string> { "Guitar Standard", "Piano 88 Keys", "Guitar Drop D", "Guitar Standard" }));
}

// Bass starts at index 2 and is dropped before index 0. rackDrop finds it at 2, target 0, so it is
// erased and reinserted at 0.
TEST_F (TuningBrowser, DraggingAStopAlongTheRackMovesIt)
{
    const auto piano = inBrowser (stop (0));
    testkit::drag (stop (2), browser(), { piano.getX() + 2.0f, piano.getCentreY() });

    EXPECT_EQ (rackIds (selection), (std::vector<std::string> { "Bass Standard", "Piano 88 Keys", "Guitar Standard" }));
}

// With the drag held outside the rack, the stop is lifted and the rack warns. It is removed only
// on release, and only because more than one stop remains.
TEST_F (TuningBrowser, DraggingAStopOffAThreeStopRackWarnsThenRemovesIt)
{
    auto& guitar = stop (1);
    testkit::drag (guitar, browser(), outside(), false);

    ASSERT_TRUE (browser().getLift().has_value());
    EXPECT_TRUE (browser().getRack().isWarning());
    EXPECT_EQ (browser().getRack().hintText(), "RELEASE TO PULL IT OFF THE RACK");

    auto& rack = browser().getRack();
    // The render includes the picker's padding, so the hint rectangle is shifted by it. More than
    // 20 pixels within 40 of LED red show the warning colour.
    const auto image = testkit::render (picker);
    const auto hint = browser().getLocalArea (&rack, rack.hintArea()).translated (picker.padding, picker.padding);
    EXPECT_GT (testkit::countNear (image, hint.toNearestInt(), Theme::ledRed, 40), 20);

    testkit::release (guitar);
    EXPECT_EQ (rackIds (selection), (std::vector<std::string> { "Piano 88 Keys", "Bass Standard" }));
    EXPECT_FALSE (browser().getRack().isWarning());
}

// rackRemove refuses when fewer than two entries remain, so the last stop can be dragged off but
// stays, and no hint warning appears.
TEST_F (TuningBrowser, TheLastStopNeitherWarnsNorLeaves)
{
    selection.rackRemove (*selection.tuning ("Piano 88 Keys"));
    selection.rackRemove (*selection.tuning ("Bass Standard"));
    ASSERT_EQ (browser().getRack().stops().size(), 1u);
    // Taken after the two removals, so only writes caused by the drag would change the count.
    const auto writes = store.writeCount();

    auto& only = stop (0);
    testkit::drag (only, browser(), outside(), false);
    EXPECT_FALSE (browser().getRack().isWarning());
    EXPECT_EQ (browser().getRack().hintText(), fromUtf8 ("DRAG A TUNING UP TO SEAT IT \xc2\xb7 DRAG A STOP OFF TO PULL IT"));

    testkit::release (only);
    EXPECT_EQ (rackIds (selection), std::vector<std::string> { "Guitar Standard" });
    EXPECT_EQ (store.writeCount(), writes);
}

// A shelf chip released off the rack neither seats nor selects anything: no write happens, and the
// tuning stays the starting standard.
TEST_F (TuningBrowser, AShelfChipDroppedOutsideTheRackChangesNothing)
{
    auto& chip = shelfChip ("DADGAD");
    testkit::drag (chip, browser(), outside(), false);
    EXPECT_FALSE (browser().getRack().isWarning());

    testkit::release (chip);
    EXPECT_EQ (rackIds (selection), (std::vector<std::string> { "Piano 88 Keys", "Guitar Standard", "Bass Standard" }));
    EXPECT_EQ (store.writeCount(), 0);
    EXPECT_EQ (selection.tuning(), InstrumentTuning::standard());
}

// While a tuning is lifted, its shelf chip and the rack stop with the same id both fade to 0.25,
// and scrolling is locked so the drag does not scroll the shelf.
TEST_F (TuningBrowser, WhileLiftedTheChipAndItsTwinDimAndTheGhostFollowsThePointer)
{
    auto& chip = shelfChip ("STANDARD");
    const auto point = juce::Point<float> (200.0f, 700.0f);
    testkit::drag (chip, browser(), point, false);

    EXPECT_NEAR (chip.getAlpha(), 0.25f, 0.01f);
    EXPECT_NEAR (stop (1).getAlpha(), 0.25f, 0.01f); // the rack's GUITAR · STANDARD
    EXPECT_NEAR (stop (0).getAlpha(), 1.0f, 0.01f);
    EXPECT_TRUE (browser().getScroll().isScrollLocked());
    EXPECT_EQ (browser().getLift()->point, point);

    // The ghost is an active brass chip centred on the pointer.
    const auto image = testkit::render (picker);
    const auto atPointer = point.translated (picker.padding, picker.padding);
    // A 40 by 20 box centred on the pointer must hold more than 100 brass pixels, within a
    // tolerance of 10, for the ghost chip to count as drawn there.
    EXPECT_GT (testkit::countNear (image, juce::Rectangle<float> (40, 20).withCentre (atPointer).toNearestInt(), Theme::brass, 10), 100);

    testkit::release (chip);
    EXPECT_NEAR (chip.getAlpha(), 1.0f, 0.01f);
    EXPECT_FALSE (browser().getScroll().isScrollLocked());
}

// The pointer is 40 points into the bass stop near its bottom, yet the gap stays before stop 2.
// With bass at X, the marker spans X - 6 to X - 3 and is 26 tall around the stop's centre.
TEST_F (TuningBrowser, TheGapMarkerStandsBeforeThePickedStop)
{
    auto& chip = shelfChip ("OPEN G");
    const auto bass = inBrowser (stop (2));
    const auto point = juce::Point<float> (bass.getX() + 40.0f, bass.getBottom() - 2.0f);
    testkit::drag (chip, browser(), point, false);

    const auto gap = gapRect (browser().rackGeometry(), 2);
    ASSERT_TRUE (gap.has_value());
    EXPECT_EQ (*gap, juce::Rectangle<float> (bass.getX() - 6.0f, bass.getCentreY() - 13.0f, 3.0f, 26.0f));

    const auto image = testkit::render (picker);
    EXPECT_TRUE (testkit::near (testkit::pixel (image, gap->getCentre().translated (picker.padding, picker.padding)), Theme::brass));
    testkit::release (chip);
}

// A tap selects without moving anything. Once Drop D is chosen, the rack's Guitar Standard stop is
// no longer active.
TEST_F (TuningBrowser, ATapSelectsTheTuningAndItsTwinShowsActive)
{
    testkit::tap (shelfChip ("DROP D"));
    EXPECT_EQ (selection.tuning().id(), "Guitar Drop D");
    EXPECT_TRUE (shelfChip ("DROP D").isActive());
    EXPECT_FALSE (stop (1).isActive());

    // Tapping the bass stop switches the shelf to bass, where Bass Standard's chip reads STANDARD
    // and shows active.
    testkit::tap (stop (2));
    EXPECT_EQ (selection.tuning().id(), "Bass Standard");
    EXPECT_TRUE (stop (2).isActive());
    EXPECT_TRUE (shelfChip ("STANDARD").isActive()); // the bass shelf now
    EXPECT_EQ (browser().getShelfPanel().getHeading().getLabel(), "BASS TUNING");
}

TEST_F (TuningBrowser, InstrumentChipsSwitchTheShelf)
{
    // One row per instrument. The piano shelf holds just its single tuning and offers no New
    // button; the others list their factory tunings.
    const struct
    {
        InstrumentKind instrument;
        const char* label;
        const char* shelf;
        std::size_t chips;
        bool offersNew;
    } cases[] {
        { InstrumentKind::piano, "PIANO", "PIANO TUNING", 1, false },
        { InstrumentKind::guitar, "GUITAR", "GUITAR TUNING", InstrumentTuning::guitar().size(), true },
        { InstrumentKind::bass, "BASS", "BASS TUNING", InstrumentTuning::bass().size(), true },
        { InstrumentKind::oud, "OUD", "OUD TUNING", InstrumentTuning::oud().size(), true },
    };

    // Rows are tapped in order, so each tap switches away from the previous row's instrument and
    // selectInstrument's early return for the same instrument is never hit.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        auto& tag = browser().getInstrumentTag (c.instrument);
        EXPECT_EQ (tag.getLabel(), c.label);

        testkit::tap (tag);
        EXPECT_EQ (selection.tuning().instrument, c.instrument);
        EXPECT_TRUE (tag.isActive());
        EXPECT_EQ (browser().getShelfPanel().getHeading().getLabel(), c.shelf);
        EXPECT_EQ (browser().getShelf().chips().size(), c.chips);
        EXPECT_EQ (browser().getShelf().getNewButton().isVisible(), c.offersNew);
    }

    // Listing order, left to right.
    EXPECT_LT (browser().getInstrumentTag (InstrumentKind::piano).getX(), browser().getInstrumentTag (InstrumentKind::guitar).getX());
    EXPECT_LT (browser().getInstrumentTag (InstrumentKind::bass).getX(), browser().getInstrumentTag (InstrumentKind::oud).getX());
}

// Edit stays hidden while a factory tuning is selected. New swaps the browser for a designer
// seeded fresh from the current tuning.
TEST_F (TuningBrowser, NewOpensTheDesignerOnTheCurrentTuning)
{
    EXPECT_FALSE (browser().getShelf().getEditButton().isVisible());
    testkit::tap (browser().getShelf().getNewButton());

    ASSERT_NE (picker.getDesigner(), nullptr);
    EXPECT_EQ (picker.getBrowser(), nullptr);
    EXPECT_EQ (picker.getDesigner()->titleText(), "NEW TUNING");
    EXPECT_EQ (picker.getDesigner()->getSeed(), TuningDesignerSeed::fresh (InstrumentTuning::standard()));
}

TEST_F (TuningBrowser, EditOpensTheCustomTuningAndCancelComesBackUnchanged)
{
    // The fields are name, instrument, vibe, strings and isCustom. The saved tuning becomes
    // current, which shows Edit, and its id becomes "Guitar MY DROP".
    selection.saveCustom ({ "MY DROP", InstrumentKind::guitar, {}, { TunedString (38), TunedString (45) }, true });
    ASSERT_TRUE (browser().getShelf().getEditButton().isVisible());
    const auto writes = store.writeCount();

    testkit::tap (browser().getShelf().getEditButton());
    auto* designer = picker.getDesigner();
    ASSERT_NE (designer, nullptr);
    EXPECT_EQ (designer->titleText(), "EDIT TUNING");
    EXPECT_EQ (designer->getSeed().editingID, std::optional<std::string> ("Guitar MY DROP"));

    // Raising string 0 happens only in the designer, so Cancel must leave both the store and the
    // selected tuning's MIDI 38 untouched.
    testkit::tap (designer->getStrings().row (0).getRaiseButton());
    testkit::tap (designer->getCancelButton());

    ASSERT_NE (picker.getBrowser(), nullptr);
    EXPECT_EQ (picker.getDesigner(), nullptr);
    EXPECT_EQ (store.writeCount(), writes);
    EXPECT_EQ (selection.tuning().strings.front().midi, 38);
}

TEST_F (TuningBrowser, DoneDismisses)
{
    testkit::tap (browser().getDoneButton());
    EXPECT_EQ (dismissals, 1);
}

//==============================================================================
TEST (TuningSheet, CardSizes)
{
    using Detent = TuningSheet::Detent;
    // Traced: at 919 wide, a 640 card sits at x = (919 - 640) / 2 = 139.5. Half of 642 is 321,
    // below the 420 minimum, so the medium card is 420 high at y = (642 - 420) / 2 = 111, and the
    // large one is 642 - 40 = 602. At 600 wide the card narrows to 560; at 420 high both detents
    // cap at 380.
    const struct
    {
        float width, height;
        Detent detent;
        juce::Rectangle<float> card;
    } cases[] {
        { 919, 642, Detent::medium, { 139.5f, 111, 640, 420 } }, // half is 321: the minimum holds
        { 919, 642, Detent::large, { 139.5f, 20, 640, 602 } },
        { 1200, 1000, Detent::medium, { 280, 250, 640, 500 } }, // half the window
        { 600, 900, Detent::medium, { 20, 225, 560, 450 } },    // narrower than 640 + 40
        { 736, 420, Detent::medium, { 48, 20, 640, 380 } },     // never taller than the large card
        { 736, 420, Detent::large, { 48, 20, 640, 380 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        EXPECT_EQ (TuningSheet::cardBounds ({ c.width, c.height }, c.detent), c.card);
    }
}

class TuningSheetHost : public ::testing::Test
{
protected:
    // 919 by 642 gives a medium card 420 high and a large one 602 high, the heights the grabber
    // test expects.
    TuningSheetHost() { window.setSize (919, 642); }

    void present()
    {
        // The close callback destroys the sheet from inside the sheet's own callback, so these
        // tests also check that the sheet tolerates being deleted while it runs.
        sheet = std::make_unique<TuningSheet> (selection, [this] { ++closes; sheet.reset(); });
        window.addAndMakeVisible (*sheet);
    }

    MemoryKeyValueStore store;
    KeySelection selection { store };
    juce::Component window;
    std::unique_ptr<TuningSheet> sheet;
    int closes = 0;
};

TEST_F (TuningSheetHost, TheSheetCoversItsParentOverADimmedBackdrop)
{
    present();
    EXPECT_EQ (sheet->getBounds(), window.getLocalBounds());
    // The component's bounds are whole pixels, so the computed card is rounded before the
    // comparison.
    EXPECT_EQ (sheet->getCardBounds(), TuningSheet::cardBounds ({ 919, 642 }, TuningSheet::Detent::medium).toNearestInt().toFloat());

    window.setSize (1200, 1000);
    EXPECT_EQ (sheet->getBounds(), window.getLocalBounds());
    EXPECT_EQ (sheet->getCardBounds().getHeight(), 500.0f);

    // The backdrop darkens what lies beneath; the card shows the chassis.
    const auto image = testkit::render (window, juce::Colours::white);
    EXPECT_LT (testkit::pixel (image, { 5, 5 }).getBrightness(), 0.6f);
    EXPECT_GT (testkit::pixel (image, { 5, 5 }).getBrightness(), 0.4f);
    EXPECT_LT (testkit::distance (testkit::pixel (image, sheet->getCardBounds().getBottomLeft().translated (30, -5)), Theme::chassis), 12);
}

TEST_F (TuningSheetHost, DoneTellsTheHostWhichMayDeleteTheSheet)
{
    present();
    testkit::tap (sheet->getPicker().getBrowser()->getDoneButton());

    EXPECT_EQ (closes, 1);
    EXPECT_EQ (sheet, nullptr);
    // A deleted JUCE component removes itself from its parent, so the window is left with no
    // children.
    EXPECT_EQ (window.getNumChildComponents(), 0);
}

TEST_F (TuningSheetHost, EscapeCloses)
{
    present();
    EXPECT_TRUE (sheet->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (closes, 1);
}

TEST_F (TuningSheetHost, TheDragIndicatorSwitchesBetweenTheTwoHeights)
{
    present();
    // Child 1 is taken to be the grabber; the test fails cleanly if no such child exists.
    auto* grabber = sheet->getChildComponent (1);
    ASSERT_NE (grabber, nullptr);

    const auto centre = grabber->getLocalBounds().toFloat().getCentre();
    // A 60-point upward drag on the grabber picks the large detent. A tap afterwards toggles back
    // to medium.
    testkit::drag (*grabber, *grabber, centre.translated (0, -60));
    EXPECT_EQ (sheet->getDetent(), TuningSheet::Detent::large);
    EXPECT_EQ (sheet->getCardBounds().getHeight(), 602.0f);

    testkit::tap (*grabber);
    EXPECT_EQ (sheet->getDetent(), TuningSheet::Detent::medium);
    EXPECT_EQ (sheet->getCardBounds().getHeight(), 420.0f);
}

} // namespace
} // namespace n5
