/*
 * Drives staging and installing an update through the Installing fixture. Each test publishes an
 * archive, signed with the fixture's key unless a case breaks that, and runs update::stage or
 * install against the fixture's installation. It then checks the returned text, or the staged
 * folder beside the installation named .N-5.update. Staging gives either a refusal string or an
 * update::Staged, and dropping that value ends the attempt so the next one may replace its folder.
 * Failing paths end with expectNothingChanged. Several tests switch users, mount namespaces or
 * TMPDIR to play other accounts, and skip where the machine cannot.
 */
#include "update/Install.h"
#include "update/ReleaseCheck.h"
#include "update/SafeFolders.h"
#include "update/Swap.h"
#include "update/Texts.h"

#include "tests/update/Installing.h"
#include "tests/update/UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>

namespace n5::HollinUpdate
{
using testkit::Member;

TEST_F (Installing, EveryFailureLeavesNothingAndChangesNothing)
{
    const auto good = publish ("good.tar.xz", build ("13"));
    // The same archive bytes with no .sig beside them.
    testkit::writeFile (site / "unsigned.tar.xz", testkit::readFile (site / "good.tar.xz"));
    testkit::writeFile (site / "garbled.tar.xz", testkit::readFile (site / "good.tar.xz"));
    testkit::writeFile (site / "garbled.tar.xz.sig", "not a signature\n");
    testkit::writeFile (site / "resigned.tar.xz", testkit::readFile (site / "good.tar.xz"));
    // A real signature by the right key, but over other bytes.
    testkit::writeFile (site / "resigned.tar.xz.sig", key.signatureFile ("other bytes"));
    testkit::SigningKey stranger;
    testkit::writeFile (site / "stranger.tar.xz", testkit::readFile (site / "good.tar.xz"));
    // Signed, but by a key the installation does not hold.
    stranger.sign (site / "stranger.tar.xz");
    testkit::writeFile (site / "noise.tar.xz", std::string (5000, '\x5a'));
    // Correctly signed noise: it passes the signature checks and must fail only when unpacked.
    key.sign (site / "noise.tar.xz");

    auto noHelper = build ("13");
    // build's last member is the swap helper, so dropping it leaves an app without one.
    noHelper.pop_back();
    // A path outside the installation that the climbing and absolute members aim at; it must never
    // appear.
    const auto escape = (root / "escaped").string();

    const struct
    {
        std::string why;
        std::string dmg;
        std::string_view text;
    } cases[] = {
        { "archive 404", server->url ("/missing.tar.xz"), text::imageNotOnSite },
        { "archive 500", server->url ("/status/500"), text::imageNotOnSite },
        { "cut download", server->url ("/cut/good.tar.xz"), text::downloadDidNotFinish },
        { "nothing listening", "http://127.0.0.1:" + std::to_string (testkit::closedPort()) + "/a.tar.xz", text::downloadDidNotFinish },
        { "plain http elsewhere", "http://192.0.2.1/a.tar.xz", text::downloadDidNotFinish },
        { "a file from a web feed", "file://" + (site / "good.tar.xz").string(), text::downloadDidNotFinish },
        { "no .sig", server->url ("/unsigned.tar.xz"), text::notSealed },
        { "broken .sig", server->url ("/garbled.tar.xz"), text::notSealed },
        { "signature of other bytes", server->url ("/resigned.tar.xz"), text::notSealed },
        { "another key", server->url ("/stranger.tar.xz"), text::notHollins },
        { "not an archive", server->url ("/noise.tar.xz"), text::imageWouldNotOpen },
        { "plain tar", publish ("plain.tar.xz", build ("13"), testkit::Packing::tar), text::imageWouldNotOpen },
        { "gzip", publish ("gz.tar.xz", build ("13"), testkit::Packing::tarGz), text::imageWouldNotOpen },
        { "../ member", publish ("climb.tar.xz", build ("13") + Member ("N-5/../../escaped", Member::Kind::file, "x")), text::imageWouldNotOpen },
        { "absolute member", publish ("absolute.tar.xz", build ("13") + Member (escape, Member::Kind::file, "x")), text::imageWouldNotOpen },
        { "link out", publish ("link.tar.xz", build ("13") + Member ("N-5/out", Member::Kind::symlink, "../../..")), text::imageWouldNotOpen },
        { "other identifier", publish ("other.tar.xz", build ("13", "audio.hollin.n-6")), text::imageHoldsNotThisApp },
        { "two folders", publish ("two.tar.xz", build ("13") + Member ("N-6/", Member::Kind::folder)), text::imageHoldsNotThisApp },
        { "a loose file", publish ("loose.tar.xz", build ("13") + Member ("README", Member::Kind::file, "x")), text::imageHoldsNotThisApp },
        { "no swap helper", publish ("nohelper.tar.xz", noHelper), text::imageHoldsNotThisApp },
        { "same build", publish ("same.tar.xz", build ("12")), text::nothingNewer },
        { "older build", publish ("older.tar.xz", build ("11")), text::nothingNewer },
        { "no build", publish ("nobuild.tar.xz", build ("")), text::nothingNewer },
        { "a repeated member", publish ("repeated.tar.xz", build ("13") + Member ("N-5/bin/n5-swap", Member::Kind::file, "", 0644)), text::imageWouldNotOpen },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // install returns the text shown to the user; every case must map to exactly its own text.
        EXPECT_EQ (install (release (c.dmg), installation, { server->url ("/updates.json"), {} }, callbacks()), c.text);
        expectNothingChanged();
        EXPECT_FALSE (fs::exists (escape));
    }

    // As the helper test below shows, `left` rises only once an install has gone as far as
    // starting the swap helper, and none of these did.
    EXPECT_EQ (left, 0);
}

TEST_F (Installing, StagesAVerifiedCopyBesideTheInstallation)
{
    const auto dmg = publish ("good.tar.xz", build ("13"));
    // The optional fifth callback argument of stage is left out here.
    auto staged = update::stage (release (dmg), installation, { server->url ("/updates.json"), {} }, callbacks());

    ASSERT_TRUE (std::holds_alternative<update::Staged> (staged)) << std::get<std::string> (staged);
    const auto folder = std::get<update::Staged> (staged).folder;
    // The copy is staged beside the installation, in the same folder, not in the temporary folder.
    EXPECT_EQ (folder, root / "Apps" / ".N-5.update");
    EXPECT_EQ (readBundle (folder)->build, "13");
    EXPECT_EQ (fs::status (folder).permissions(), static_cast<fs::perms> (0700)) << "others may open it while it waits";
    // The work folder in TMPDIR is gone once staging ends.
    EXPECT_TRUE (fs::is_empty (tmp));
    EXPECT_EQ (said, (std::vector<std::string> { "BRINGING DOWN 1.13\u2026", "CHECKING IT\u2026" }));

    // Progress climbs to exactly 1 and never past it.
    ASSERT_FALSE (progress.empty());
    // Progress ends at exactly 1.0; being sorted means it never goes back.
    EXPECT_EQ (progress.back(), 1.0);
    EXPECT_TRUE (std::is_sorted (progress.begin(), progress.end()));

    // A leftover staged copy is replaced by the next attempt, once this one has ended (as an
    // install ends that returns): until then it holds the folder.
    staged = std::string();
    // A file planted in the leftover copy shows whether the next attempt reuses it or starts
    // afresh.
    testkit::writeFile (folder / "stale", "x");
    ASSERT_TRUE (std::holds_alternative<update::Staged> (update::stage (release (dmg), installation, { server->url ("/u.json"), {} }, callbacks())));
    EXPECT_FALSE (fs::exists (folder / "stale"));
}

TEST_F (Installing, StagesACopyFromAnotherFileSystem)
{
    // The work folder on another file system: the new copy is made entry by entry.
    ::setenv ("TMPDIR", "/dev/shm", 1);
    // TempFolder is made under the TMPDIR just set, so the work folder goes onto /dev/shm.
    testkit::TempFolder elsewhere;
    ::setenv ("TMPDIR", elsewhere.path().c_str(), 1);
    struct stat work
    {
    }, apps {};

    // Same device numbers mean one file system, where this path is not exercised.
    if (::stat (elsewhere.path().c_str(), &work) != 0 || ::stat (root.c_str(), &apps) != 0 || work.st_dev == apps.st_dev)
        GTEST_SKIP() << "no other file system for the work folder";

    // A read-only folder, a file in it and a relative symlink: each kind of entry the copy must
    // recreate.
    const auto dmg = publish ("good.tar.xz", build ("13") + Member ("N-5/lib", Member::Kind::folder, "", 0555) + Member ("N-5/lib/a", Member::Kind::file, "a") + Member ("N-5/bin/current", Member::Kind::symlink, "n5-test-app"));
    const auto staged = update::stage (release (dmg), installation, { server->url ("/u.json"), {} }, callbacks());

    ASSERT_TRUE (std::holds_alternative<update::Staged> (staged)) << std::get<std::string> (staged);
    const auto folder = root / "Apps" / ".N-5.update";
    EXPECT_EQ (readBundle (folder)->build, "13");
    // The test app's script from build("13"), copied byte for byte with its mode kept.
    EXPECT_EQ (testkit::readFile (folder / "bin/n5-test-app"), "#!/bin/sh\n# build 13\n");
    EXPECT_EQ (fs::status (folder / "bin/n5-test-app").permissions(), static_cast<fs::perms> (0755));
    EXPECT_EQ (fs::status (folder / "lib").permissions(), static_cast<fs::perms> (0755)); // kept removable
    EXPECT_EQ (fs::status (folder).permissions(), static_cast<fs::perms> (0700));
    EXPECT_EQ (testkit::readFile (folder / "lib/a"), "a");
    // The link is copied as its relative target, not resolved.
    EXPECT_EQ (fs::read_symlink (folder / "bin/current"), "n5-test-app");
    // Nothing is left in the work folder on the other file system.
    EXPECT_TRUE (fs::is_empty (elsewhere.path()));
}

TEST_F (Installing, UnpacksTheVeryArchiveThatWasChecked)
{
    const auto dmg = publishLocally ("13");
    const auto unsigned14 = root / "unsigned.tar.xz";
    // An archive of build 14 that was never signed, carrying a marker file.
    testkit::writeArchive (unsigned14, build ("14") + Member ("N-5/planted", Member::Kind::file, "x"));

    const struct
    {
        const char* why;
        std::function<void (const fs::path&)> replace;
    } cases[] = {
        { "another file renamed over it", [&] (const fs::path& archive) {
             // A rename replaces the name only, so a file already open under that name keeps its
             // bytes.
             fs::copy_file (unsigned14, archive.string() + ".other");
             fs::rename (archive.string() + ".other", archive);
         } },
        { "a link to another file", [&] (const fs::path& archive) {
             fs::remove (archive);
             // A symlink now stands where the checked archive was.
             fs::create_symlink (unsigned14, archive);
         } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        bool replaced = false;
        // The callback runs with the path of the archive already checked, giving the case its
        // moment to swap it out.
        const auto staged = update::stage (release (dmg), installation, localFeed(), {}, [&] (const fs::path& archive) {
            c.replace (archive);
            replaced = true;
        });

        // Either the copy checked lands, or nothing does.
        EXPECT_TRUE (replaced);

        if (std::holds_alternative<update::Staged> (staged))
        {
            const auto folder = std::get<update::Staged> (staged).folder;
            EXPECT_EQ (readBundle (folder)->build, "13");
            EXPECT_FALSE (fs::exists (folder / "planted"));
            // Removed so the next case starts with no staged copy.
            update::removeEntry (folder);
        }
        else
        {
            // A refusal may only ever be the signature one.
            EXPECT_EQ (outcome (staged), text::notSealed);
        }

        expectNothingChanged();
    }
}

TEST_F (Installing, MakesItsWorkFolderOnlyWhereNoOneElseCanChangeWhatItHolds)
{
    const auto dmg = publishLocally ("13");
    // Where the work folder goes when TMPDIR is not one the update accepts.
    const auto beside = root / "Apps" / ".N-5.work";
    const auto folders = root / "temporary";

    const struct
    {
        const char* why;
        int mode;
        uid_t owner;
        bool link;
        // Only a folder owned by the user, mode 0700 and named directly rather than through a
        // link, is used as the temporary folder.
        bool inTemporary;
    } cases[] = {
        { "a folder of the user's own", 0700, ::geteuid(), false, true },
        { "one anyone may write to", 0777, ::geteuid(), false, false },
        { "a shared one such as /tmp", 01777, ::geteuid(), false, false },
        { "another user's", 0755, testkit::anotherUser, false, false },
        { "a link to a folder of the user's own", 0700, ::geteuid(), true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);

        // Handing a folder to another user needs root; the case is skipped without it.
        if (c.owner != ::geteuid() && ! testkit::canSwitchUsers())
            continue;

        const auto temporary = folders / c.why;
        fs::create_directories (temporary);
        fs::permissions (temporary, static_cast<fs::perms> (c.mode));
        ::lchown (temporary.c_str(), c.owner, c.owner);
        const auto named = c.link ? folders / "link" : temporary;

        if (c.link)
            fs::create_directory_symlink (temporary, named);

        ::setenv ("TMPDIR", named.c_str(), 1);
        fs::path work;
        // The archive lies directly in the work folder, so its parent names that folder.
        const auto staged = update::stage (release (dmg), installation, localFeed(), {}, [&] (const fs::path& archive) { work = archive.parent_path(); });

        EXPECT_EQ (outcome (staged), "staged");
        // In an accepted TMPDIR the work folder is a hollin-update- entry in it; otherwise it is
        // .N-5.work beside the app.
        EXPECT_EQ (work.parent_path() == named && work.filename().string().starts_with ("hollin-update-"), c.inTemporary) << work;
        EXPECT_EQ (work == beside, ! c.inTemporary) << work;
        EXPECT_TRUE (fs::is_empty (temporary));
        // A work folder made beside the app is removed again.
        EXPECT_FALSE (fs::exists (beside));
        update::removeEntry (root / "Apps" / ".N-5.update");
        // With the staged copy removed, Apps matches what was installed before.
        EXPECT_EQ (testkit::snapshot (root / "Apps"), installed);
        // Only the link case made this; for the other cases there is nothing to remove.
        fs::remove (folders / "link");
    }
}

TEST_F (Installing, TakesALocalArchiveOnlyFromALocalFeed)
{
    publish ("good.tar.xz", build ("13"));
    const auto dmg = "file://" + (site / "good.tar.xz").string();
    // The feed is a file URL too, so a file URL for the archive is accepted.
    auto staged = update::stage (release (dmg), installation, { "file://" + (site / "updates.json").string(), {} }, callbacks());

    EXPECT_TRUE (std::holds_alternative<update::Staged> (staged));
    // A local archive reports no download progress.
    EXPECT_TRUE (progress.empty());
    EXPECT_EQ (said.size(), 2u);
    staged = std::string(); // that attempt has ended: it holds the folder no longer
    // A local archive that is missing reports downloadDidNotFinish.
    EXPECT_EQ (install (release ("file://" + (site / "none.tar.xz").string()), installation, { "file:///feed.json", {} }, callbacks()), text::downloadDidNotFinish);
}

TEST_F (Installing, AHelperThatWillNotStartLeavesTheInstallationAsItWas)
{
    const auto broken = build ("13");
    // All of build("13") but its swap helper, which each check below replaces.
    auto members = std::vector<Member> (broken.begin(), broken.end() - 1);
    const auto check = [&] (const std::string& name, const std::string& helper, int mode, std::string_view text) {
        SCOPED_TRACE (name);
        said.clear();
        const auto dmg = publish (name, members + Member ("N-5/bin/n5-swap", Member::Kind::file, helper, mode));
        EXPECT_EQ (install (release (dmg), installation, { server->url ("/u.json"), {} }, callbacks()), text);
        expectNothingChanged();
    };

    // A helper without the execute bit is refused before the swap starts: no reopening is
    // announced and `left` stays 0.
    check ("unrunnable.tar.xz", "#!/bin/sh\n", 0644, text::couldNotSetUpSwap);
    EXPECT_EQ (left, 0);
    // An executable helper that cannot run gets as far as announcing the reopening, and `left`
    // goes to 1.
    check ("notaprogram.tar.xz", "neither a script nor a program", 0755, text::couldNotStartSwap);
    EXPECT_EQ (said.back(), "REOPENING AS 1.13\u2026");
    EXPECT_EQ (left, 1);
}

TEST_F (Installing, RefusesWhatTheReleaseCheckRefusesWithTheSameText)
{
    // A helper that never starts: an archive that slipped past the check would end the install
    // with COULD NOT START THE SWAP, never this test's process.
    auto members = build ("13");
    members.back() = Member ("N-5/bin/n5-swap", Member::Kind::file, "neither a script nor a program", 0755);
    // publish signs the archive; the lambda returns the file itself, in the site folder.
    const auto signedArchive = [&] (const std::string& name, const std::vector<Member>& holding) {
        publish (name, holding);
        return site / name;
    };
    // Over the size cap: refused before its signature, so it has none.
    const auto big = site / "big.tar.xz";
    // One byte past 512 MiB, which is over the cap.
    testkit::writeHole (big, (std::uint64_t (512) << 20) + 1);

    const struct
    {
        const char* why;
        fs::path archive;
        std::string_view text;
    } cases[] = {
        { "bin a link down into the folder", signedArchive ("linked.tar.xz", testkit::withBinALink (members)), text::couldNotSetUpSwap },
        { "a swap helper it cannot run", signedArchive ("helper.tar.xz", testkit::withMode (members, "N-5/bin/n5-swap", 0644)), text::couldNotSetUpSwap },
        { "a program it cannot run", signedArchive ("program.tar.xz", testkit::withMode (members, "N-5/bin/n5-test-app", 0644)), text::couldNotSetUpSwap },
        { "over 512 MiB", big, text::downloadDidNotFinish },
        { "no build", signedArchive ("nobuild.tar.xz", testkit::withoutBuild (members)), text::nothingNewer },
    };
    // A scratch folder for takeRelease, made and removed around each case.
    const auto scratch = root / "scratch";

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        fs::create_directory (scratch);
        const update::Descriptor file (::open (c.archive.c_str(), O_RDONLY | O_CLOEXEC));
        // The release check is run directly on an open file, without any download.
        const auto taken = update::takeRelease (file.get(), update::ReleaseLayout::of (installation), scratch);
        update::removeEntry (scratch);
        const auto* refusal = std::get_if<update::Refusal> (&taken);

        ASSERT_NE (refusal, nullptr);
        // On failure the reason in `why` is printed beside the text.
        EXPECT_EQ (refusal->text, c.text) << refusal->why;
        // The same archive, fetched through a local feed, must end the install with the very text
        // the check gave.
        EXPECT_EQ (install (release ("file://" + c.archive.string()), installation, localFeed(), callbacks()), refusal->text);
        expectNothingChanged();
    }

    EXPECT_EQ (left, 0);
}

TEST_F (Installing, AnApplicationThatIsQuittingNeverSwaps)
{
    publish ("good.tar.xz", build ("13"));
    const std::atomic<bool> quitting { true };
    // The third field is the quitting flag, already set.
    const Source local { "file://" + (site / "updates.json").string(), {}, &quitting };

    // In a child: a swap would end the process that runs it.
    int ends[2];
    ASSERT_EQ (::pipe (ends), 0);
    // A swap would end whichever process ran it, so install runs in a child.
    const pid_t child = ::fork();

    if (child == 0)
    {
        ::close (ends[0]);
        const auto result = install (release ("file://" + (site / "good.tar.xz").string()), installation, local, {});
        // The child writes its result, then exits 3 only if the whole text was written.
        const auto written = ::write (ends[1], result.data(), result.size());
        ::_exit (written == (ssize_t) result.size() ? 3 : 4);
    }

    ::close (ends[1]);
    std::string result (256, '\0');
    const auto got = ::read (ends[0], result.data(), result.size());
    ::close (ends[0]);
    // A failed read leaves an empty result instead of a negative size.
    result.resize ((std::size_t) std::max<ssize_t> (got, 0));
    int status = -1;
    ASSERT_EQ (::waitpid (child, &status, 0), child);

    // Exit 3 means install came back and its text reached the pipe, so no swap took the child.
    EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 3);
    // A quitting app ends with couldNotStartSwap.
    EXPECT_EQ (result, text::couldNotStartSwap);
    expectNothingChanged();
}

