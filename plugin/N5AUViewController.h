#pragma once

#include "app/Chassis.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace n5
{

class N5AudioUnit;

/** The plug-in's editor: the faceplate inside the host's window. */
class N5AUViewController final : public juce::AudioProcessorEditor
{
public:
    explicit N5AUViewController (N5AudioUnit& unit);

    void resized() override;

private:
    ChassisView chassis;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (N5AUViewController)
};

} // namespace n5
