/*
 * Tests HollinWelcome::Card's showing and keys against a fake clock. contentAppeared() starts a
 * 600 ms delay, and whether the welcome was seen is read at that moment, not when the delay ends.
 * A key press takes the card down at once, then waits for the microphone answer when any ask is
 * for the microphone before it stores the seen flag and posts doorOpened, plus openManual for the
 * manual key. Destroying the card cancels a pending delay and a pending answer.
 */
#include "tests/support/FakeLater.h"

#include "chrome/HollinWelcomeCard.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

namespace n5
{

namespace
{
// The microphone ask has no "when"; the network ask is of another kind and never triggers a
// microphone request.
const HollinAsk microphone { HollinAsk::Kind::microphone, "MICROPHONE", "TO HEAR THE NOTE YOU PLAY.", std::nullopt };
const HollinAsk network { HollinAsk::Kind::other, "NETWORK", "TO LOOK FOR UPDATES.", "ONCE A DAY" };

HollinWelcome::Card::Content contentWith (std::vector<HollinAsk> asks, juce::StringArray lines = { "PLAY ONE NOTE." }, bool listening = false)
{
    // Plate parts "N" and "5" yield the "N-5" seen in the flag key and in posted objects.
    return { "N", "5", "TUNER", juce::Colour (209, 164, 77), "ONE LINE.", std::move (lines), std::move (asks), listening };
}

} // namespace

/** A window's content with the card over it; the microphone answers when the test says so. */
class HollinWelcomeCardTest : public ::testing::Test
{
protected:
    MemoryKeyValueStore settings;
    NotificationCenter centre;
    testkit::FakeLater clock;
    juce::Component host;
    // Each microphone request's answer callback is kept, so a test can answer it later or never.
    std::vector<std::function<void (bool)>> requests;
    std::vector<std::string> posted;
    std::unique_ptr<HollinWelcome::Card> card;

    void SetUp() override
    {
        host.setSize (919, 642);
        host.setVisible (true);
        for (auto name : { HollinWelcome::doorOpened, HollinWelcome::openManual })
            centre.addObserver (name, [this, name] (auto& object) { posted.push_back (std::string (name) + " " + object.value_or ("-")); });
    }

    void makeCard (HollinWelcome::Card::Content content, bool driven = false)
    {
        card = std::make_unique<HollinWelcome::Card> (
            std::move (content),
            HollinWelcome::Services { settings, centre, driven },
            [this] (auto answer) { requests.push_back (std::move (answer)); },
            clock.later());
        card->attachTo (host);
    }

    void showCard()
    {
        card->contentAppeared();
        // An ASSERT in this helper only leaves the helper, not the calling test.
        clock.advance (HollinWelcome::Card::showDelayMs);
        ASSERT_TRUE (card->isUp());
    }

    /** A click on a key, delivered as JUCE delivers it: on a later message. */
    static void press (juce::Button& key)
    {
        key.triggerClick();
        // triggerClick acts through a posted message, so pending messages are run before the test
        // looks.
        testkit::deliverPendingMessages();
    }

    void answerMicrophone (bool granted)
    {
        // Exactly one request must be pending; more would mean the microphone was asked twice.
        ASSERT_EQ (requests.size(), 1u);
        requests.front() (granted);
    }

