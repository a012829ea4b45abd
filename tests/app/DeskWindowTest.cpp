/*
 * Checks DeskWindow::settle against scripted windows and a message loop that the test runs by
 * hand. FakeWindows counts each look through count() and answers visibility, screen area, sizing
 * and centring for each window. FakeLoop collects every scheduled call with its delay and runs
 * them in order, including calls queued while it runs. A test fills the settings and windows,
 * calls settle, drains the loop, then checks the opened flag, the number of looks, the delays used
 * and the size given to each window.
 */
#include "app/DeskWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

namespace n5
{

namespace
{

// Windows as the test sets them up; each look starts with count().
struct FakeWindows final : DeskWindow::Windows
{
    // One scripted window: screen starts as a roomy area, and contentSize and centred record what
    // settle did to it.
    struct Window
    {
        bool visible = false;
        int visibleFromLook = -1; ///< becomes visible at this look (-1: as `visible` says)
        std::optional<juce::Rectangle<int>> screen = juce::Rectangle<int> (0, 25, 1440, 875);
        std::optional<juce::Point<int>> contentSize;
        int centred = 0;
    };

    /** A window, visible or not, that becomes visible at a look (-1: as `visible` says). */
    static Window window (bool visible, int visibleFromLook = -1)
    {
        Window w;
        w.visible = visible;
        w.visibleFromLook = visibleFromLook;
        return w;
    }

    // Bumps looks on every call, so looks counts how many times settle asked for the windows;
    // looks is mutable because count() is const.
    int count() const override
    {
        ++looks;
        return (int) windows.size();
    }

    bool isVisible (int index) const override
    {
        const auto& w = windows[(size_t) index];
        // count() runs first in a look, so looks - 1 is the zero-based number of the current look.
        // With visibleFromLook 3 the window stays hidden for looks 0 to 2 and shows on the fourth
        // look, when looks is 4.
        return w.visible || (w.visibleFromLook >= 0 && looks - 1 >= w.visibleFromLook);
    }

    std::optional<juce::Rectangle<int>> screenArea (int index) const override { return windows[(size_t) index].screen; }
    void setContentSize (int index, int width, int height) override { windows[(size_t) index].contentSize = juce::Point<int> (width, height); }
    void centre (int index) override { ++windows[(size_t) index].centred; }

    std::vector<Window> windows;
    mutable int looks = 0;
};

// The message loop, run by hand: each call with the delay it was scheduled with.
struct FakeLoop
{
    DeskWindow::Schedule schedule()
    {
        // Captures this, so the loop must outlive every Schedule it hands out; nothing runs until
        // run().
        return [this] (int delayMs, std::function<void()> call) { queue.push_back ({ delayMs, std::move (call) }); };
    }

    // Also drains calls queued while it runs, so a retry chain runs to its end; delays keeps each
    // call's delay in running order.
    void run()
    {
        while (! queue.empty())
        {
            auto [delay, call] = std::move (queue.front());
            queue.pop_front();
            delays.push_back (delay);
            call();
        }
    }

    std::deque<std::pair<int, std::function<void()>>> queue;
    std::vector<int> delays;
};

} // namespace

class DeskWindowTest : public ::testing::Test
{
protected:
    // Each call makes a fresh Schedule bound to the same loop, so several settle chains share one
    // queue.
    DeskWindow::Services services() { return { settings, windows, loop.schedule() }; }

    bool opened() const { return settings.getBool (DeskWindow::openedKey, false); }

