#pragma once

#include "update/Install.h"
#include "update/Swap.h"

#include "tests/update/UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace n5::HollinUpdate
{

namespace fs = std::filesystem;

// An installed build 12 signed for by `key`, a site to bring releases down from, and a
// temporary directory of its own for the work folder.
struct Installing : testing::Test
{
    testkit::TempFolder temp;
    fs::path root = fs::canonical (temp.path());
    fs::path site = root / "site";
    fs::path tmp = root / "tmp";
    testkit::SigningKey key;
    Installation installation = testkit::makeInstallation (root / "Apps" / "N-5", testkit::testIdentifier, "12", key.publicBase64());
    std::vector<std::string> installed = testkit::snapshot (root / "Apps");
    std::unique_ptr<testkit::LoopbackServer> server;
    std::vector<std::string> said;
    std::vector<double> progress;
    int left = 0;

    Installing()
    {
        fs::create_directories (site);
        fs::create_directories (tmp);
        server = std::make_unique<testkit::LoopbackServer> (site);
        ::setenv ("TMPDIR", tmp.c_str(), 1);
    }

    ~Installing() override { ::unsetenv ("TMPDIR"); }

    InstallCallbacks callbacks()
    {
        return { [this] (Step, const std::string& s) { said.push_back (s); },
                 [this] (double f) { progress.push_back (f); },
                 [this] { ++left; } };
    }

    Release release (const std::string& dmg) const { return { "1.13", "13", dmg, std::nullopt, std::nullopt }; }

    // A feed and archives as local files, and folders that another user, running the install
    // in a child, may reach.
    Source localFeed() const { return { "file://" + (site / "updates.json").string(), {} }; }

    std::string publishLocally (const std::string& b)
    {
        publish (b + ".tar.xz", build (b));
        return "file://" + (site / (b + ".tar.xz")).string();
    }

    void openToOtherUsers() const
    {
        fs::permissions (root, static_cast<fs::perms> (0755));
        fs::permissions (tmp, static_cast<fs::perms> (01777));
    }

    static std::string outcome (const std::variant<std::string, update::Staged>& staged)
    {
        return std::holds_alternative<std::string> (staged) ? std::get<std::string> (staged) : "staged";
    }

    // Stages the archive and swaps it in as the helper would; what came of it.
    std::string updateTo (const std::string& dmg) const
    {
        const auto staged = update::stage (release (dmg), installation, localFeed(), {});

        if (std::holds_alternative<std::string> (staged))
            return outcome (staged);

        return update::swapFolders (update::SwapPlan::of (installation)) ? "swapped;" : "not swapped;";
    }

    // A signed archive on the site; its URL.
    std::string publish (const std::string& name, const std::vector<testkit::Member>& members, testkit::Packing packing = testkit::Packing::tarXz)
    {
        testkit::writeArchive (site / name, members, packing);
        key.sign (site / name);
        return server->url ("/" + name);
    }

    std::vector<testkit::Member> build (const std::string& b, const std::string& identifier = testkit::testIdentifier) const
    {
        return testkit::installMembers ("N-5", identifier, b, key.publicBase64());
    }

    // Bytes that do not compress: an archive that holds them comes down in many pieces.
    static std::string noise (std::size_t size)
    {
        std::mt19937 generator (13);
        std::string bytes (size, '\0');
        std::generate (bytes.begin(), bytes.end(), [&] { return static_cast<char> (generator()); });
        return bytes;
    }

    // Nothing made is left, and the installation is as it was.
    void expectNothingChanged() const
    {
        EXPECT_TRUE (fs::is_empty (tmp)) << "a work folder was left";
        EXPECT_EQ (testkit::snapshot (root / "Apps"), installed);
    }
};

inline std::vector<testkit::Member> operator+ (std::vector<testkit::Member> members, const testkit::Member& more)
{
    members.push_back (more);
    return members;
}

} // namespace n5::HollinUpdate
