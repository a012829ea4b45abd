/*
 * Tests HollinUpdateCard on top of UpdaterFixture, which supplies the updater, the settings, the
 * scripted answer and install, and the settle and deliver helpers. The static headline, detail,
 * percentage and fillWidth functions are compared against fixed strings and widths. A card
 * attached to a 919 × 642 host is then driven through the updater's checks, its keys, dimmer
 * clicks and rendered pixels. Last come the update menu commands, which run first against a
 * working updater and then against one made with makeUpdater(false), for which the menu offers
 * nothing.
 */
#include "chrome/HollinUpdateCard.h"
#include "services/Text.h"
#include "tests/chrome/UpdaterFixture.h"
#include "tests/support/ComponentTesting.h"

namespace n5
{

namespace
{
using Card = HollinUpdater::Card;
using HollinUpdate::Outcome;
using HollinUpdate::Release;

// The card is given this colour, and the rendered fill is compared against it pixel by pixel.
const juce::Colour accent { 209, 164, 77 };

// Every release is version 1.2, build 12; only the notes and the change list differ. Build 12 is
// what LATER stores later on.
Release withChanges (std::optional<std::string> notes, std::optional<std::vector<std::string>> changes)
{
    return { "1.2", "12", "https://hollin.audio/a.tar.xz", std::move (notes), std::move (changes) };
}

/** A window's content with the update card over it. */
class HollinUpdateCardTest : public UpdaterFixture
{
protected:
    juce::Component host;
    std::unique_ptr<HollinUpdateCard> view;

    void makeCard()
    {
        host.setSize (919, 642);
        // The host is sized before the card attaches, so the panel is laid out against the full
        // 919 × 642 area.
        view = std::make_unique<HollinUpdateCard> (*updater, "N-5", accent);
        view->attachTo (host);
    }

    // The fixture's answer becomes a ready outcome, and settling lets the check finish so the card
    // shows it.
    void offer (const Release& release)
    {
        answer = Outcome::ready (release);
        updater->check ("n-5");
        settle();
    }

    juce::Button* key (const juce::String& title)
    {
        for (auto* k : view->getKeys())
            if (k->getButtonText() == title)
                return k;

        return nullptr;
    }
};
} // namespace

// The detail puts the notes in upper case, then a blank line, then the changes, cut to the first
// eight and each led by a middle dot, then a blank line and the "you have" line. Empty notes still
// leave the blank-line separator. An empty change list adds nothing. Upper-casing is full: ß
// becomes SS and the fi ligature becomes FI.
TEST_F (HollinUpdateCardTest, ReadyDetailHoldsTheNotesEightChangesAndWhatYouHave)
{
    const auto youHave = juce::String ("YOU HAVE 1.1 (11). THE APP WILL CLOSE, BE REPLACED, AND REOPEN. YOUR SONGS AND SOUNDS ARE NOT TOUCHED.");
    std::vector<std::string> ten;
    for (int i = 1; i <= 10; ++i)
        ten.push_back ("change " + std::to_string (i));

    juce::StringArray eight;
    for (int i = 1; i <= 8; ++i)
        eight.add (fromUtf8 ("\u00b7 CHANGE ") + juce::String (i));

    const struct
    {
        const char* what;
        Release release;
        juce::String detail;
    } cases[] = {
        { "notes and ten changes", withChanges ("Faster start.", ten), "FASTER START.\n\n" + eight.joinIntoString ("\n") + "\n\n" + youHave },
        { "neither", withChanges (std::nullopt, std::nullopt), youHave },
        { "empty notes", withChanges ("", std::nullopt), "\n\n" + youHave },
        { "no changes in the list", withChanges (std::nullopt, std::vector<std::string>()), youHave },
        { "full upper case", withChanges ("Straße für Öl", std::vector<std::string> { "ﬁx" }), fromUtf8 ("STRASSE FÜR ÖL\n\n\u00b7 FIX\n\n") + youHave },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Version "1.1" and build "11" fill in the "YOU HAVE 1.1 (11)" line.
        EXPECT_EQ (HollinUpdateCard::detail (Card::ready (c.release), "1.1", "11"), c.detail);
    }
}

TEST_F (HollinUpdateCardTest, HeadlinesAndOtherDetails)
{
    const struct
    {
        Card card;
        juce::String headline;
        std::optional<juce::String> detail;
    } cases[] = {
        { Card::ready (withChanges (std::nullopt, std::nullopt)), "1.2 IS READY", std::nullopt },
        { Card::working ("CHECKING IT\u2026"), fromUtf8 ("CHECKING IT\u2026"), juce::String ("LEAVE THE APP OPEN.") },
        { Card::failed ("NO LINE TO THE SITE"), "NO LINE TO THE SITE", juce::String ("NOTHING WAS CHANGED. THE DOWNLOADS PAGE AT HOLLIN.AUDIO HAS THE SAME FILE.") },
        { Card::looking(), fromUtf8 ("ASKING THE SITE\u2026"), std::nullopt },
        { Card::current(), "UP TO DATE", juce::String ("THIS IS 2.0 (7), THE NEWEST ON THE SITE.") },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.headline);
        EXPECT_EQ (HollinUpdateCard::headline (c.card), c.headline);

        // The ready detail depends on the release and is covered by the previous test.
        if (c.card.kind() != Card::Kind::ready)
        {
            EXPECT_EQ (HollinUpdateCard::detail (c.card, "2.0", "7"), c.detail);
        }
    }

