/*
 * Drives a real TuningDesignerView with taps and the name editor. It checks labels, button states,
 * layout and rendered pixels, plus the effect on the KeySelection and its store. Each test opens a
 * view through open(), which replaces any earlier view. The done callback counts closes in dones,
 * so a test can tell whether save, cancel or delete closed the form or left it open. Seed changes
 * made through the form reach the selection only when saved.
 */
#include "tests/views/tuning/SheetDriver.h"

#include "services/Text.h"
#include "views/tuning/TuningDesignerView.h"

#include <gtest/gtest.h>

namespace n5
{
namespace
{

class TuningDesigner : public ::testing::Test
{
protected:
    TuningDesignerView& open (TuningDesignerSeed seed)
    {
        // The view holds the fixture's selection, and its done callback only bumps dones.
        designer = std::make_unique<TuningDesignerView> (selection, std::move (seed), [this] { ++dones; });
        // Gives the children real bounds, which the position and pixel checks rely on.
        designer->setSize (560, 700);
        return *designer;
    }

    TuningDesignerView& openNewStandard() { return open (TuningDesignerSeed::fresh (InstrumentTuning::standard())); }

    // Typing reaches the form through the editor's change message.
    void type (const juce::String& text)
    {
        designer->getNameField().setText (text, true);
        // Lets the posted change be delivered before the test reads the save button.
        testkit::pumpMessages (20);
    }

