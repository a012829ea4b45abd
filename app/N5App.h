#pragma once

#include "audio/AudioManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace n5
{

/** The application: the process's one audio state and its one window.

    The window's content is the root view with the welcome card laid over it. The window keeps
    the platform's own title bar, opens 919 x 642 centred, cannot be made smaller than the root
    view's minimum, and tells the root view when it is minimised, hidden, focused or left.
    [message thread]
*/
class N5App final : public juce::JUCEApplication
{
public:
    N5App();
    ~N5App() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override { quit(); }

private:
    class Window;

    std::unique_ptr<AudioManager> audio;
    std::unique_ptr<Window> window;
};

} // namespace n5