    // Without a version or build in the install folder.
    EXPECT_EQ (HollinUpdateCard::detail (Card::current(), "?", "0"), juce::String ("THIS IS ? (0), THE NEWEST ON THE SITE."));
}

// Halves round away from zero: 0.005 gives 1 and 0.125 (12.5) gives 13, while 0.994 (99.4) gives
// 99. The fill is the fraction of the 384-point text width, but never less than 6: 0.125 gives 48,
// 0.005 would give 1.92 and so becomes 6, and 0.994 gives 381.696.
TEST_F (HollinUpdateCardTest, PercentageRoundsHalvesAwayFromZeroAndTheFillHasAFloor)
{
    const struct
    {
        double fraction;
        const char* text;
        float fill;
    } cases[] = {
        { 0.0, "0 PERCENT", 6.0f },
        { 0.005, "1 PERCENT", 6.0f },
        { 0.125, "13 PERCENT", 48.0f },
        { 0.5, "50 PERCENT", 192.0f },
        { 0.994, "99 PERCENT", 381.696f },
        { 1.0, "100 PERCENT", 384.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fraction);
        EXPECT_EQ (HollinUpdateCard::percentage (c.fraction), c.text);
        EXPECT_FLOAT_EQ (HollinUpdateCard::fillWidth (c.fraction, (float) HollinUpdateCard::textWidth), c.fill);
    }
}

TEST_F (HollinUpdateCardTest, TheBarShowsTheDownloadsProgressOnTheCard)
{
    makeCard();
    offer (withChanges (std::nullopt, std::nullopt));

    // This runs in place of the install, so the card can be inspected midway after a step, some
    // progress and a delivery. The string it returns becomes the failed card checked at the end.
    installing = [this] (const HollinUpdate::InstallCallbacks& callbacks) {
        callbacks.say (HollinUpdate::Step::bringingDown, "BRINGING DOWN 1.2\u2026");
        callbacks.progress (0.125);
        deliver();

        EXPECT_EQ (view->getPercentageText(), "13 PERCENT");
        EXPECT_EQ (view->getTrackBounds().getWidth(), 384.0f);
        EXPECT_EQ (view->getFillBounds().getWidth(), 48.0f);
        EXPECT_EQ (view->getFillBounds().getHeight(), 6.0f);
        EXPECT_EQ (view->getDetailText(), "LEAVE THE APP OPEN.");
        EXPECT_TRUE (view->getKeys().isEmpty());

        // The fill is the accent, 48 points from the track's left edge.
        const auto image = testkit::render (*view);
        // The fill bounds are relative to the panel, so the panel's position is added to reach
        // image coordinates.
        const auto fill = view->getFillBounds().translated ((float) view->getPanelBounds().getX(), (float) view->getPanelBounds().getY());
        const auto y = (int) fill.getCentreY();
        // 24 points in, half of the 48-point fill, lands inside the fill; 2 points past its right
        // edge lands on the track.
        EXPECT_EQ (image.getPixelAt ((int) fill.getX() + 24, y), accent);
        EXPECT_NE (image.getPixelAt ((int) fill.getRight() + 2, y), accent);

        callbacks.say (HollinUpdate::Step::checking, "CHECKING IT\u2026");
        deliver();
        // Moving to the checking step clears the percentage text.
        EXPECT_EQ (view->getPercentageText(), "");
        return std::string (HollinUpdate::text::notSealed);
    };

    key ("UPDATE AND REOPEN")->triggerClick();
    // The click's message is delivered first, then settling lets the scripted install run to its
    // end.
    testkit::deliverPendingMessages();
    settle();
    EXPECT_EQ (installed.size(), 1u);
    EXPECT_EQ (updater->getCard(), Card::failed (std::string (HollinUpdate::text::notSealed)));
}

