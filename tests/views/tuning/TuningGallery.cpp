// Draws the tuning sheet's faces, each at rest, into PNG files for a person to look at (scripts/test
// runs it and keeps the pictures):
//   n5_tuning_gallery OUTPUT_FOLDER

#include "tests/views/tuning/SheetDriver.h"

#include "views/tuning/TuningSheet.h"

#include "design/Chassis.h"
#include "tests/support/Gallery.h"

#include <iostream>

namespace
{
using namespace n5;

bool save (juce::Component& component, const juce::File& file)
{
    if (! testkit::settle (component))
    {
        std::cout << file.getFileNameWithoutExtension() << " did not come to rest\n";
        return false;
    }

    const auto ok = testkit::writePng (testkit::render (component), file);
    std::cout << (ok ? "wrote " : "could not write ") << file.getFullPathName() << "\n";
    return ok;
}

bool drawAll (const juce::File& folder)
{
    bool ok = true;

    MemoryKeyValueStore store;
    KeySelection selection (store);

    // A custom tuning, so the shelf shows EDIT, and a longer rack that wraps.
    selection.saveCustom ({ "MY DROP", InstrumentKind::guitar, {}, { TunedString (38), TunedString (45), TunedString (50), TunedString (55), TunedString (59), TunedString (64) }, true });
    for (const auto* id : { "Guitar DADGAD", "Oud Old Arabic", "Bass 5-String" })
        if (const auto t = selection.tuning (id))
            selection.rackDrop (*t, 99);

    // The sheet over a window, medium and large.
    ChassisView window;
    window.setSize (919, 642);
    {
        TuningSheet sheet (selection, [] {});
        window.addAndMakeVisible (sheet);
        ok &= save (window, folder.getChildFile ("sheet-medium.png"));
        sheet.setDetent (TuningSheet::Detent::large);
        ok &= save (window, folder.getChildFile ("sheet-large.png"));
    }

    TuningPickerView picker (selection, [] {});
    picker.setSize (600, 620);
    ok &= save (picker, folder.getChildFile ("browser.png"));

    // Mid-drag: the shelf's DROP D held between the rack's first two stops.
    auto& browser = *picker.getBrowser();
    const auto stops = browser.getRack().stops();
    auto* dropD = browser.getShelf().chips()[1];
    const auto gap = browser.getLocalArea (stops[1], stops[1]->getLocalBounds()).toFloat();
    testkit::drag (*dropD, browser, { gap.getX() + 50.0f, gap.getCentreY() + 6.0f }, false);
    ok &= save (picker, folder.getChildFile ("browser-drag.png"));

    // A stop held outside the rack: the hint turns into the warning.
    testkit::release (*dropD);
    juce::Desktop::getInstance().getAnimator().cancelAllAnimations (true);
    testkit::drag (*browser.getRack().stops()[2], browser, { 300.0f, 560.0f }, false);
    ok &= save (picker, folder.getChildFile ("browser-pull-off.png"));
    auto* held = browser.getRack().stops()[2];
    testkit::release (*held);

    picker.openDesigner (TuningDesignerSeed::fresh (InstrumentTuning::standard()));
    ok &= save (picker, folder.getChildFile ("designer-new.png"));

    picker.openDesigner (TuningDesignerSeed::editing (selection.customTunings().front()));
    ok &= save (picker, folder.getChildFile ("designer-edit.png"));

    return ok;
}
} // namespace

int main (int argc, char** argv)
{
    return n5::testkit::galleryMain (argc, argv, drawAll);
}
