#include "app/N5App.h"

#include "app/DeskWindow.h"
#include "app/RootView.h"
#include "chrome/HollinUpdateCard.h"
#include "chrome/N5Welcome.h"
#include "design/Theme.h"
#include "services/SettingsStore.h"
#include "update/Installation.h"
#include "update/Swap.h"

#include <limits>

namespace n5
{

namespace
{

constexpr int initialWidth = RootView::idealWidth;
constexpr int initialHeight = RootView::idealHeight;
constexpr int maximumSize = std::numeric_limits<int>::max() / 2; // no maximum

// Minimising is not always announced by the window system, so the phase is also checked now and
// then; the check is cheap.
constexpr int phaseCheckMs = 250;

/** The window's content: the root view, the update card over it and the welcome card over both;
    the header's right-click menu holds "Check for Updates…" where updating applies. */
class WindowContent final : public juce::Component
{
public:
    explicit WindowContent (AudioManager& audio)
        : root (audio, servicesFor())
    {
        addAndMakeVisible (root);
        setSize (initialWidth, initialHeight);
        updates = hollinUpdates (*this, "N-5", Theme::brass);
        welcome = n5Welcome (*this);
        updateCommands.watch (root.getHeader());
    }

    RootView& getRoot() noexcept { return root; }

    void resized() override { root.setBounds (getLocalBounds()); }

private:
    static RootView::Services servicesFor()
    {
        auto services = RootView::Services::ofProcess (SettingsStore::shared());
        services.sizeWindow = [] { DeskWindow::settle (0); };
        return services;
    }

    RootView root;
    std::unique_ptr<HollinUpdateCard> updates;
    std::unique_ptr<HollinWelcome::Card> welcome;
    HollinUpdateCommands updateCommands { HollinUpdater::shared(), "n-5" };
};

} // namespace

//==============================================================================
class N5App::Window final : public juce::DocumentWindow,
                            private juce::Timer
{
public:
    explicit Window (AudioManager& audio)
        : juce::DocumentWindow ("N-5", Theme::chassis, allButtons, false)
    {
        // Set up before the window reaches the desktop: on X11 each change of title bar or
        // resizability made later maps a fresh, unsized window for a moment.
        setUsingNativeTitleBar (true);
        setResizable (true, false);
        setResizeLimits (RootView::minimumWidth, RootView::minimumHeight, maximumSize, maximumSize);
        content = new WindowContent (audio);
        setContentOwned (content, true);
        centreWithSize (initialWidth, initialHeight);
        addToDesktop (getDesktopWindowStyleFlags());
        setVisible (true);
        startTimer (phaseCheckMs);
    }

    ~Window() override { stopTimer(); }

    void closeButtonPressed() override { juce::JUCEApplication::getInstance()->systemRequestedQuit(); }

    void activeWindowStatusChanged() override
    {
        juce::DocumentWindow::activeWindowStatusChanged();
        checkPhase();
    }

    void minimisationStateChanged (bool) override { checkPhase(); }
    void visibilityChanged() override
    {
        juce::DocumentWindow::visibilityChanged();
        checkPhase();
    }

private:
    void timerCallback() override { checkPhase(); }

    void checkPhase()
    {
        if (content == nullptr)
            return;

        const auto* peer = getPeer();
        const auto now = scenePhaseOf (isVisible() && peer != nullptr, peer != nullptr && peer->isMinimised(), isActiveWindow());

        if (now == phase)
            return;

        phase = now;
        content->getRoot().scenePhaseChanged (now);
    }

    WindowContent* content = nullptr;
    ScenePhase phase = ScenePhase::background; // not on screen yet
};

//==============================================================================
N5App::N5App() = default;
N5App::~N5App() = default;

const juce::String N5App::getApplicationName()
{
    return "N-5";
}

const juce::String N5App::getApplicationVersion()
{
    return N5_VERSION;
}

void N5App::initialise (const juce::String&)
{
    // An update's swap cut off between its renames left no install folder: whichever copy the
    // user starts next puts the previous one back, before the updater looks at where it runs.
    if (const auto here = HollinUpdate::running())
        update::putBackInterruptedSwapFrom (here->folder);

    audio = std::make_unique<AudioManager> (false);
    window = std::make_unique<Window> (*audio);
}

void N5App::shutdown()
{
    window = nullptr;
    audio = nullptr;
}

} // namespace n5
