#include "update/Check.h"
#include "update/Texts.h"

#include "tests/update/UpdateTestSupport.h"

#include <gtest/gtest.h>

namespace n5::HollinUpdate
{
namespace
{
const std::string release13 = R"({ "version": "1.1", "build": "13", "dmg": "https://hollin.audio/N-5-1.1-13.tar.xz" })";
// The feed entry has only version, build and dmg, so the two remaining release fields are expected
// empty.
const Release expected13 { "1.1", "13", "https://hollin.audio/N-5-1.1-13.tar.xz", std::nullopt, std::nullopt };

// One plain server and one TLS server over the same feeds, for the whole suite.
class Check : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Feed files go into a temporary folder before either server starts, since both serve that
        // folder.
        feeds = std::make_unique<testkit::TempFolder>();
        const auto& root = feeds->path();
        testkit::writeFile (root / "ready.json", R"({ "n-5": )" + release13 + " }");
        testkit::writeFile (root / "current.json", R"({ "n-5": { "version": "1.0", "build": "12", "dmg": "https://hollin.audio/a" } })");
        // The same entry under N-5 is not found when checking for n-5.
        testkit::writeFile (root / "upper.json", R"({ "N-5": )" + release13 + " }");
        // The n-5 entry is fine but n-6 has no build, and the whole list is then read as
        // unreadable.
        testkit::writeFile (root / "other-broken.json", R"({ "n-5": )" + release13 + R"(, "n-6": { "version": "1", "dmg": "https://h.example/b" } })");
        testkit::writeFile (root / "wrong-types.json", R"({ "n-5": { "version": 1.1, "build": 13, "dmg": "https://h.example/b" } })");
        testkit::writeFile (root / "array.json", "[]");
        testkit::writeFile (root / "empty.json", "");
        // More than 1 MiB of padding around a good entry; it too reads as unreadable.
        testkit::writeFile (root / "huge.json", R"({ "n-5": )" + release13 + R"(, "pad": ")" + std::string (1 << 20, 'x') + "\" }");
        plain = std::make_unique<testkit::LoopbackServer> (root);
        tls = std::make_unique<testkit::LoopbackServer> (root, true);
    }

    static void TearDownTestSuite()
    {
        // Servers stop before the folder they serve is deleted.
        tls.reset();
        plain.reset();
        feeds.reset();
    }

    static Outcome checkAt (const std::string& feedUrl, const std::string& caFile = {})
    {
        // Every fetched check asks as product n-5 currently at build 12.
        return check ("n-5", "12", { feedUrl, caFile });
    }

    static inline std::unique_ptr<testkit::TempFolder> feeds;
    static inline std::unique_ptr<testkit::LoopbackServer> plain;
    static inline std::unique_ptr<testkit::LoopbackServer> tls;
};
} // namespace

TEST_F (Check, AnswersFromTheFeedOverLoopbackHttp)
{
    const auto noLine = Outcome::failed (text::noLine);
    const auto unreadable = Outcome::failed (text::couldNotReadList);
    const auto noAnswer = Outcome::failed (text::siteDidNotAnswer);

    const struct
    {
        std::string feed;
        Outcome outcome;
    } cases[] = {
        { plain->url ("/ready.json"), Outcome::ready (expected13) },
        { plain->url ("/current.json"), Outcome::current() },
        { plain->url ("/upper.json"), Outcome::failed ("THE SITE LISTS NO N-5") },
        { plain->url ("/other-broken.json"), unreadable },
        { plain->url ("/wrong-types.json"), unreadable },
        { plain->url ("/array.json"), unreadable },
        { plain->url ("/empty.json"), unreadable },
        { plain->url ("/huge.json"), unreadable },
        { plain->url ("/status/304"), noAnswer },
        { plain->url ("/status/404"), noAnswer },
        { plain->url ("/status/500"), noAnswer },
        { plain->url ("/status/204"), noAnswer },
        { plain->url ("/missing.json"), noAnswer },
        { "http://127.0.0.1:" + std::to_string (testkit::closedPort()) + "/updates.json", noLine },
        { plain->url ("/nocache/ready.json"), Outcome::ready (expected13) }, // sends Cache-Control: no-cache
        { plain->url ("/nolength/ready.json"), Outcome::ready (expected13) },
        { plain->url ("/redirect?to=" + plain->url ("/ready.json")), Outcome::ready (expected13) },
        { plain->url ("/redirect?to=file://" + (feeds->path() / "ready.json").string()), noLine },
        { plain->url ("/redirect?to=http://192.0.2.1/ready.json"), noLine },                                        // plain http off this machine
        { plain->url ("/redirect?to=http://localhost:" + std::to_string (plain->port()) + "/ready.json"), noLine }, // a name, though it answers
        { tls->url ("/ready.json"), noLine },                                                                       // a certificate nobody trusts
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.feed);
        EXPECT_EQ (checkAt (c.feed), c.outcome);
    }
}

TEST_F (Check, TrustsOnlyWhatItIsToldToOverTls)
{
    // Given the server's certificate as CA file, the same TLS feed that failed without it now
    // answers.
    EXPECT_EQ (checkAt (tls->url ("/ready.json"), tls->certificate()), Outcome::ready (expected13));
    EXPECT_EQ (checkAt (tls->url ("/status/404"), tls->certificate()), Outcome::failed (text::siteDidNotAnswer));
    EXPECT_EQ (checkAt (tls->url ("/redirect?to=" + tls->url ("/ready.json")), tls->certificate()), Outcome::ready (expected13));

    // Never down from https to plain http, even to this machine.
    EXPECT_EQ (checkAt (tls->url ("/redirect?to=" + plain->url ("/ready.json")), tls->certificate()), Outcome::failed (text::noLine));

    // The certificate names 127.0.0.1, not localhost: the host name is checked too.
    EXPECT_EQ (checkAt ("https://localhost:" + std::to_string (tls->port()) + "/ready.json", tls->certificate()), Outcome::failed (text::noLine));
}

TEST_F (Check, StopsAtOnceWhenTheApplicationQuits)
{
    // A server that never answers would hold the check for its whole 20 s otherwise.
    const std::atomic<bool> quitting { true };
    // The quit flag is already set, so check gives up with noLine instead of waiting on /stall.
    EXPECT_EQ (check ("n-5", "12", { plain->url ("/stall"), {}, &quitting }), Outcome::failed (text::noLine));
}

TEST_F (Check, ReadsAFileFeedAsItIs)
{
    const auto file = "file://" + (feeds->path() / "ready.json").string();
    EXPECT_EQ (checkAt (file), Outcome::ready (expected13));
    // Build 13 equals the feed's, so it is current; asking as N-5 still finds the n-5 entry.
    EXPECT_EQ (check ("N-5", "13", { file, {} }), Outcome::current());
    // A build of 0 against the feed's 12 reads as ready.
    EXPECT_EQ (check ("n-5", "0", { "file://" + (feeds->path() / "current.json").string(), {} }).kind(), Outcome::Kind::ready);
    // A missing file gives noLine, unlike a missing page over HTTP, which gives siteDidNotAnswer.
    EXPECT_EQ (checkAt ("file://" + (feeds->path() / "none.json").string()), Outcome::failed (text::noLine));
    EXPECT_EQ (checkAt ("file://" + (feeds->path() / "array.json").string()), Outcome::failed (text::couldNotReadList));
}

} // namespace n5::HollinUpdate