TEST_F (Installing, ADownloadThatTricklesEndsAtItsDeadline)
{
    // Short deadlines for the test; the product's grow with each download's size: the length its
    // server announces, else its size cap.
    const struct
    {
        const char* why;
        const char* head;
        // A base of 1 s, and the bytes per second that each further second buys.
        update::Deadline deadline;
    } cases[] = {
        { "by its size cap", "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n", { std::chrono::seconds (1), std::uint64_t (1) << 40 } },
        { "no length: by its size cap", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", { std::chrono::seconds (1), std::uint64_t (1) << 40 } },
        // By its size cap it would outlast the server; by the 1000 bytes announced it has a second or two.
        { "by the length announced", "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n", { std::chrono::seconds (1), std::uint64_t (1) << 20 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // After the head, one byte every 100 ms, for as long as the client stays.
        testkit::ThreadServer trickling ([&] (const testkit::ThreadServer::Send& send) {
            if (send (c.head))
                while (send ("x"))
                    std::this_thread::sleep_for (std::chrono::milliseconds (100));
        });
        // The fourth field sets the download deadline; the feed still comes from the fixture's
        // server.
        const Source source { server->url ("/u.json"), {}, nullptr, c.deadline };

        EXPECT_EQ (install (release (trickling.url ("/a.tar.xz")), installation, source, callbacks()), text::downloadDidNotFinish);
        // The client hung up before the trickling server's own limit.
        EXPECT_FALSE (trickling.clientOutlastedTheLimit());
        expectNothingChanged();
    }
}

TEST_F (Installing, NoOneElseCanPlantWhereTheNewCopyIsMade)
{
    const auto dmg = publishLocally ("13");
    openToOtherUsers();

    // A shared folder such as /tmp: anyone may add names there, and remove only their own.
    const auto shared = root / "Shared";
    fs::create_directories (shared);
    // Mode 01777 gives the sticky bit: anyone may add names, but may remove only their own.
    fs::permissions (shared, static_cast<fs::perms> (01777));
    const auto mine = testkit::makeInstallation (shared / "N-5", testkit::testIdentifier, "12", key.publicBase64());
    testkit::giveTo (mine.folder, testkit::aUser);

    // Their folder, open to all so that a copy could land in it, and their link where the new
    // copy would be made.
    const auto theirs = shared / "theirs";
    // The other account creates its own folder open to all, and links the name the staged copy
    // would take to it.
    const auto planted = testkit::runAs (testkit::anotherUser, [&] {
        std::error_code error;
        fs::create_directory (theirs, error);
        fs::permissions (theirs, static_cast<fs::perms> (0777), error);
        fs::create_directory_symlink (theirs, shared / ".N-5.update", error);
        return error.message();
    });
    // The plant must be in place before the update runs.
    ASSERT_EQ (planted, std::error_code().message());

    // The user whose app it is stages the update.
    const auto result = testkit::runAs (testkit::aUser, [&] { return outcome (update::stage (release (dmg), mine, localFeed(), {})); });

    // The update refuses, with moveFirst, to stage anywhere that other account could plant.
    EXPECT_EQ (result, text::moveFirst);
    EXPECT_TRUE (fs::is_empty (theirs));
    // The other user's link is left in place, since the sticky folder would not let it be removed.
    EXPECT_TRUE (fs::is_symlink (shared / ".N-5.update"));
    EXPECT_TRUE (fs::is_empty (tmp));
}

TEST_F (Installing, ALinkWhereTheNewCopyGoesIsNeverFollowed)
{
    const auto dmg = publishLocally ("13");
    const auto elsewhere = root / "elsewhere";
    fs::create_directories (elsewhere);
    fs::create_directory_symlink (elsewhere, root / "Apps" / ".N-5.update");

    // A link at the staged copy's name is replaced, not followed.
    EXPECT_EQ (outcome (update::stage (release (dmg), installation, localFeed(), {})), "staged");
    EXPECT_TRUE (fs::is_empty (elsewhere));
    EXPECT_FALSE (fs::is_symlink (root / "Apps" / ".N-5.update"));
    EXPECT_EQ (readBundle (root / "Apps" / ".N-5.update")->build, "13");
}

TEST_F (Installing, AReadOnlyFolderInTheOldCopyLeavesNothingInTheWayOfTheNextUpdate)
{
    const std::string dmgs[] = { publishLocally ("13"), publishLocally ("14") };
    openToOtherUsers();
    testkit::giveTo (root / "Apps", testkit::aUser);

    // Read-only folders stop only other users than root: the user runs the updates.
    const auto swaps = testkit::runAs (testkit::aUser, [&] {
        std::string log;

        for (const auto& dmg : dmgs)
        {
            // The user made bin/ read-only in the copy that runs.
            fs::permissions (installation.folder / "bin", static_cast<fs::perms> (0555));
            // updateTo gives "swapped;" for each update that swapped.
            log += updateTo (dmg);
        }

        return log;
    });

    EXPECT_EQ (swaps, "swapped;swapped;");
    EXPECT_EQ (readBundle (installation.folder)->build, "14");
    // Only N-5 is left in Apps, so the previous copy with its read-only bin/ went away completely.
    EXPECT_EQ (fs::directory_iterator (root / "Apps")->path().filename(), "N-5");
    EXPECT_EQ (std::distance (fs::directory_iterator (root / "Apps"), fs::directory_iterator()), 1);
}

TEST_F (Installing, NoOneElseMayWriteBesideOrInTheAppThroughAnAcl)
{
    const auto dmg = publishLocally ("13");
    // Some uid other than the user's, named only in the ACL.
    const auto neighbour = ::geteuid() + 1;
    using T = testkit::AclEntry::Tag;
    // Owner rwx, the other uid rwx, group r-x, mask rwx so the named entry takes effect, and
    // others r-x.
    const std::vector<testkit::AclEntry> neighbourMayWrite { { T::owner, 7 }, { T::user, 7, neighbour }, { T::owningGroup, 5 }, { T::mask, 7 }, { T::other, 5 } };

    // Beside the app they could plant what the new copy is made through; in it, a folder of
    // theirs that keeps the previous copy from ever going.
    const struct
    {
        const char* why;
        fs::path folder;
    } cases[] = {
        { "the folder the app lies in", root / "Apps" },
        { "the app's own folder", installation.folder },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);

        if (! testkit::setAcl (c.folder, neighbourMayWrite))
            GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";

        // A folder another account may write to through an ACL is refused just as a mode would be.
        EXPECT_EQ (outcome (update::stage (release (dmg), installation, localFeed(), callbacks())), text::moveFirst);
        // The refusal comes before any download is announced.
        EXPECT_TRUE (said.empty());
        // The plain ACL puts the folder back for expectNothingChanged.
        ASSERT_TRUE (testkit::setAcl (c.folder, { { T::owner, 7 }, { T::owningGroup, 5 }, { T::other, 5 } }));
        expectNothingChanged();
    }
}

TEST_F (Installing, TheAppsOwnFolderOpenToOthersIsRefused)
{
    const auto dmg = publishLocally ("13");

    const struct
    {
        const char* why;
        int mode;
        // The second case puts the other account's id in the group.
        gid_t group;
    } cases[] = {
        { "anyone may write in it", 0777, ::getegid() },
        { "a group not the user's alone may write in it", 0775, testkit::anotherUser },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);

        // Changing the group to another account's needs root.
        if (c.group != ::getegid() && ! testkit::canSwitchUsers())
            continue;

        fs::permissions (installation.folder, static_cast<fs::perms> (c.mode));
        // The user keeps ownership, and only the group changes.
        ASSERT_EQ (::chown (installation.folder.c_str(), ::geteuid(), c.group), 0);

        EXPECT_EQ (outcome (update::stage (release (dmg), installation, localFeed(), callbacks())), text::moveFirst);
        EXPECT_TRUE (said.empty());
        fs::permissions (installation.folder, static_cast<fs::perms> (0755));
        ASSERT_EQ (::chown (installation.folder.c_str(), ::geteuid(), ::getegid()), 0);
        expectNothingChanged();
    }
}

TEST_F (Installing, TwoUpdatesOfOneFolderAtOnceBringTheNewBuildInOnce)
{
    // An archive that takes a second or two to come down: the second update starts meanwhile.
    publish ("good.tar.xz", build ("13") + Member ("N-5/noise", Member::Kind::file, noise (256 << 10)));
    // The trickle path sends the archive slowly enough for the second update to start while the
    // first still runs.
    const auto slowly = release (server->url ("/trickle/good.tar.xz"));
    const auto plan = update::SwapPlan::of (installation);
    const auto shared = root / "shared";
    fs::create_directories (shared);
    // A sticky shared folder, which the update does not accept as TMPDIR.
    fs::permissions (shared, static_cast<fs::perms> (01777));

    const struct
    {
        const char* why;
        fs::path temporary;
    } cases[] = {
        { "work folders beside the app", shared },
        { "work folders in a temporary folder of the user's", tmp },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        ::setenv ("TMPDIR", c.temporary.c_str(), 1);

        // What an update killed on its way left behind.
        testkit::writeFile (root / "Apps" / ".N-5.work" / "update.tar.xz", "the start of an archive");

        std::atomic<bool> underWay { false }, secondEnded { false };
        std::variant<std::string, update::Staged> first, second;
        const Source source { server->url ("/updates.json"), {} };
        // Progress above zero marks the first download as under way.
        std::jthread one ([&] { first = update::stage (slowly, installation, source, { {}, [&] (double f) { underWay = underWay || f > 0; }, {} }); });
        ASSERT_TRUE (testkit::waitUntil ([&] { return underWay.load(); })) << "the first download never got under way";
        // The second update of the same folder starts while the first holds it.
        std::jthread two ([&] {
            second = update::stage (slowly, installation, source, {});
            secondEnded = true;
        });
        one.join();

        ASSERT_EQ (outcome (first), "staged");
        // The second update waits instead of working alongside the first.
        EXPECT_FALSE (secondEnded) << "the second update went on while the first held the folder";

        // One that gives up while it waits ends at once, and takes nothing away.
        const std::atomic<bool> quitting { true };
        // An update that is quitting while it waits gives up at once with downloadDidNotFinish.
        EXPECT_EQ (outcome (update::stage (slowly, installation, { source.feed, {}, &quitting }, {})), text::downloadDidNotFinish);

        // The swap helper's part, then the first update's end.
        EXPECT_TRUE (update::swapFolders (plan));
        // Releasing the first Staged value is what lets the second update go on.
        first = std::string();
        two.join();

        // By then build 13 is in place, so the second finds nothing newer.
        EXPECT_EQ (outcome (second), text::nothingNewer);
        EXPECT_EQ (readBundle (installation.folder)->build, "13");
        // Only N-5 is left: the killed update's .N-5.work went too.
        EXPECT_EQ (testkit::namesIn (root / "Apps"), std::vector<std::string> { "N-5" });
        EXPECT_TRUE (fs::is_empty (c.temporary));

        // Build 12 again for the next case.
        update::removeEntry (installation.folder);
        installation = testkit::makeInstallation (installation.folder, testkit::testIdentifier, "12", key.publicBase64());
    }
}

TEST_F (Installing, NothingInAMountInsideThePreviousCopyIsRemoved)
{
    const std::string dmgs[] = { publishLocally ("13"), publishLocally ("14") };

    // The user's recordings, bound into the copy that runs.
    const auto recordings = root / "recordings";
    testkit::writeFile (recordings / "take 1.wav", "one");
    testkit::writeFile (recordings / "takes" / "take 2.wav", "two");
    const auto kept = testkit::snapshot (recordings);
    fs::create_directories (installation.folder / "recordings");

    // withOwnMounts gives an empty optional when it cannot run its function.
    const auto log = testkit::withOwnMounts ([&] {
        // A user namespace shows root's folders above ours as no one's.
        struct stat top
        {
        };

        // If root's folders show as no one's here, the test cannot stand for a real machine, so it
        // reports this and skips.
        if (::stat ("/", &top) != 0 || top.st_uid != 0)
            return std::string ("/ is no one's");

        if (! testkit::bindMount (recordings, installation.folder / "recordings"))
            return std::string ("could not bind");

        std::string swaps;

        // Two updates, so the copy holding the mount becomes the previous copy and is removed by
        // the second.
        for (const auto& dmg : dmgs)
            swaps += updateTo (dmg);

        return swaps;
    });

    if (! log || *log == "/ is no one's")
        GTEST_SKIP() << "no mount namespace of our own here in which / stays root's (unshare -m as root)";

    if (*log == "could not bind")
        GTEST_SKIP() << "no bind mount in our own mount namespace here";

    // The previous copy could not go all the way, and the next update says so.
    EXPECT_EQ (*log, "swapped;" + std::string (text::couldNotCopy));
    EXPECT_EQ (testkit::snapshot (recordings), kept);
    // The second update never landed.
    EXPECT_EQ (readBundle (installation.folder)->build, "13");
}

TEST_F (Installing, RefusesAFolderItMayNotReplace)
{
    const auto dmg = publish ("good.tar.xz", build ("13"));
    // A folder no one but root may write into.
    fs::permissions (installation.folder, static_cast<fs::perms> (0555));
    openToOtherUsers();

    // Root may write anywhere: another user asks.
    const auto result = testkit::runAs (testkit::aUser, [&] { return install (release (dmg), installation, { server->url ("/u.json"), {} }, callbacks()); });

    // A folder the user may not change is refused before anything is announced.
    EXPECT_EQ (result, text::folderWillNotLet);
    EXPECT_TRUE (said.empty());
    fs::permissions (installation.folder, static_cast<fs::perms> (0755));
    expectNothingChanged();
}

} // namespace n5::HollinUpdate
