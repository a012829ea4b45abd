/*
 * Tests that the update feed decodes only when every entry in it is well formed, and that the feed
 * address the user sets is used only when it is one the updater may fetch. Otherwise the built-in
 * address is used. The last test pins which URLs count as this machine: loopback addresses written
 * as numbers are; names and anything that must be resolved are not.
 */
#include "update/Address.h"
#include "update/Release.h"

#include <gtest/gtest.h>

namespace n5::HollinUpdate
{

TEST (Feed, DecodesEveryProductsRelease)
{
    // An unknown key ("extra") is skipped, and a null "notes" or "changes" decodes to an empty
    // optional rather than failing.
    const auto feed = decodeFeed (R"({
        "n-5": { "version": "1.1", "build": "13", "dmg": "https://hollin.audio/N-5-1.1-13.tar.xz",
                 "notes": "Faster.", "changes": ["One", "Two"], "extra": 4 },
        "n-6": { "version": "2", "build": "1", "dmg": "file:///srv/x.tar.xz", "notes": null, "changes": null }
    })");

    // The feed is keyed by product, so both entries must come through.
    ASSERT_TRUE (feed);
    ASSERT_EQ (feed->size(), 2u);
    // Release fields in order: version, build, archive URL, notes, changes.
    EXPECT_EQ (feed->at ("n-5"), (Release { "1.1", "13", "https://hollin.audio/N-5-1.1-13.tar.xz", "Faster.", std::vector<std::string> { "One", "Two" } }));
    EXPECT_EQ (feed->at ("n-6"), (Release { "2", "1", "file:///srv/x.tar.xz", std::nullopt, std::nullopt }));
}

TEST (Feed, OneFaultAnywhereMakesTheWholeFeedUnreadable)
{
    const std::string good = R"("n-5": { "version": "1.1", "build": "13", "dmg": "https://h.example/a.tar.xz" })";
    // Each string breaks one rule: a top level that is not an object, a cut-off document, an entry
    // that is not an object, a missing or non-string build or version, an archive that is not an
    // absolute URL, or notes or changes of the wrong type.
    const char* faults[] = {
        "",
        "[]",
        "\"n-5\"",
        "null",
        "{",
        R"({ "n-5": 3 })",
        R"({ "n-6": { "version": "1", "dmg": "https://h.example/b" } })",             // no build
        R"({ "n-6": { "version": "1", "build": 2, "dmg": "https://h.example/b" } })", // build a number
        R"({ "n-6": { "version": null, "build": "2", "dmg": "https://h.example/b" } })",
        R"({ "n-6": { "version": "1", "build": "2", "dmg": "not a url" } })",
        R"({ "n-6": { "version": "1", "build": "2", "dmg": "/relative/path" } })",
        R"({ "n-6": { "version": "1", "build": "2", "dmg": 7 } })",
        R"({ "n-6": { "version": "1", "build": "2", "dmg": "https://h.example/b", "notes": 1 } })",
        R"({ "n-6": { "version": "1", "build": "2", "dmg": "https://h.example/b", "changes": "one" } })",
        R"({ "n-6": { "version": "1", "build": "2", "dmg": "https://h.example/b", "changes": ["a", 2] } })",
        R"({ "n-6": { "version": "1", "build": "2", "dmg": "https://h.example/b", "changes": [null] } })",
    };

    for (const std::string fault : faults)
    {
        SCOPED_TRACE (fault);
        // Faults that open an object get the good "n-5" entry spliced in first. For example, `{
        // "n-5": 3 }` becomes `{ "n-5": {…good…}, "n-5": 3 }`, so a bad entry is refused even when
        // a valid one sits beside it.
        std::string document = fault;

        // Beside a well-formed release of the product that is asked for.
        if (fault.starts_with ("{ \""))
            document = "{ " + good + ", " + fault.substr (2);

        EXPECT_FALSE (decodeFeed (document));
    }

    // The good entry alone decodes, which shows that only the fault in each case above was
    // refused.
    EXPECT_TRUE (decodeFeed ("{ " + good + " }"));
    // Text after the closing brace also fails the whole feed.
    EXPECT_FALSE (decodeFeed ("{ " + good + " } trailing"));
    // A version holding a lone 0xff byte, which is never valid UTF-8, is refused.
    EXPECT_FALSE (decodeFeed ("{ \"n-5\": { \"version\": \"\xff\", \"build\": \"1\", \"dmg\": \"https://h.example/b\" } }"));
}

// A set address is taken for https to any host, for plain http only to a numeric loopback address,
// and for file URLs only with an empty host. Every other setting, including an empty one, falls
// back to the built-in feed.
TEST (FeedAddress, TheSettingCountsOnlyAsAnAddressWeMayUse)
{
    const auto builtIn = builtInFeed();
    EXPECT_TRUE (builtIn.starts_with ("https://"));
    EXPECT_TRUE (builtIn.ends_with ("/updates.json"));

    const struct
    {
        const char* setting;
        bool taken;
    } cases[] = {
        { "https://example.org/feed.json", true },
        { "http://127.0.0.1:8123/updates.json", true },
        { "http://localhost/updates.json", false }, // a name, not a number: resolving it may lead off this machine
        { "http://[::1]:9/u.json", true },
        { "file:///home/me/updates.json", true },
        { "", false },
        { "not a url", false },
        { "http://example.org/updates.json", false }, // plain http off this machine
        { "http://127.0.0.1.example.org/u.json", false },
        { "ftp://example.org/u.json", false },
        { "file://otherhost/u.json", false },
        { "https://exa mple.org/u.json", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.setting);
        // A refused setting yields the built-in address itself, not an empty string.
        EXPECT_EQ (feed (c.setting), c.taken ? std::string (c.setting) : builtIn);
    }
}

TEST (FeedAddress, OnlyANumericLoopbackAddressIsThisMachine)
{
    const struct
    {
        const char* url;
        bool loopback;
    } cases[] = {
        { "http://127.0.0.1/u.json", true },
        { "http://127.0.0.1:8123/u.json", true },
        { "http://127.255.255.254/u.json", true },
        { "http://[::1]:9/u.json", true },
        { "http://127.999999999999/u.json", false }, // not a number: asked of the resolver
        { "http://127.0.0.1./u.json", false },
        { "http://127.0.0.1.2.3.4/u.json", false },
        { "http://127.0.0.1.example.org/u.json", false },
        { "http://localhost/u.json", false },
        { "http://localhost./u.json", false },
        { "http://128.0.0.1/u.json", false },
        { "http://126.255.255.255/u.json", false },
        { "http://[::2]/u.json", false },
        { "http://[::ffff:10.0.0.1]/u.json", false },
        { "http://example.org/u.json", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.url);
        const auto address = update::Address::parse (c.url);
        // Every URL here must parse. The test is about the loopback rule, not about parsing.
        ASSERT_TRUE (address);
        EXPECT_EQ (address->isLoopback(), c.loopback);
        // For these http URLs, being allowed on the network means exactly being loopback.
        EXPECT_EQ (address->isNetworkAllowed(), c.loopback);
    }
}

} // namespace n5::HollinUpdate
