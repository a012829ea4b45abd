/*
 * Sizes and centres the first visible top-level window once, on the first launch only, through a
 * Services bundle. The settings flag gates everything: settle() schedules a look on the next
 * message-loop turn. look() either sizes the first visible window and sets the flag, or
 * reschedules settle() with attempt + 1 after 100 ms until lastAttempt. JuceWindows adapts JUCE's
 * top-level window list to the Windows interface, and ofProcess() wires it together with the
 * shared settings store and JUCE's async calls.
 */
#include "app/DeskWindow.h"

#include "app/RootView.h"
#include "services/SettingsStore.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace n5
{

namespace
{

/** The application's top-level windows as JUCE keeps them. */
class JuceWindows final : public DeskWindow::Windows
{
public:
    int count() const override { return juce::TopLevelWindow::getNumTopLevelWindows(); }

    bool isVisible (int index) const override
    {
        const auto* window = at (index);
        // A window counts only when it is on the desktop, visible and not minimised; a missing
        // peer counts as not visible.
        if (window == nullptr || ! window->isOnDesktop() || ! window->isVisible())
            return false;

        const auto* peer = window->getPeer();
        return peer != nullptr && ! peer->isMinimised();
    }

    std::optional<juce::Rectangle<int>> screenArea (int index) const override
    {
        const auto& displays = juce::Desktop::getInstance().getDisplays();
        const juce::Displays::Display* display = nullptr;

        // Falls back to the primary display when the window is gone or lies on no display; with no
        // display at all, none.
        if (const auto* window = at (index))
            display = displays.getDisplayForRect (window->getScreenBounds());

        if (display == nullptr)
            display = displays.getPrimaryDisplay();

        if (display == nullptr)
            return std::nullopt;

        return display->userArea;
    }

    void setContentSize (int index, int width, int height) override
    {
        if (auto* window = at (index))
        {
            // Resizable windows get their content sized, with the border outside the requested
            // size; other windows are sized whole.
            if (auto* resizable = dynamic_cast<juce::ResizableWindow*> (window))
                resizable->setContentComponentSize (width, height);
            else
                window->setSize (width, height);
        }
    }

    void centre (int index) override
    {
        if (auto* window = at (index))
            window->centreWithSize (window->getWidth(), window->getHeight());
    }

private:
    static juce::TopLevelWindow* at (int index) { return juce::TopLevelWindow::getTopLevelWindow (index); }
};

} // namespace

DeskWindow::Services DeskWindow::Services::ofProcess()
{
    // A function-local static, so the reference held by every Services stays valid for the life of
    // the process.
    static JuceWindows windows;

    return { SettingsStore::shared(), windows, [] (int delayMs, std::function<void()> call) {
                // 0 ms posts to the next message-loop turn instead of starting a zero-length
                // timer.
                if (delayMs <= 0)
                    juce::MessageManager::callAsync (std::move (call));
                else
                    juce::Timer::callAfterDelay (delayMs, std::move (call));
            } };
}

void DeskWindow::settle (int attempt)
{
    settle (attempt, Services::ofProcess());
}

void DeskWindow::settle (int attempt, Services services)
{
    // Checked before scheduling, so later launches do nothing at all.
    if (services.settings.getBool (openedKey, false))
        return;

    // Copied out first because the lambda below moves services, schedule included, before the call
    // runs.
    auto schedule = services.schedule;
    schedule (0, [attempt, services = std::move (services)] { look (attempt, services); });
}

void DeskWindow::look (int attempt, Services services)
{
    auto& windows = services.windows;
    const auto count = windows.count();

    for (int i = 0; i < count; ++i)
    {
        if (! windows.isVisible (i))
            continue;

        // Written before sizing: a retry of any chain stops at the flag.
        services.settings.setBool (openedKey, true);

        const auto area = windows.screenArea (i);
        // Each side is the ideal size capped by the screen's usable area: a 1280 x 600 area gives
        // 919 x 600; with no screen, 919 x 642.
        const auto width = area.has_value() ? juce::jmin (area->getWidth(), RootView::idealWidth) : RootView::idealWidth;
        const auto height = area.has_value() ? juce::jmin (area->getHeight(), RootView::idealHeight) : RootView::idealHeight;
        windows.setContentSize (i, width, height);
        windows.centre (i);
        return;
    }

    // attempt counts the looks made before this one, so with lastAttempt 30 there are 31 looks in
    // all.
    if (attempt >= lastAttempt)
        return;

    auto schedule = services.schedule;
    // Goes back through settle(), so the flag is checked again and the look runs on a later turn
    // after the delay.
    schedule (retryDelayMs, [attempt, services = std::move (services)] { settle (attempt + 1, services); });
}

} // namespace n5