    bool flag() const { return settings.getBool ("hollin.welcome.N-5.v2", false); }
};

TEST_F (HollinWelcomeCardTest, ShowsSixTenthsAfterTheContentComesOnScreen)
{
    makeCard (contentWith ({ microphone }));
    EXPECT_FALSE (card->isVisible());

    card->contentAppeared();
    // At 500 ms the card is still hidden; at 600 ms it is up and covers the whole host.
    clock.advance (500);
    EXPECT_FALSE (card->isUp());
    EXPECT_FALSE (card->isVisible());

    clock.advance (100);
    EXPECT_TRUE (card->isUp());
    EXPECT_TRUE (card->isVisible());
    EXPECT_EQ (card->getBounds(), host.getLocalBounds());
}

TEST_F (HollinWelcomeCardTest, ContentThatComesOnScreenTwiceShowsOneCard)
{
    makeCard (contentWith ({ microphone }));
    card->contentAppeared();
    clock.advance (300);
    // The second appearance, 300 ms in, must not stack a second card: one press and one answer
    // give one post.
    card->contentAppeared();
    clock.advance (600);

    EXPECT_TRUE (card->isUp());
    press (card->getStartKey());
    answerMicrophone (true);
    EXPECT_EQ (posted, (std::vector<std::string> { "hollin.welcome.doorOpened N-5" }));
}

TEST_F (HollinWelcomeCardTest, ADelayThatEndsAfterStartWasPressedDoesNotBringTheCardBack)
{
    makeCard (contentWith ({ microphone }));
    card->contentAppeared();
    clock.advance (300);
    card->contentAppeared();
    clock.advance (300);
    ASSERT_TRUE (card->isUp());

    press (card->getStartKey());
    answerMicrophone (true);
    // The second appearance's delay, started at 300, ends here at 900, after START was pressed at
    // 600, and must not bring the card back.
    clock.advance (300);

    EXPECT_FALSE (card->isUp());
    EXPECT_EQ (posted, (std::vector<std::string> { "hollin.welcome.doorOpened N-5" }));
}

TEST_F (HollinWelcomeCardTest, ACompletedOrDrivenWelcomeNeverShowsAndWritesNothing)
{
    const struct
    {
        const char* what;
        bool seen, driven;
    } cases[] {
        { "seen", true, false },
        { "driven", false, true },
        { "seen and driven", true, true },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        settings.setBool ("hollin.welcome.N-5.v2", c.seen);
        // Read after the flag is set, so only writes made by the card itself are counted.
        const auto writes = settings.writeCount();
        makeCard (contentWith ({ microphone }), c.driven);

        card->contentAppeared();
        clock.advance (1000);

        EXPECT_FALSE (card->isUp());
        EXPECT_FALSE (card->isVisible());
        EXPECT_EQ (settings.writeCount(), writes);
        EXPECT_TRUE (posted.empty());
        EXPECT_TRUE (requests.empty());
    }
}

TEST_F (HollinWelcomeCardTest, SeenIsReadWhenTheContentComesOnScreenNotWhenTheDelayEnds)
{
    makeCard (contentWith ({ microphone }));
    card->contentAppeared();
    // Set after the appearance, so it is too late to stop the card showing.
    settings.setBool ("hollin.welcome.N-5.v2", true);
    clock.advance (600);

    EXPECT_TRUE (card->isUp());
}

TEST_F (HollinWelcomeCardTest, KeysAskForTheMicrophoneOnceThenStoreTheFlagAndOpenTheDoor)
{
    const struct
    {
        const char* what;
        std::vector<HollinAsk> asks;
        bool manual;
        bool granted;
        size_t requests;
        std::vector<std::string> posted;
    } cases[] {
        { "START, microphone", { microphone }, false, true, 1, { "hollin.welcome.doorOpened N-5" } },
        { "START, microphone refused", { microphone }, false, false, 1, { "hollin.welcome.doorOpened N-5" } },
        { "manual, microphone", { microphone }, true, true, 1, { "hollin.welcome.doorOpened N-5", "hollin.welcome.openManual N-5" } },
        { "START, two microphone asks", { microphone, network, microphone }, false, true, 1, { "hollin.welcome.doorOpened N-5" } },
        { "START, no microphone ask", { network }, false, true, 0, { "hollin.welcome.doorOpened N-5" } },
        { "manual, no asks", {}, true, true, 0, { "hollin.welcome.doorOpened N-5", "hollin.welcome.openManual N-5" } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        settings.remove ("hollin.welcome.N-5.v2");
        posted.clear();
        requests.clear();
        makeCard (contentWith (c.asks));
        showCard();

        press (c.manual ? card->getManualKey() : card->getStartKey());
        EXPECT_FALSE (card->isUp());
        EXPECT_NE (host.getComponentAt (10, 10), card.get());
        EXPECT_EQ (requests.size(), c.requests);

        if (c.requests > 0)
        {
            // Nothing is stored or posted until the answer.
            EXPECT_FALSE (flag());
            EXPECT_TRUE (posted.empty());
            answerMicrophone (c.granted);
        }

        EXPECT_TRUE (flag());
        EXPECT_EQ (posted, c.posted);
    }
}

TEST_F (HollinWelcomeCardTest, TheFlagIsStoredBeforeTheDoorOpensSoAWaiterFindsItOpen)
{
    makeCard (contentWith ({}));
    bool openWhenPosted = false;
    // The observer checks doorIsOpen while the post is being delivered, so true proves the flag
    // was stored first.
    centre.addObserver (HollinWelcome::doorOpened, [&] (auto&) { openWhenPosted = HollinWelcome::doorIsOpen ("N", "5", { settings, centre, false }); });

    int started = 0;
    HollinWelcome::afterDoor ("N", "5", [&] { ++started; }, { settings, centre, false });
    showCard();
    press (card->getStartKey());

    EXPECT_TRUE (openWhenPosted);
    EXPECT_EQ (started, 1);
}

TEST_F (HollinWelcomeCardTest, ADelayThatEndsAfterTheCardIsGoneDoesNothing)
{
    makeCard (contentWith ({ microphone }));
    card->contentAppeared();
    // Destroying the card before its delay ends must leave the pending delay inert, so nothing
    // reattaches to the host.
    card.reset();

    clock.advance (600);

    EXPECT_EQ (host.getNumChildComponents(), 0);
}

TEST_F (HollinWelcomeCardTest, AnAnswerThatComesAfterTheCardIsGoneCompletesNothing)
{
    makeCard (contentWith ({ microphone }));
    showCard();
    press (card->getStartKey());
    card.reset();

    // The answer arrives after the card is gone and must neither store the flag nor post.
    answerMicrophone (true);

    EXPECT_FALSE (flag());
    EXPECT_TRUE (posted.empty());
}

TEST_F (HollinWelcomeCardTest, WhileUpItsBackdropTakesEveryClickAndWhileDownNone)
{
    juce::TextButton below ("below");
    host.addAndMakeVisible (below);
    below.setBounds (0, 0, 200, 200);
    // A point on the backdrop, outside the panel (asserted below), that the button covers whenever
    // the card is down.
    const juce::Point<int> backdrop { 100, 100 };

    makeCard (contentWith ({ microphone }));
    EXPECT_EQ (host.getComponentAt (backdrop), &below);

    showCard();
    ASSERT_FALSE (card->getPanelBounds().contains (backdrop));
    EXPECT_EQ (host.getComponentAt (backdrop), card.get());

    press (card->getStartKey());
    EXPECT_EQ (host.getComponentAt (backdrop), &below);
}

TEST_F (HollinWelcomeCardTest, StaysAboveOverlaysAddedOrRaisedWhileItIsUp)
{
    juce::Component laterOverlay;
    makeCard (contentWith ({ microphone }));
    showCard();

    laterOverlay.setAlwaysOnTop (true);
    host.addAndMakeVisible (laterOverlay);
    laterOverlay.setBounds (host.getLocalBounds());
    // The overlay is added and raised after the card is up; the card must still be the last child
    // and take the hit.
    laterOverlay.toFront (false);

    EXPECT_EQ (host.getIndexOfChildComponent (card.get()), host.getNumChildComponents() - 1);
    EXPECT_EQ (host.getComponentAt (10, 10), card.get());
}

TEST_F (HollinWelcomeCardTest, FollowsItsHostsSize)
{
    makeCard (contentWith ({ microphone }));
    // Resizing the host alone must resize the card to fill it.
    host.setSize (1200, 800);

    EXPECT_EQ (card->getBounds(), host.getLocalBounds());
}

} // namespace n5
