/*
 * Tests how an installation is found, read and judged. installationOf follows links from a program
 * path to the folder above bin/ that holds bundle.json. readBundle parses that file and refuses it
 * outright only when it lacks a string "identifier" or is not a JSON object; optional fields of
 * the wrong type become empty. available weighs an installation against a predicate on environment
 * variable names.
 */
#include "update/Installation.h"

#include "tests/update/UpdateTestSupport.h"

#include <gtest/gtest.h>

namespace n5::HollinUpdate
{
namespace
{
namespace fs = std::filesystem;
// Update key given to the made installation, and the key the "good" availability case starts from.
const std::string key = "PUAXw+hDiVqStwqnTRt+vJyYLM8uxJaMwM1V8Sr0Zgw=";
} // namespace

TEST (Installation, IsTheFolderAboveBinThatHoldsABundle)
{
    testkit::TempFolder temp;
    const auto made = testkit::makeInstallation (temp.path() / "N-5", testkit::testIdentifier, "12", key);

    // The folder is compared after canonical, since installationOf reports the real folder rather
    // than the path it was given.
    EXPECT_EQ (made.folder, fs::canonical (temp.path() / "N-5"));
    EXPECT_EQ (made.executable, made.folder / "bin" / "n5-test-app");
    EXPECT_EQ (made.bundle.identifier, testkit::testIdentifier);
    EXPECT_EQ (version (made), "1.12");
    EXPECT_EQ (build (made), "12");

    // Started through a link, the real folder counts.
    fs::create_symlink (made.executable, temp.path() / "n5");
    // ASSERT stops the test here, so the next line never dereferences an empty result.
    ASSERT_TRUE (installationOf (temp.path() / "n5"));
    EXPECT_EQ (installationOf (temp.path() / "n5")->folder, made.folder);

    // Not under bin/, or no bundle.json above it.
    testkit::writeFile (temp.path() / "loose" / "n5", "");
    EXPECT_FALSE (installationOf (temp.path() / "loose" / "n5"));
    testkit::writeFile (temp.path() / "Other" / "bin" / "n5", "");
    EXPECT_FALSE (installationOf (temp.path() / "Other" / "bin" / "n5"));
    // A path that does not exist at all also yields no installation, rather than an error.
    EXPECT_FALSE (installationOf (temp.path() / "missing" / "bin" / "n5"));

    // A test program runs from no install folder.
    EXPECT_FALSE (running());
    // With no installation, version and build fall back to "?" and "0".
    EXPECT_EQ (version (running()), "?");
    EXPECT_EQ (build (running()), "0");
}

TEST (Installation, ReadsTheBundleStrictly)
{
    testkit::TempFolder temp;
    // Each case pairs the raw file text with the bundle readBundle must return, or nullopt where
    // it must refuse.
    const struct
    {
        const char* json;
        std::optional<Bundle> bundle;
    } cases[] = {
        { R"({ "identifier": "a", "shortVersion": "1.0", "build": "7", "updateKey": "k" })", Bundle { "a", "1.0", "7", "k" } },
        { R"({ "identifier": "a", "shortVersion": 1, "build": null })", Bundle { "a", std::nullopt, std::nullopt, std::nullopt } },
        { R"({ "shortVersion": "1.0", "build": "7" })", std::nullopt },
        { R"({ "identifier": 5 })", std::nullopt },
        { R"([ "identifier" ])", std::nullopt },
        { "", std::nullopt },
        { "{", std::nullopt },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.json);
        // Every case overwrites the same bundle.json, so only the text of this case is read.
        testkit::writeFile (temp.path() / "bundle.json", c.json);
        const auto bundle = readBundle (temp.path());
        // ASSERT first: the field checks below dereference c.bundle only when both sides hold a
        // value.
        ASSERT_EQ (bundle.has_value(), c.bundle.has_value());

        if (bundle)
        {
            EXPECT_EQ (bundle->identifier, c.bundle->identifier);
            EXPECT_EQ (bundle->shortVersion, c.bundle->shortVersion);
            EXPECT_EQ (bundle->build, c.bundle->build);
            EXPECT_EQ (bundle->updateKey, c.bundle->updateKey);
        }
    }

    // A folder with no bundle.json gives no bundle.
    EXPECT_FALSE (readBundle (temp.path() / "none"));
}

TEST (Installation, IsAvailableOnlyOutsideUsrUnsandboxedAndWithAKey)
{
    // These paths are never created; each case below changes one field of good, through the two
    // lambdas.
    const Installation good { "/home/me/Apps/N-5", "/home/me/Apps/N-5/bin/N-5", { testkit::testIdentifier, "1.0", "12", key } };
    auto withFolder = [&] (fs::path folder) { auto i = good; i.folder = std::move (folder); return i; };
    auto withKey = [&] (std::optional<std::string> k) { auto i = good; i.bundle.updateKey = std::move (k); return i; };
    // The predicate says whether the named environment variable is set; this one reports none.
    const auto noVariables = [] (const char*) { return false; };

    const struct
    {
        const char* why;
        std::optional<Installation> installation;
        bool available;
    } cases[] = {
        { "good", good, true },
        { "no folder", std::nullopt, false },
        { "under /usr", withFolder ("/usr/lib/n-5"), false },
        { "/usr itself", withFolder ("/usr"), false },
        { "a folder named usr elsewhere", withFolder ("/usrlocal/N-5"), true },
        { "no key", withKey (std::nullopt), false },
        { "empty key", withKey (""), false },
        { "short key", withKey ("Zm9v"), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (available (c.installation, noVariables), c.available);
    }

    // Each of these variables alone is enough to make an otherwise good installation unavailable.
    for (const auto* sandbox : { "APP_SANDBOX_CONTAINER_ID", "FLATPAK_ID", "SNAP", "APPIMAGE" })
    {
        SCOPED_TRACE (sandbox);
        EXPECT_FALSE (available (good, [&] (const char* name) { return std::string (name) == sandbox; }));
    }
}

} // namespace n5::HollinUpdate
