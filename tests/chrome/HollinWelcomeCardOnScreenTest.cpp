#include "chrome/N5Welcome.h"
#include "tests/support/MessagePump.h"
#include "tests/support/XErrors.h"

#include <gtest/gtest.h>

namespace n5
{

using namespace std::chrono_literals;

/** The card in a real window: it sees the window come on screen by itself, waits on the message
    thread's own timer, and the fade finishes. Needs a display (CTest runs it on a virtual one). */
TEST (HollinWelcomeCardOnScreen, ShowsOnItsOwnWhenTheWindowComesOnScreenAndStartOpensTheDoor)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs a display";

    MemoryKeyValueStore settings;
    NotificationCenter centre;
    std::vector<std::string> posted;
    centre.addObserver (HollinWelcome::doorOpened, [&] (auto& object) { posted.push_back (object.value_or ("-")); });

    juce::Component window;
    window.setSize (919, 642);
    testkit::ignoreXErrors();
    int requests = 0;
    HollinWelcome::Card card (
        n5WelcomeContent(),
        { settings, centre, false },
        [&] (auto answer) {
            ++requests;
            juce::MessageManager::callAsync ([answer] { answer (true); });
        },
        laterOnMessageThread());
    card.attachTo (window);

    const auto shown = juce::Time::getMillisecondCounterHiRes();
    window.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    window.setVisible (true);
    ASSERT_TRUE (testkit::runMessagesUntil ([&] { return card.isUp(); }, 3s));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - shown, 550.0);

    ASSERT_TRUE (testkit::runMessagesUntil ([&] { return card.getAlpha() >= 1.0f; }, 2s));
    EXPECT_EQ (window.getComponentAt (10, 10), &card);

    card.getStartKey().triggerClick();
    ASSERT_TRUE (testkit::runMessagesUntil ([&] { return ! posted.empty(); }, 2s));
    EXPECT_EQ (requests, 1);
    EXPECT_TRUE (settings.getBool ("hollin.welcome.N-5.v2", false));
    EXPECT_EQ (posted, (std::vector<std::string> { "N-5" }));
    EXPECT_TRUE (testkit::runMessagesUntil ([&] { return ! card.isVisible(); }, 2s));

    // Completed: the window coming on screen again shows nothing.
    window.setVisible (false);
    window.setVisible (true);
    testkit::runMessagesFor (900ms);
    EXPECT_FALSE (card.isUp());
    EXPECT_NE (window.getComponentAt (10, 10), &card);
}

} // namespace n5
