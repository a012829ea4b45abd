#pragma once

#include "theory/KeyValueStore.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <optional>
#include <string_view>

namespace n5
{

/** First-launch window sizing: on the very first launch the main window's content becomes
    the root view's ideal size, 919 x 642 (less where the screen is smaller) and the window is centred on its screen. The
    setting "n5.desk.opened" records that it happened; after that nothing is ever sized again.

    The window may not be on screen yet when the root view asks, so the sizing looks for it on a
    later turn of the message loop and retries every 0.1 s, 31 looks at most. Application only.
    [message thread]
*/
class DeskWindow
{
public:
    DeskWindow() = delete;

    static constexpr std::string_view openedKey = "n5.desk.opened";
    static constexpr int lastAttempt = 30; ///< the 31st look is the last
    static constexpr int retryDelayMs = 100;

    /** What a look needs of the windowing system: the application's windows, in its own order. */
    class Windows
    {
    public:
        virtual ~Windows() = default;

        virtual int count() const = 0;
        virtual bool isVisible (int index) const = 0;

        /** The visible area (without panels and docks) of the window's screen, else of the main
            screen; none when there is no screen at all. */
        virtual std::optional<juce::Rectangle<int>> screenArea (int index) const = 0;

        virtual void setContentSize (int index, int width, int height) = 0;
        virtual void centre (int index) = 0;
    };

    /** Runs a call later on the message thread: on the next turn for 0 ms, else after the delay. */
    using Schedule = std::function<void (int delayMs, std::function<void()> call)>;

    struct Services
    {
        KeyValueStore& settings;
        Windows& windows;
        Schedule schedule;

        /** The application's settings store, its JUCE windows and the message loop. */
        static Services ofProcess();
    };

    /** Unless the setting says the window was sized before, schedules a look for the first visible
        window on the next turn; attempt is the number of looks already made (callers pass 0).
        Returns at once. */
    static void settle (int attempt);
    static void settle (int attempt, Services services);

private:
    static void look (int attempt, Services services);
};

} // namespace n5
