// What another account, or an update that was killed, can do to the next update.
#include "update/Install.h"
#include "update/SafeFolders.h"
#include "update/Swap.h"

#include "tests/update/Installing.h"
#include "tests/update/UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <set>
#include <sstream>
#include <thread>

namespace n5::HollinUpdate
{
namespace
{
// Another account that opens everything it can under `top` and takes an exclusive flock on it,
// round after round, holding every one it got, until `stop` appears. It counts the rounds it has
// done in `rounds` and gives, a line each, the rounds in which it opened the staged copy's name
// ("staged ROUND") and each other name the update makes that it opened ("made PATH").
class Neighbour
{
public:
    Neighbour (const fs::path& top, const fs::path& notes) : stop (notes / "stop"), rounds (notes / "rounds")
    {
        fs::create_directories (notes);
        testkit::giveTo (notes, testkit::anotherUser);
        child = std::make_unique<testkit::Child> (testkit::anotherUser, [this, top] { return holdEverything (top); });
    }

    /** Waits until it has been round everything `count` more times; gives the last round done
        then, or nothing. */
    std::optional<int> waitForRounds (int count) const
    {
        const auto from = roundsDone();
        return testkit::waitUntil ([&] { return roundsDone() >= from + count; }) ? std::optional (roundsDone()) : std::nullopt;
    }

    std::string report()
    {
        testkit::writeFile (stop, "");
        return child->result (std::chrono::seconds (60)).value_or ("the neighbour never stopped");
    }

private:
    int roundsDone() const
    {
        std::error_code error;
        return fs::exists (rounds, error) ? std::atoi (testkit::readFile (rounds).c_str()) : 0;
    }

    // What the update makes beside the folder, in TMPDIR and in the user's cache folder.
    static bool isMadeByTheUpdate (const fs::path& path)
    {
        const auto name = path.filename().string();
        return name.starts_with (".N-5.") || name.starts_with ("hollin-update-") || path.extension() == ".lock" || (name == "N-5" && path.parent_path().filename() == ".cache");
    }

