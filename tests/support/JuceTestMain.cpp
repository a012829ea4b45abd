// GoogleTest's main for the JUCE test programs: JUCE's message manager and fonts are set up
// once for the whole run; the message thread is the test's thread.
#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    // DISPLAY is CTest's, which names no server (tests/support/test.env), or on_display.sh's.
    testing::InitGoogleTest (&argc, argv);
    const juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
