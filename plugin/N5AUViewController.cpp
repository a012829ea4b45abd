#include "N5AUViewController.h"

#include "N5AudioUnit.h"

namespace n5
{

N5AUViewController::N5AUViewController (N5AudioUnit& unitToShow)
    : AudioProcessorEditor (unitToShow), unit (unitToShow)
{
    auto& hook = unit.hook();
    const std::weak_ptr<AudioManager> weak = manager;

    hook.onPitch = [weak] (std::optional<double> frequency, float amplitude)
    {
        if (auto m = weak.lock())
            m->handleResult (frequency, amplitude);
    };
    hook.onKey = [weak] (const KeyCandidate& key, bool locked)
    {
        if (auto m = weak.lock())
            m->handleKeyResult (key, locked);
    };
    hook.onTempo = [weak] (double bpm, double confidence)
    {
        if (auto m = weak.lock())
            m->handleTempoResult (bpm, confidence);
    };

    addAndMakeVisible (chassis);
    setResizable (true, false);
    setResizeLimits (minimumWidth, minimumHeight, 10000, 10000);
    setSize (preferredWidth, preferredHeight);
}

N5AUViewController::~N5AUViewController() { unit.hook() = {}; }

void N5AUViewController::resized() { chassis.setBounds (getLocalBounds()); }

} // namespace n5