    std::string holdEverything (const fs::path& top)
    {
        for (int round = 1; ! fs::exists (stop); ++round)
        {
            const update::Descriptor start (::open (top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            visit (start.get(), top, round);
            testkit::writeFile (rounds.string() + ".next", std::to_string (round));
            fs::rename (rounds.string() + ".next", rounds);
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }

        std::string lines;

        for (const auto& line : seen)
            lines += line + "\n";

        return lines;
    }

    void visit (int folder, const fs::path& path, int round)
    {
        struct stat info
        {
        };

        if (folder < 0 || ::fstat (folder, &info) != 0)
            return;

        const std::pair key { info.st_dev, info.st_ino };

        if (! held.contains (key) && ::flock (folder, LOCK_EX | LOCK_NB) == 0)
        {
            ::dup (folder); // kept open, so held, until this process ends
            held.insert (key);
        }

        if (path.filename() == ".N-5.update")
            seen.insert ("staged " + std::to_string (round));
        else if (isMadeByTheUpdate (path))
            seen.insert ("made " + path.string());

        if (! S_ISDIR (info.st_mode))
            return;

        for (const auto& name : update::namesIn (folder))
        {
            const update::Descriptor entry (::openat (folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));

            if (entry.isOpen())
                visit (entry.get(), path / name, round);
        }
    }

    // The neighbour's own, in its process.
    std::set<std::pair<dev_t, ino_t>> held;
    std::set<std::string> seen;
    fs::path stop, rounds;
    std::unique_ptr<testkit::Child> child;
};
} // namespace

TEST_F (Installing, NoOtherAccountCanHoldAnUpdateBackOrOpenTheStagedCopy)
{
    if (! testkit::canSwitchUsers())
        GTEST_SKIP() << "needs a second account to play the neighbour: run as root";

    const std::string dmgs[] = { publishLocally ("13"), publishLocally ("14") };
    openToOtherUsers();
    const auto home = root / "home";
    fs::create_directories (home / "tmp");

    const struct
    {
        const char* why;
        int mode;
    } cases[] = {
        { "an install folder anyone may read", 0755 },
        { "an install folder its user closed", 0700 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        update::removeEntry (installation.folder);
        installation = testkit::makeInstallation (installation.folder, testkit::testIdentifier, "12", key.publicBase64());
        fs::permissions (installation.folder, static_cast<fs::perms> (c.mode));
        testkit::giveTo (root / "Apps", testkit::aUser);
        testkit::giveTo (home, testkit::aUser);

        Neighbour neighbour (root, root / "neighbour");
        ASSERT_TRUE (neighbour.waitForRounds (1)) << "the neighbour never got round";

        // Two updates in a row; after each, the folder's mode, and a round of the neighbour's
        // while the staged copy waited.
        testkit::Child user (testkit::aUser, [&] {
            ::setenv ("HOME", home.c_str(), 1);
            ::unsetenv ("XDG_CACHE_HOME");
            ::setenv ("TMPDIR", (home / "tmp").c_str(), 1);
            std::ostringstream log;

            for (const auto& dmg : dmgs)
            {
                auto staged = update::stage (release (dmg), installation, localFeed(), {});

                if (std::holds_alternative<std::string> (staged))
                    return log.str() + std::get<std::string> (staged);

                // The second of two rounds lies wholly within the time the staged copy waits.
                const auto round = neighbour.waitForRounds (2);

                if (! round)
                    return log.str() + "the neighbour stopped";

                const bool swapped = update::swapFolders (update::SwapPlan::of (installation));
                struct stat now
                {
                };
                ::stat (installation.folder.c_str(), &now);
                log << (swapped ? "swapped " : "not-swapped ") << std::oct << (now.st_mode & 07777) << std::dec << " " << *round << "\n";
            }

            return log.str();
        });
        const auto log = user.result (std::chrono::seconds (120));
        const auto seen = neighbour.report();

        ASSERT_TRUE (log) << "the updates never ended";
        const auto mode = (std::ostringstream() << std::oct << c.mode).str();
        std::istringstream lines (*log);
        std::string outcome, swappedMode;
        int round = 0;

        for (int update = 0; update < 2; ++update)
        {
            ASSERT_TRUE (lines >> outcome >> swappedMode >> round) << *log;
            EXPECT_EQ (outcome, "swapped") << *log;
            EXPECT_EQ (swappedMode, mode) << "the folder's own mode was not kept";
            EXPECT_EQ (seen.find ("staged " + std::to_string (round) + "\n"), std::string::npos) << "the neighbour opened the staged copy:\n"
                                                                                                 << seen;
        }

        EXPECT_EQ (seen.find ("made "), std::string::npos) << "the neighbour opened what the update made:\n"
                                                           << seen;
        EXPECT_EQ (readBundle (installation.folder)->build, "14");
        EXPECT_EQ (testkit::namesIn (root / "Apps"), std::vector<std::string> { "N-5" });
        EXPECT_TRUE (fs::is_empty (home / "tmp"));
        fs::permissions (installation.folder, static_cast<fs::perms> (0755));
        update::removeEntry (root / "neighbour");
    }
}

TEST_F (Installing, AKilledUpdatesWorkInTheTemporaryFolderGoesWithTheNextUpdate)
{
    // An archive that comes down in many pieces: its download is seen under way.
    const auto dmg = publish ("good.tar.xz", build ("13") + testkit::Member ("N-5/noise", testkit::Member::Kind::file, noise (256 << 10)));
    const Source source { server->url ("/updates.json"), {} };

    // A download that stops once under way, until `goOn` holds, saying so through `underWay`.
    const auto stopsUnderWay = [] (const std::function<void()>& underWay, const std::function<bool()>& goOn) {
        return InstallCallbacks { {}, [=] (double fraction) {
                                     if (fraction <= 0)
                                         return;

                                     underWay();

                                     while (! goOn())
                                         std::this_thread::sleep_for (std::chrono::milliseconds (10));
                                 },
                                  {} };
    };

    // An update killed while it brings the archive down.
    {
        const auto downloading = root / "downloading";
        testkit::Child killed ([] { return true; }, [&] {
            update::stage (release (dmg), installation, source, stopsUnderWay ([&] { testkit::writeFile (downloading, ""); }, [] { return false; }));
            return std::string ("it was never stopped"); });
        ASSERT_TRUE (testkit::waitUntil ([&] { return fs::exists (downloading); })) << "the download never got under way";
        killed.kill();
    }

    ASSERT_EQ (testkit::namesIn (tmp).size(), 1u) << "the killed update left no work folder";

    // Meanwhile another copy's update, of another folder, is at work in the same folder: its work
    // stays until it is done.
    const auto other = testkit::makeInstallation (root / "Other" / "N-5", testkit::testIdentifier, "12", key.publicBase64());
    std::atomic<bool> otherUnderWay { false }, nextDone { false };
    std::variant<std::string, update::Staged> otherStaged;
    std::jthread otherUpdate ([&] {
        otherStaged = update::stage (release (dmg), other, source, stopsUnderWay ([&] { otherUnderWay = true; }, [&] { return nextDone.load(); }));
    });
    const bool overlapped = testkit::waitUntil ([&] { return otherUnderWay.load(); });

    const auto next = update::stage (release (dmg), installation, source, {});
    nextDone = true;
    otherUpdate.join();

    EXPECT_TRUE (overlapped) << "the other update's download never got under way";
    EXPECT_EQ (outcome (next), "staged");
    EXPECT_EQ (outcome (otherStaged), "staged");
    EXPECT_TRUE (fs::is_empty (tmp)) << testing::PrintToString (testkit::namesIn (tmp));
}

} // namespace n5::HollinUpdate