    MemoryKeyValueStore store;
    KeySelection selection { store };
    std::unique_ptr<TuningDesignerView> designer;
    int dones = 0;
};

TEST_F (TuningDesigner, ANewTuningFromStandardShowsItsSixStrings)
{
    auto& form = openNewStandard();

    // A fresh seed reads as NEW TUNING, with an empty name field, no delete button, and save
    // inactive until a name is typed.
    EXPECT_EQ (form.titleText(), "NEW TUNING");
    EXPECT_EQ (form.instrumentText(), "GUITAR");
    EXPECT_EQ (form.getNameField().getText(), "");
    EXPECT_EQ (form.getNameField().getTextToShowWhenEmpty(), "NAME IT");
    EXPECT_EQ (form.getDeleteButton(), nullptr);
    EXPECT_FALSE (form.getSaveButton().isActive());

    const struct
    {
        const char* number;
        const char* note;
        const char* hz;
    } rows[] {
        { "STR 1", "E2", "82.4" },
        { "STR 2", "A2", "110.0" },
        { "STR 3", "D3", "146.8" },
        { "STR 4", "G3", "196.0" },
        { "STR 5", "B3", "246.9" },
        { "STR 6", "E4", "329.6" },
    };

    auto& strings = form.getStrings();
    ASSERT_EQ (strings.size(), std::size (rows));
    for (std::size_t i = 0; i < strings.size(); ++i)
    {
        SCOPED_TRACE (rows[i].number);
        EXPECT_EQ (strings.row (i).numberText(), rows[i].number);
        EXPECT_EQ (strings.row (i).noteText(), rows[i].note);
        // Row frequencies use frequencyText's one-decimal format.
        EXPECT_EQ (strings.row (i).frequency(), rows[i].hz);
        EXPECT_TRUE (strings.row (i).isVisible());
    }

    // Lowest string on top.
    EXPECT_LT (strings.row (0).getY(), strings.row (5).getY());
}

TEST_F (TuningDesigner, EditingShowsTheStoredNameAndDeleteAtTheRightEnd)
{
    selection.saveCustom ({ "MY DROP", InstrumentKind::bass, {}, { TunedString (26), TunedString (33) }, true });
    auto& form = open (TuningDesignerSeed::editing (selection.tuning()));

    EXPECT_EQ (form.titleText(), "EDIT TUNING");
    EXPECT_EQ (form.instrumentText(), "BASS");
    EXPECT_EQ (form.getNameField().getText(), "MY DROP");
    // An editing seed starts named, so save is active at once.
    EXPECT_TRUE (form.getSaveButton().isActive());

    auto* remove = form.getDeleteButton();
    ASSERT_NE (remove, nullptr);
    EXPECT_EQ (remove->getButtonText(), "DELETE");
    // The delete button's right edge is flush with the scrolled content's width.
    EXPECT_EQ (remove->getRight(), form.getScroll().getViewedComponent()->getWidth());
    EXPECT_EQ (remove->getHeight(), 34);

    // Red text, hairline outline, no fill.
    const auto image = testkit::render (*remove, Theme::chassis);
    EXPECT_GT (testkit::countNear (image, remove->getLocalBounds(), Theme::ledRed, 60), 10);
    // The point {4, 17} is just inside the left edge at mid-height (17 of 34), away from the text.
    // Chassis colour there means there is no fill.
    EXPECT_TRUE (testkit::near (testkit::pixel (image, { 4, 17 }), Theme::chassis));
}

TEST_F (TuningDesigner, SteppersStopAtTheEndsOfTheMidiRange)
{
    auto& form = open ({ InstrumentKind::guitar, "", { 0, 127 }, std::nullopt });
    auto& strings = form.getStrings();

    testkit::tap (strings.row (0).getLowerButton());
    testkit::tap (strings.row (1).getRaiseButton());
    // Taps reach the seed's bounded steppers, so both ends hold.
    EXPECT_EQ (form.getSeed().midis, (std::vector<int> { 0, 127 }));

    testkit::tap (strings.row (0).getRaiseButton());
    testkit::tap (strings.row (1).getLowerButton());
    EXPECT_EQ (form.getSeed().midis, (std::vector<int> { 1, 126 }));
    EXPECT_EQ (strings.row (0).noteText(), fromUtf8 ("C\xe2\x99\xaf-1"));
    // The row text follows the seed: 126 reads as 11839.8.
    EXPECT_EQ (strings.row (1).frequency(), "11839.8");
}

TEST_F (TuningDesigner, AddStringIsOfferedUpToEightStrings)
{
    auto& form = open ({ InstrumentKind::guitar, "", { 40, 45, 50, 55, 59, 64, 120 }, std::nullopt });
    auto& add = form.getStrings().getAddButton();
    ASSERT_TRUE (add.isVisible());
    EXPECT_EQ (add.getLabel(), "+ STRING");

    testkit::tap (add);
    // Seven strings plus one, placed 5 above 120.
    EXPECT_EQ (form.getSeed().midis.back(), 125);
    EXPECT_EQ (form.getStrings().size(), 8u);
    EXPECT_FALSE (add.isVisible());

    testkit::tap (form.getStrings().row (7).getRemoveButton());
    EXPECT_EQ (form.getStrings().size(), 7u);
    // Row 7 is still reachable after the removal, only hidden.
    EXPECT_FALSE (form.getStrings().row (7).isVisible());
    EXPECT_TRUE (add.isVisible());
}

TEST_F (TuningDesigner, TheOnlyStringCannotBeRemoved)
{
    auto& form = open ({ InstrumentKind::oud, "", { 124 }, std::nullopt });
    auto& remove = form.getStrings().row (0).getRemoveButton();

    EXPECT_FALSE (remove.isEnabled());
    // The disabled remove button is dimmed to about 0.35 alpha.
    EXPECT_NEAR (remove.getAlpha(), 0.35f, 0.01f);
    testkit::tap (remove);
    EXPECT_EQ (form.getSeed().midis, std::vector<int> { 124 });

    testkit::tap (form.getStrings().getAddButton());
    // 124 + 5 caps at 127, giving a second string and enabling remove again.
    EXPECT_EQ (form.getSeed().midis, (std::vector<int> { 124, 127 }));
    EXPECT_TRUE (remove.isEnabled());
    EXPECT_NEAR (remove.getAlpha(), 1.0f, 0.01f);
}

TEST_F (TuningDesigner, SavingANewStandardStoresStandard2AndSelectsIt)
{
    openNewStandard();
    // The tab and spaces are trimmed, so this saves as STANDARD 2.
    type ("  standard\t");
    EXPECT_TRUE (designer->getSaveButton().isActive());

    testkit::tap (designer->getSaveButton());

    // Saving closes the form once.
    EXPECT_EQ (dones, 1);
    ASSERT_EQ (selection.customTunings().size(), 1u);
    EXPECT_EQ (selection.customTunings().front().name, "STANDARD 2");
    EXPECT_EQ (selection.customTunings().front().vibe, "Strung by hand.");
    EXPECT_EQ (selection.tuning().id(), "Guitar STANDARD 2");
}

TEST_F (TuningDesigner, SavingABlankNameKeepsTheFormOpenAndChangesNothing)
{
    openNewStandard();
    type ("   ");
    EXPECT_FALSE (designer->getSaveButton().isActive());

    testkit::tap (designer->getSaveButton());
    // The inactive save neither closes the form nor writes.
    EXPECT_EQ (dones, 0);
    EXPECT_TRUE (selection.customTunings().empty());
    EXPECT_EQ (store.writeCount(), 0);

    type (" x");
    EXPECT_TRUE (designer->getSaveButton().isActive());
}

TEST_F (TuningDesigner, CancelAfterEditsLeavesTheSelectionUntouched)
{
    openNewStandard();
    type ("drop c");
    testkit::tap (designer->getStrings().row (0).getLowerButton());
    testkit::tap (designer->getStrings().getAddButton());

    testkit::tap (designer->getCancelButton());

    // Cancel closes, but the typed name, the lowered string and the added string all stay in the
    // form's seed.
    EXPECT_EQ (dones, 1);
    EXPECT_TRUE (selection.customTunings().empty());
    EXPECT_EQ (selection.tuning(), InstrumentTuning::standard());
    EXPECT_EQ (store.writeCount(), 0);
}

TEST_F (TuningDesigner, DeleteRemovesTheTuningAndClosesEvenWhenItIsGone)
{
    selection.saveCustom ({ "MINE", InstrumentKind::guitar, {}, { TunedString (40) }, true });
    open (TuningDesignerSeed::editing (selection.tuning()));

    // Delete closes the form, removes the custom tuning and selects standard.
    testkit::tap (*designer->getDeleteButton());
    EXPECT_EQ (dones, 1);
    EXPECT_TRUE (selection.customTunings().empty());
    EXPECT_EQ (selection.tuning(), InstrumentTuning::standard());

    const auto writes = store.writeCount();
    // With the tuning gone, delete still closes but writes nothing.
    testkit::tap (*designer->getDeleteButton());
    EXPECT_EQ (dones, 2);
    EXPECT_EQ (store.writeCount(), writes);
}

} // namespace
} // namespace n5
