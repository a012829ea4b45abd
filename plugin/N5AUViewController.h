#pragma once

#include "app/Chassis.h"
#include "audio/AudioManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace n5
{

class N5AudioUnit;

/** The plug-in's editor: the faceplate inside the host's window, over an audio manager of its
    own that the plug-in's results feed. */
class N5AUViewController final : public juce::AudioProcessorEditor
{
public:
    static constexpr int preferredWidth = 919, preferredHeight = 642;
    static constexpr int minimumWidth = 736, minimumHeight = 420;

    /** Makes the manager and wires the plug-in's results to it. [message thread] */
    explicit N5AUViewController (N5AudioUnit& unit);

    /** Unhooks the results before the manager goes. [message thread] */
    ~N5AUViewController() override;

    /** The view's audio state. */
    AudioManager& audioManager() noexcept { return *manager; }

    void resized() override;

private:
    N5AudioUnit& unit;
    std::shared_ptr<AudioManager> manager = std::make_shared<AudioManager> (true);
    ChassisView chassis;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (N5AUViewController)
};

} // namespace n5
