#include "Chassis.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace n5
{

/** The application: one window over the faceplate. */
class N5App final : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "N-5"; }
    const juce::String getApplicationVersion() override { return N5_VERSION; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String&) override { window = std::make_unique<Window>(); }
    void shutdown() override { window = nullptr; }
    void systemRequestedQuit() override { quit(); }

private:
    class Window final : public juce::DocumentWindow
    {
    public:
        Window()
            : DocumentWindow ("N-5", juce::Colours::black, allButtons)
        {
            setUsingNativeTitleBar (true);
            setContentOwned (new ChassisView(), false);
            setResizable (true, false);
            centreWithSize (919, 642);
            setVisible (true);
        }

        void closeButtonPressed() override { juce::JUCEApplication::getInstance()->systemRequestedQuit(); }
    };

    std::unique_ptr<Window> window;
};

} // namespace n5

START_JUCE_APPLICATION (n5::N5App)