    MemoryKeyValueStore settings;
    FakeWindows windows;
    FakeLoop loop;
};

TEST_F (DeskWindowTest, SizedBeforeDoesNothing)
{
    settings.setBool (DeskWindow::openedKey, true);
    windows.windows.push_back (FakeWindows::window (true));

    // The opened flag is already true, so settle queues nothing and no look ever happens.
    DeskWindow::settle (0, services());

    EXPECT_TRUE (loop.queue.empty()) << "no look is queued";
    loop.run();
    EXPECT_EQ (windows.looks, 0);
    EXPECT_FALSE (windows.windows[0].contentSize.has_value());
}

TEST_F (DeskWindowTest, FirstVisibleWindowIsSizedToItsScreenAndCentred)
{
    struct Case
    {
        const char* what;
        std::optional<juce::Rectangle<int>> screen;
        juce::Point<int> size;
    };

    // The expected sizes show 919 by 642 cut down to the screen's width and height, and the full
    // 919 by 642 when there is no screen: a screen 900 wide and 1000 high gives 900 by 642.
    const Case cases[] {
        { "roomy screen", juce::Rectangle<int> (0, 25, 1440, 875), { 919, 642 } },
        { "small screen", juce::Rectangle<int> (0, 0, 800, 600), { 800, 600 } },
        { "narrow only", juce::Rectangle<int> (0, 0, 900, 1000), { 900, 642 } },
        { "no screen at all", std::nullopt, { 919, 642 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case starts from a cleared flag and a fresh FakeWindows, which also puts looks back
        // to 0.
        settings.remove (DeskWindow::openedKey);
        windows = {};
        windows.windows.push_back (FakeWindows::window (true));
        windows.windows.back().screen = c.screen;

        DeskWindow::settle (0, services());
        EXPECT_FALSE (opened()) << "the look runs on a later turn";
        loop.run();

        EXPECT_TRUE (opened());
        EXPECT_EQ (windows.looks, 1);
        EXPECT_EQ (windows.windows[0].contentSize, c.size);
        EXPECT_EQ (windows.windows[0].centred, 1);
    }
}

TEST_F (DeskWindowTest, OnlyTheFirstVisibleWindowIsSized)
{
    windows.windows = { FakeWindows::window (false), FakeWindows::window (true), FakeWindows::window (true) };

    DeskWindow::settle (0, services());
    loop.run();

    // Window 0 is hidden and window 2 comes after the first visible one, so only window 1 gets a
    // size.
    EXPECT_FALSE (windows.windows[0].contentSize.has_value());
    EXPECT_EQ (windows.windows[1].contentSize, juce::Point<int> (919, 642));
    EXPECT_FALSE (windows.windows[2].contentSize.has_value());
}

TEST_F (DeskWindowTest, WindowThatNeverShowsIsLookedFor31TimesThenLeft)
{
    windows.windows = { FakeWindows::window (false) };

    DeskWindow::settle (0, services());
    loop.run();

    // One first look plus 30 retries. The flag stays unset, so a window that never appeared is not
    // counted as sized.
    EXPECT_EQ (windows.looks, 31);
    EXPECT_FALSE (opened()) << "the next launch tries again";
    EXPECT_FALSE (windows.windows[0].contentSize.has_value());

    // The first look on the next turn, then a look 0.1 s after each miss.
    ASSERT_FALSE (loop.delays.empty());
    EXPECT_EQ (loop.delays.front(), 0);
    EXPECT_EQ (std::count (loop.delays.begin(), loop.delays.end(), 100), 30);
}

TEST_F (DeskWindowTest, WindowThatShowsLateIsFoundByALaterLook)
{
    // Visible from zero-based look 3, so the fourth look finds it and the chain stops there.
    windows.windows = { FakeWindows::window (false, 3) };

    DeskWindow::settle (0, services());
    loop.run();

    EXPECT_EQ (windows.looks, 4);
    EXPECT_TRUE (opened());
    EXPECT_EQ (windows.windows[0].contentSize, juce::Point<int> (919, 642));
}

TEST_F (DeskWindowTest, ChainStopsWhenAnotherHasSizedTheWindow)
{
    windows.windows = { FakeWindows::window (false) };
    DeskWindow::settle (0, services());
    loop.run();
    // 31 here: the full run of looks with the window never showing.
    const auto firstChain = windows.looks;

    // Still hidden, so the new chain's first look misses and queues a retry.
    windows.windows[0].visible = false;
    DeskWindow::settle (0, services());
    // Runs only the first queued look by hand; it queues its retry at the back before it is popped
    // from the front.
    loop.queue.front().second(); // one look, which misses
    loop.queue.pop_front();
    settings.setBool (DeskWindow::openedKey, true); // meanwhile another chain sized the window
    loop.run();

    EXPECT_EQ (windows.looks, firstChain + 1) << "the retry found the setting and looked no more";
}

} // namespace n5