TEST_F (HollinUpdateCardTest, KeysAndTheDimmerAnswerEachCard)
{
    makeCard();
    EXPECT_FALSE (view->isVisible());

    offer (withChanges ("Notes.", std::nullopt));
    ASSERT_TRUE (view->isVisible());
    EXPECT_EQ (view->getPanelBounds().getWidth(), 420);
    // The panel is 420 points wide and centred in the host, so its left edge is near x = 249.
    EXPECT_EQ (view->getPanelBounds().getCentre(), host.getLocalBounds().getCentre());
    ASSERT_EQ (view->getKeys().size(), 2);
    EXPECT_EQ (view->getKeys()[0]->getButtonText(), "LATER");
    EXPECT_EQ (view->getKeys()[1]->getButtonText(), "UPDATE AND REOPEN");
    EXPECT_EQ (view->getKeys()[1]->getRight(), view->getPanelBounds().getWidth() - HollinUpdateCard::panelInset);
    EXPECT_EQ (view->getKeys()[1]->getHeight(), HollinUpdateCard::keyHeight);

    // A click on the dimmer closes a ready card and puts nothing off.
    testkit::click (*view, { 20, 20 });
    EXPECT_FALSE (updater->getCard());
    EXPECT_FALSE (view->isVisible());
    // The dimmer closes the card without putting the update off; only LATER stores the build,
    // "12", under putOffKey.
    EXPECT_FALSE (settings.contains (HollinUpdater::putOffKey));

    offer (withChanges ("Notes.", std::nullopt));
    key ("LATER")->triggerClick();
    testkit::deliverPendingMessages();
    EXPECT_FALSE (updater->getCard());
    EXPECT_EQ (settings.getString (HollinUpdater::putOffKey, ""), "12");

    // Looking ignores the dimmer; current closes with CLOSE.
    answer = Outcome::current();
    updater->check ("n-5");
    testkit::click (*view, { 20, 20 });
    EXPECT_EQ (updater->getCard(), Card::looking());
    EXPECT_TRUE (view->getKeys().isEmpty());
    settle();
    ASSERT_EQ (view->getKeys().size(), 1);
    key ("CLOSE")->triggerClick();
    testkit::deliverPendingMessages();
    EXPECT_FALSE (updater->getCard());
}

// 400 copies of a 30-character line make 12000 characters, far taller than the window. The panel
// stays within outerMargin of the host's top and bottom, and the viewport's content is taller than
// the viewport.
TEST_F (HollinUpdateCardTest, AVeryLongDetailScrollsInsideTheWindow)
{
    makeCard();
    std::string notes;
    for (int i = 0; i < 400; ++i)
        notes += "A long line of release notes. ";

    offer (withChanges (notes, std::nullopt));
    const auto panel = view->getPanelBounds();
    EXPECT_GE (panel.getY(), HollinUpdateCard::outerMargin);
    EXPECT_LE (panel.getBottom(), host.getHeight() - HollinUpdateCard::outerMargin);
    EXPECT_GT (view->getDetailViewport().getViewedComponent()->getHeight(), view->getDetailViewport().getHeight());

    // The keys stay in the panel, below the detail.
    ASSERT_EQ (view->getKeys().size(), 2);
    EXPECT_LE (view->getKeys()[1]->getBottom(), panel.getHeight() - HollinUpdateCard::panelInset);
    // The keys sit below the scrolled detail, not over it.
    EXPECT_GT (view->getKeys()[1]->getY(), view->getDetailViewport().getBottom());
}

TEST_F (HollinUpdateCardTest, TheContentComingOnScreenStartsTheQuietCheckAndTheMenuOffersTheCheck)
{
    makeCard();
    // Once the content appears, exactly one job is queued; after settling, one request for "n-5"
    // has been recorded.
    view->contentAppeared();
    EXPECT_EQ (jobs.size(), 1u);
    settle();
    EXPECT_EQ (asked, (std::vector<std::string> { "n-5 https://hollin.audio/updates.json" }));

    HollinUpdateCommands commands (*updater, "n-5");
    auto menu = commands.menu();
    ASSERT_EQ (menu.getNumItems(), 1);
    juce::PopupMenu::MenuItemIterator item (menu);
    ASSERT_TRUE (item.next());
    EXPECT_EQ (item.getItem().text, fromUtf8 ("Check for Updates\u2026"));
    // Choosing the check item shows the looking card at once.
    commands.choose (HollinUpdateCommands::checkItem);
    EXPECT_EQ (updater->getCard(), Card::looking());

    // The card listens to the updater it was given, which must outlive it, as the process's does.
    view.reset();
    makeUpdater (false);
    HollinUpdateCommands none (*updater, "n-5");
    EXPECT_EQ (none.menu().getNumItems(), 0);
}

} // namespace n5
