// A window showing the main page alone, drawn at the faceplate's 77 % like the real window.
//
//   n5_main_page_harness            listens through the default input (the real audio manager)
//   n5_main_page_harness --demo     no device: a note that drifts through A4 is fed ten times a second
//
// Settings go to a store in memory, so trying things here changes nothing on disk.
#include "design/Chassis.h"
#include "mainpage/MainPage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace n5
{
namespace
{

constexpr float faceplateScale = 0.77f;

/** The page laid out at the window's size over 0.77 and drawn at 77 %. */
class Faceplate final : public juce::Component,
                        private juce::Timer
{
public:
    explicit Faceplate (bool demo)
        : audio (demo), page (keys, audio, settings)
    {
        addAndMakeVisible (page);
        page.setTransform (juce::AffineTransform::scale (faceplateScale));
        audio.start();

        if (demo)
            startTimerHz (10);
    }

    void paint (juce::Graphics& g) override { paintChassis (g, getLocalBounds().toFloat()); }

    void resized() override
    {
        page.setBounds (0, 0, juce::roundToInt ((float) getWidth() / faceplateScale),
                        juce::roundToInt ((float) getHeight() / faceplateScale));
    }

private:
    void timerCallback() override
    {
        // A4 drifting 30 cents either way, with a silent gap now and then.
        ++ticks;
        const auto cents = 30.0 * std::sin (ticks * 0.05);
        audio.handleResult (ticks % 80 < 70 ? std::optional (440.0 * std::pow (2.0, cents / 1200.0)) : std::nullopt, 0.4f);
    }

    MemoryKeyValueStore settings;
    KeySelection keys { settings };
    AudioManager audio;
    MainPage page;
    int ticks = 0;
};

class Harness final : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "N-5 main page"; }
    const juce::String getApplicationVersion() override { return N5_VERSION; }

    void initialise (const juce::String& arguments) override
    {
        window = std::make_unique<Window> (arguments.contains ("--demo"));
    }

    void shutdown() override { window = nullptr; }

private:
    class Window final : public juce::DocumentWindow
    {
    public:
        explicit Window (bool demo)
            : DocumentWindow ("N-5 main page", Theme::chassis, allButtons)
        {
            setUsingNativeTitleBar (true);
            setContentOwned (new Faceplate (demo), false);
            setResizable (true, false);
            centreWithSize (919, 610);
            setVisible (true);
        }

        void closeButtonPressed() override { juce::JUCEApplication::getInstance()->systemRequestedQuit(); }
    };

    std::unique_ptr<Window> window;
};

} // namespace
} // namespace n5

START_JUCE_APPLICATION (n5::Harness)
