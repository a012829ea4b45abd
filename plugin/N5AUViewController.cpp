#include "N5AUViewController.h"

#include "N5AudioUnit.h"

namespace n5
{

N5AUViewController::N5AUViewController (N5AudioUnit& unit)
    : AudioProcessorEditor (unit)
{
    addAndMakeVisible (chassis);
    setResizable (true, false);
    setSize (919, 642);
}

void N5AUViewController::resized() { chassis.setBounds (getLocalBounds()); }

} // namespace n5
