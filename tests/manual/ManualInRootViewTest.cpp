// The field manual as the root view presents it: opened from the wordmark and by the welcome's
// notification, driven with synthetic events, closed by Escape, fresh at each opening.
#include "app/RootView.h"
#include "chrome/HollinWelcome.h"
#include "manual/FieldManualView.h"
#include "tests/manual/ManualTesting.h"
#include "tests/manual/QuietAudio.h"
#include "tests/support/FakeLater.h"

namespace n5
{

using namespace manualtest;

// A root view over quiet audio with in-memory settings, its own notification centre and a fake
// clock, so the manual's opening can be driven and timed without a window.
class ManualInRootViewTest : public ::testing::Test
{
protected:
    ManualInRootViewTest()
        : audio (quietAudio())
    {
        // The application's own manual, with a notification centre and a clock of the test's.
        RootView::Services services { settings, centre, false, later.later(), {}, RootView::Services::ofProcess (settings).manual };
        // The audio exists from the initialiser list on, before the view that takes it is built.
        view = std::make_unique<RootView> (*audio, std::move (services));
        view->setSize (919, 642);
    }

    ~ManualInRootViewTest() override
    {
        // Destroying the view first lets the messages it posted be delivered while settings,
        // centre and clock are still alive.
        view = nullptr;
        testkit::deliverPendingMessages();
    }

    HollinManualPages& pages()
    {
        // The manual is added as the view's last child, over the faceplate.
        auto* p = dynamic_cast<HollinManualPages*> (view->getChildren().getLast());
        EXPECT_NE (p, nullptr) << "the manual is the view's top child";
        return *p;
    }

    void openFromTheWordmark()
    {
        view->getHeader().getWordmarkButton().triggerClick();
        // The click takes effect through the message queue, so messages are delivered before
        // checking.
        testkit::deliverPendingMessages();
        // An ASSERT here ends only this helper; the calling test goes on.
        ASSERT_TRUE (view->isShowingManual());
    }

    MemoryKeyValueStore settings;
    NotificationCenter centre;
    testkit::FakeLater later;
    std::unique_ptr<AudioManager> audio;
    std::unique_ptr<RootView> view;
};

TEST_F (ManualInRootViewTest, TheProcessServicesCarryTheFieldManual)
{
    EXPECT_TRUE (RootView::Services::ofProcess (settings).manual != nullptr);
}

TEST_F (ManualInRootViewTest, TheWordmarkOpensTheBookOverTheWholeView)
{
    openFromTheWordmark();
    auto& p = pages();
    EXPECT_EQ (p.getBounds(), view->getLocalBounds());
    EXPECT_EQ (p.getQuery(), "");
    EXPECT_EQ (top (p), 0);
    EXPECT_EQ (p.getColumn().getRows().front()->getComponentID(), "manual-top");
    // Opening records in the settings that the manual has been found.
    EXPECT_TRUE (settings.getBool (HollinManualMark::foundKey, false)) << "the manual has been found";
    EXPECT_FALSE (p.isSearching()) << "the search field does not take the keyboard on opening";
}

TEST_F (ManualInRootViewTest, ALinkFollowedDuringASearchEndsWithTheEntryAtTheTop)
{
    openFromTheWordmark();
    auto& p = pages();
    type (p, "what N-5 hears");
    // "signal" matches through a link's shown words and "input" through its title.
    ASSERT_EQ (cardIds (p), (std::vector<juce::String> { "signal", "input" })) << "a link's words and a title";

    clickLink (*cards (p)[0], "hollinmanual://input");

    EXPECT_EQ (p.getQuery(), "");
    EXPECT_EQ (p.getSearchField().getEditor().getText(), "");
    // 22 cards is the application's whole book from the process services.
    EXPECT_EQ (cards (p).size(), 22u) << "the whole book is back";
    ASSERT_TRUE (scrollSettles (p));
    // The furthest the column can scroll: content height less visible height, so an entry near the
    // end stops short of the top.
    const auto maxTop = p.getColumn().getViewedComponent()->getHeight() - p.getColumn().getViewHeight();
    EXPECT_EQ (top (p), juce::jmin (rowTop (p, "input"), maxTop)) << "the entry at the top, as far as the book allows";
    EXPECT_GT (top (p), 0);
}

TEST_F (ManualInRootViewTest, EscapeClosesAndTheNextOpeningStartsFresh)
{
    openFromTheWordmark();
    type (pages(), "capo");
    // Scrolled down so that a top of 0 after reopening shows a reset, not a leftover.
    pages().getColumn().setViewPosition (0, 80);

    // True means the pages consumed Escape.
    EXPECT_TRUE (pages().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (view->isShowingManual());

    openFromTheWordmark();
    EXPECT_EQ (pages().getQuery(), "");
    EXPECT_EQ (pages().getSearchField().getEditor().getText(), "");
    EXPECT_EQ (top (pages()), 0);
    EXPECT_EQ (cards (pages()).size(), 22u);

    testkit::click (pages().getCloseKey(), { 20.0f, 20.0f });
    EXPECT_FALSE (view->isShowingManual()) << "the close key closes too";
}

TEST_F (ManualInRootViewTest, TheOpenManualNotificationOpensItAFewTenthsLater)
{
    centre.post (HollinWelcome::openManual, std::string ("N-5"));
    // Opening waits 300 ms on the fake clock: nothing at 299, the manual at 300.
    later.advance (299);
    EXPECT_FALSE (view->isShowingManual());
    later.advance (1);
    EXPECT_TRUE (view->isShowingManual());

    // A second notification while it shows changes nothing.
    centre.post (HollinWelcome::openManual, std::nullopt);
    // A full further 300 ms passes so any delayed second opening would have happened.
    later.advance (300);
    EXPECT_TRUE (view->isShowingManual());
    // Two children, faceplate and manual, show no second manual was added.
    EXPECT_EQ (view->getNumChildComponents(), 2) << "one faceplate, one manual";
}

} // namespace n5
