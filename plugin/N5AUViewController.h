#pragma once

#include "app/RootView.h"
#include "audio/AudioManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace n5
{

class N5AudioUnit;

/** The plug-in's editor: the same root view as the application's window, over an audio manager
    of its own that the plug-in's results feed. */
class N5AUViewController final : public juce::AudioProcessorEditor
{
public:
    /** Makes the manager and the root view, and wires the plug-in's results to the manager.
        [message thread] */
    explicit N5AUViewController (N5AudioUnit& unit);

    /** Unhooks the results before the manager goes. [message thread] */
    ~N5AUViewController() override;

    /** The view's audio state. */
    AudioManager& audioManager() noexcept { return *manager; }

    /** The face inside the host's window. */
    RootView& rootView() noexcept { return *root; }

    void resized() override;

private:
    N5AudioUnit& unit;
    std::shared_ptr<AudioManager> manager = std::make_shared<AudioManager> (true);
    std::unique_ptr<RootView> root;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (N5AUViewController)
};

} // namespace n5
