// GoogleTest's main for the JUCE test programs: JUCE's message manager and fonts are set up
// once for the whole run; the message thread is the test's thread.
#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdlib>

int main (int argc, char** argv)
{
    // Offscreen runs get no display: with DISPLAY unset JUCE opens ":0", which may be a virtual
    // display an end-to-end test started beside this run, and dies with it when that test ends.
    // Runs on a display of their own (on_display.sh) set DISPLAY themselves.
    if (const auto* display = std::getenv ("DISPLAY"); display == nullptr || *display == '\0')
        setenv ("DISPLAY", ":9999", 1);

    testing::InitGoogleTest (&argc, argv);
    const juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
