/*
 * Tests HollinUpdater's card state machine by scripting what the feed answers through `answer` and
 * reading back the card, the `asked` log of name-plus-feed requests, and the stored settings.
 * Background jobs and the messages that carry their results are driven by hand, with runJobs(),
 * deliver() and settle(), so a test can hold an answer in flight and change the card before it
 * lands. The quiet check runs at most once per updater and is silenced by a put-off build, while a
 * menu check only replaces no card or a current card. Install reports steps and progress through
 * callbacks, and the feed setting is read at each check, with a warning for values it rejects.
 */
#include "tests/chrome/UpdaterFixture.h"
#include "update/Address.h"

namespace n5
{

namespace
{
using Card = HollinUpdater::Card;
using HollinUpdate::Outcome;
using HollinUpdate::Release;

// The second field is the build that putOffKey stores ("12" and "13" in the put-off test), and
// only release13 carries notes.
const Release release12 { "1.2", "12", "https://hollin.audio/N-5-1.2-12.tar.xz", std::nullopt, std::nullopt };
const Release release13 { "1.3", "13", "https://hollin.audio/N-5-1.3-13.tar.xz", "Notes.", std::nullopt };

using HollinUpdaterTest = UpdaterFixture;
} // namespace

TEST_F (HollinUpdaterTest, TheQuietCheckRunsOncePerProcessAndShowsOnlyANewRelease)
{
    answer = Outcome::ready (release12);
    updater->checkQuietly ("n-5");
    updater->checkQuietly ("n-5");
    settle();

    // A request is logged as the name, a space and the feed; with no feed setting, the feed is the
    // built-in one.
    EXPECT_EQ (asked, (std::vector<std::string> { "n-5 https://hollin.audio/updates.json" }));
    EXPECT_EQ (card(), Card::ready (release12));

    // Closing the card does not reset the once-per-process rule, so the third quiet check asks
    // nothing and leaves no card.
    updater->close();
    updater->checkQuietly ("n-5");
    settle();
    EXPECT_EQ (asked.size(), 1u);
    EXPECT_FALSE (card());
}

TEST_F (HollinUpdaterTest, TheQuietCheckKeepsFailuresAndCurrentToItself)
{
    for (const auto& outcome : { Outcome::current(), Outcome::failed (HollinUpdate::text::noLine) })
    {
        // A fresh updater each round keeps the once-per-process rule from swallowing the second
        // outcome.
        makeUpdater (true);
        answer = outcome;
        updater->checkQuietly ("n-5");
        settle();
        // Neither a current result nor a failure is shown by a quiet check.
        EXPECT_FALSE (card());
    }
}

TEST_F (HollinUpdaterTest, AQuietCheckWhileACardIsUpWaitsForTheNextAppearance)
{
    answer = Outcome::current();
    updater->check ("n-5");
    // The quiet check made while the looking card is up does not use up the single quiet run,
    // which is why the quiet check after close() still asks and shows the release.
    updater->checkQuietly ("n-5"); // looking is up: not counted
    settle();
    EXPECT_EQ (card(), Card::current());
    EXPECT_EQ (asked.size(), 1u);

    updater->close();
    answer = Outcome::ready (release12);
    updater->checkQuietly ("n-5");
    settle();
    EXPECT_EQ (card(), Card::ready (release12));
}

TEST_F (HollinUpdaterTest, TheQuietResultNeverReplacesACardThatWentUpMeanwhile)
{
    answer = Outcome::ready (release12);
    updater->checkQuietly ("n-5");
    // The quiet check's job has run and its result is queued but not yet delivered, so the menu
    // check below puts up its looking card first.
    runJobs(); // its answer is on its way
    answer = Outcome::failed (HollinUpdate::text::siteDidNotAnswer);
    updater->check ("n-5");
    // The stale quiet result arrives now and must leave the looking card alone; only the menu
    // check's own failure, delivered by settle(), replaces it.
    deliver();
    EXPECT_EQ (card(), Card::looking());
    settle();
    EXPECT_EQ (card(), Card::failed (std::string (HollinUpdate::text::siteDidNotAnswer)));
}

TEST_F (HollinUpdaterTest, APutOffBuildSilencesOnlyTheQuietCheck)
{
    // "12" matches release12's build, so the quiet check shows nothing for it, but the menu check
    // below still shows it.
    settings.setString (HollinUpdater::putOffKey, "12");
    answer = Outcome::ready (release12);
    updater->checkQuietly ("n-5");
    settle();
    EXPECT_FALSE (card());

    updater->check ("n-5");
    settle();
    EXPECT_EQ (card(), Card::ready (release12));

    // Another build is offered again; LATER stores the one on the card.
    makeUpdater (true);
    answer = Outcome::ready (release13);
    updater->checkQuietly ("n-5");
    settle();
    ASSERT_EQ (card(), Card::ready (release13));
    // putOff on the ready card clears it and stores that card's build, replacing the earlier "12"
    // with "13".
    updater->putOff (release13);
    EXPECT_FALSE (card());
    EXPECT_EQ (settings.getString (HollinUpdater::putOffKey, ""), "13");
}

// Each case first builds a card the way a user would, then makes a menu check answered as current.
// Only "no card" and "current" run it; every other card stays as it was, and the feed is not
// asked.
TEST_F (HollinUpdaterTest, TheMenuCheckRunsOnlyOverNoCardOrTheCurrentCard)
{
    const struct
    {
        const char* what;
        std::optional<Card> before;
        bool runs;
    } cases[] = {
        { "no card", std::nullopt, true },
        { "current", Card::current(), true },
        { "looking", Card::looking(), false },
        { "ready", Card::ready (release12), false },
        { "working", Card::working ("BRINGING DOWN 1.2\u2026"), false },
        { "failed", Card::failed ("NO LINE TO THE SITE"), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        makeUpdater (true);
        // Cleared here and again before the check under test, so `asked` counts only that final
        // check.
        asked.clear();

        // Bring the card about the way a user would.
        if (c.before.has_value())
        {
            switch (c.before->kind())
            {
                case Card::Kind::looking:
                    updater->check ("n-5");
                    // Dropping the queued feed job keeps the looking card up, since no answer ever
                    // comes.
                    jobs.clear(); // the feed has not answered
                    break;
                case Card::Kind::ready:
                    answer = Outcome::ready (release12);
                    updater->check ("n-5");
                    settle();
                    break;
                case Card::Kind::working:
                    answer = Outcome::ready (release12);
                    updater->check ("n-5");
                    settle();
                    updater->install (release12);
                    // Dropping the install job keeps the working card up mid-install.
                    jobs.clear(); // still bringing it down
                    break;
                case Card::Kind::failed:
                    answer = Outcome::failed ("NO LINE TO THE SITE");
                    updater->check ("n-5");
                    settle();
                    break;
                case Card::Kind::current:
                    answer = Outcome::current();
                    updater->check ("n-5");
                    settle();
                    break;
            }
        }

        // Guards the setup: the loop checks behaviour only once the intended card is really up.
        ASSERT_EQ (card(), c.before);
        asked.clear();
        answer = Outcome::current();
        updater->check ("n-5");
        settle();
        EXPECT_EQ (asked.size(), c.runs ? 1u : 0u);
        // For example, the "ready" case expects no request and the card still ready for release12.
        EXPECT_EQ (card(), c.runs ? std::optional (Card::current()) : c.before);
    }
}

TEST_F (HollinUpdaterTest, AnUnavailableUpdaterNeverAsksAndShowsNothing)
{
    // An updater made with false is unavailable: neither kind of check asks the feed or puts up a
    // card.
    makeUpdater (false);
    answer = Outcome::ready (release12);
    updater->checkQuietly ("n-5");
    updater->check ("n-5");
    settle();
    EXPECT_TRUE (asked.empty());
    EXPECT_FALSE (card());
}

TEST_F (HollinUpdaterTest, InstallShowsEachStepAndProgressOnlyWhileTheBarIsUp)
{
    answer = Outcome::ready (release12);
    updater->check ("n-5");
    settle();

    std::vector<std::pair<std::optional<Card>, std::optional<double>>> seen;
    const auto look = [&] { seen.emplace_back (card(), updater->getFraction()); };

    // The callbacks are delivered only as messages, so each deliver() applies what was queued
    // before it. Trace: a 0.5 progress under bringingDown shows; a 0.75 queued just before the
    // checking step is wiped by that step's text; a 1.0 sent during checking is dropped. The
    // returned text becomes the failed card.
    installing = [&] (const HollinUpdate::InstallCallbacks& callbacks) {
        callbacks.say (HollinUpdate::Step::bringingDown, "BRINGING DOWN 1.2\u2026");
        callbacks.progress (0.5);
        deliver();
        look();
        callbacks.progress (0.75); // queued before the next step's text
        callbacks.say (HollinUpdate::Step::checking, "CHECKING IT\u2026");
        deliver();
        look();
        callbacks.progress (1.0); // after it: dropped
        deliver();
        look();
        return std::string (HollinUpdate::text::imageWouldNotOpen);
    };

    updater->install (release12);
    // Before any job runs, install already shows the working card with the first step's words and
    // an empty bar at 0.0.
    EXPECT_EQ (card(), Card::working ("BRINGING DOWN 1.2\u2026"));
    EXPECT_EQ (updater->getFraction(), 0.0);

    // A second press finds no ready card: one install.
    updater->install (release12);
    settle();

    EXPECT_EQ (installed.size(), 1u);
    ASSERT_EQ (seen.size(), 3u);
    EXPECT_EQ (seen[0], std::pair (std::optional (Card::working ("BRINGING DOWN 1.2\u2026")), std::optional (0.5)));
    EXPECT_EQ (seen[1], std::pair (std::optional (Card::working ("CHECKING IT\u2026")), std::optional<double>()));
    EXPECT_EQ (seen[2], seen[1]);
    EXPECT_EQ (card(), Card::failed ("THE DISK IMAGE WOULD NOT OPEN"));
    // Once the card has failed there is no bar at all.
    EXPECT_FALSE (updater->getFraction());
}

TEST_F (HollinUpdaterTest, TheStepNotItsWordsKeepsTheBar)
{
    answer = Outcome::ready (release12);
    updater->check ("n-5");
    settle();

    std::vector<std::optional<double>> bars;

    installing = [&] (const HollinUpdate::InstallCallbacks& callbacks) {
        // However the words read, the step decides.
        callbacks.say (HollinUpdate::Step::bringingDown, "FETCHING 1.2\u2026");
        callbacks.progress (0.25);
        deliver();
        bars.push_back (updater->getFraction());
        callbacks.say (HollinUpdate::Step::checking, "BRINGING IT TOGETHER\u2026");
        deliver();
        bars.push_back (updater->getFraction());
        callbacks.say (HollinUpdate::Step::reopening, "BRINGING BACK 1.2\u2026");
        deliver();
        bars.push_back (updater->getFraction());
        return std::string (HollinUpdate::text::couldNotStartSwap);
    };

    updater->install (release12);
    settle();

    EXPECT_EQ (bars, (std::vector<std::optional<double>> { 0.25, std::nullopt, std::nullopt }));
}

TEST_F (HollinUpdaterTest, InstallActsOnlyOnTheReadyCardOfThatRelease)
{
    // With no card, install does nothing.
    updater->install (release12);
    EXPECT_FALSE (card());

    answer = Outcome::ready (release13);
    updater->check ("n-5");
    settle();
    // Neither call matches the ready card's release, so both are ignored: no job is queued and no
    // put-off build is written.
    updater->install (release12);
    updater->putOff (release12);
    EXPECT_EQ (card(), Card::ready (release13));
    EXPECT_TRUE (jobs.empty());
    EXPECT_FALSE (settings.contains (HollinUpdater::putOffKey));
}

TEST_F (HollinUpdaterTest, ANewFeedSettingIsReadForEachCheckAndTheInstallUsesTheOneThatOffered)
{
    settings.setString (HollinUpdater::feedKey, "http://127.0.0.1:9/feed.json");
    answer = Outcome::ready (release12);
    updater->check ("n-5");
    settle();
    // Changing the setting after the offer does not move the install: it uses the feed that
    // offered the release.
    settings.setString (HollinUpdater::feedKey, "not a url");

    updater->install (release12);
    settle();

    EXPECT_EQ (asked, (std::vector<std::string> { "n-5 http://127.0.0.1:9/feed.json" }));
    EXPECT_EQ (installFeed, "http://127.0.0.1:9/feed.json");
}

TEST_F (HollinUpdaterTest, AFeedSettingTheUpdaterCannotUseIsToldOfAndTheBuiltInFeedAsked)
{
    const std::string local = "file:///srv/site/updates.json";
    // Cases run from no setting through values the updater rejects. A non-text value, plain http
    // to another host, and a value without its kind each fall back to the built-in feed with
    // exactly one warning, while a file feed is used as written. The loopback http feed in the
    // test above is accepted.
    const struct
    {
        const char* name;
        std::optional<MemoryKeyValueStore::Value> stored;
        std::string feed;
        bool warned;
    } cases[] = {
        { "no setting", std::nullopt, HollinUpdate::builtInFeed(), false },
        { "a text value", std::string (local), local, false },
        { "a line without its kind", 1, HollinUpdate::builtInFeed(), true },
        { "plain http elsewhere", std::string ("http://192.0.2.1/updates.json"), HollinUpdate::builtInFeed(), true },
        { "no address", std::string ("hollin.audio/updates.json"), HollinUpdate::builtInFeed(), true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Removing first means each case sees only its own stored value, or none at all.
        settings.remove (HollinUpdater::feedKey);
        if (c.stored)
            settings.setRaw (HollinUpdater::feedKey, *c.stored);

        std::vector<std::string> warnings;
        makeUpdater (true, [&] (const std::string& line) { warnings.push_back (line); });
        asked.clear();
        updater->check ("n-5");
        settle();

        EXPECT_EQ (asked, (std::vector<std::string> { "n-5 " + c.feed }));
        ASSERT_EQ (warnings.size(), c.warned ? 1u : 0u);
        if (c.warned)
        {
            // The warning must name the setting and show a string value starting with https.
            EXPECT_NE (warnings[0].find ("hollin.updateFeed"), std::string::npos) << warnings[0];
            EXPECT_NE (warnings[0].find ("val=\"string:https://"), std::string::npos) << warnings[0];
        }
    }
}

TEST_F (HollinUpdaterTest, NothingComesBackToAnUpdaterThatIsGone)
{
    // Counts every change notice, so the test can tell whether anything reached the listener after
    // the updater was destroyed.
    struct Counting final : HollinUpdater::Listener
    {
        int calls = 0;
        void updaterChanged (HollinUpdater&) override { ++calls; }
    } listener;

    updater->addListener (&listener);
    answer = Outcome::ready (release12);
    updater->check ("n-5");
    runJobs();
    // Without a pending answer the checks below would pass without testing anything.
    ASSERT_FALSE (messages.empty()) << "the answer is on its way back";
    const auto callsBefore = listener.calls;

    updater.reset();
    // Delivering after destruction must drop the queued answer without calling back into the
    // listener.
    deliver(); // must not touch it
    EXPECT_TRUE (messages.empty());
    EXPECT_EQ (listener.calls, callsBefore);
}

} // namespace n5
