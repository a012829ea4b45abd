/*
 * Checks the folder swap that installs an update. SwapPlan names the install folder, a hidden
 * ".update" sibling holding the staged copy, a hidden ".old" sibling for the set-aside copy, and
 * the program's path inside the folder; it round-trips through arguments() and fromArguments.
 * swapFolders exchanges the staged copy and the folder, either in one step or by two renames, and
 * putBackInterruptedSwapFrom undoes a swap killed between those renames. startSwapHelper and
 * swapAndStart run the helper, which waits for the write end of a pipe to close, keeps the update
 * lock, swaps, and starts the program from the file it checked. Each test starts from build 12
 * installed under a folder name with a space and an apostrophe.
 */
#include "update/Swap.h"
#include "update/Spawn.h"
#include "update/UpdateLock.h"

#include "tests/update/UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>

namespace n5::update
{
namespace
{
namespace fs = std::filesystem;

struct Swapping : testing::Test
{
    testkit::TempFolder temp;
    fs::path apps = fs::canonical (temp.path()) / "My Apps's";
    HollinUpdate::Installation installation = testkit::makeInstallation (apps / "N-5", testkit::testIdentifier, "12", "");
    SwapPlan plan = SwapPlan::of (installation);

    void stageBuild13() { testkit::makeInstallation (plan.staged, testkit::testIdentifier, "13", ""); }
    // Reports "none" when the folder has no bundle or the bundle has no build.
    std::string installedBuild() const { return HollinUpdate::readBundle (plan.folder).value_or (HollinUpdate::Bundle {}).build.value_or ("none"); }
    // A finished swap must leave nothing beside the install folder but "N-5".
    std::vector<std::string> beside() const { return testkit::namesIn (apps); }
};
} // namespace

TEST_F (Swapping, PlansHiddenSiblingsAndTheProgramInsideTheFolder)
{
    EXPECT_EQ (plan.folder, apps / "N-5");
    EXPECT_EQ (plan.staged, apps / ".N-5.update");
    EXPECT_EQ (plan.old, apps / ".N-5.old");
    EXPECT_EQ (plan.program, fs::path ("bin/n5-test-app"));

    // Arguments must survive a round trip unchanged.
    const auto back = SwapPlan::fromArguments (plan.arguments());
    ASSERT_TRUE (back);
    EXPECT_EQ (back->arguments(), plan.arguments());

    const std::string f = plan.folder, s = plan.staged, o = plan.old;
    // Refused: the wrong argument count, relative paths, a staged copy that is not the folder's
    // hidden sibling, the same path for staged and old, a program path that is absolute or climbs
    // out, and a folder path containing "..".
    const std::vector<std::vector<std::string>> refused {
        {},
        { f, s, o },
        { f, s, o, "bin/n5-test-app", "extra" },
        { "relative/N-5", "relative/.N-5.update", "relative/.N-5.old", "bin/x" },
        { f, "/elsewhere/.N-5.update", o, "bin/x" },
        { f, (apps / "visible").string(), o, "bin/x" },
        { f, s, s, "bin/x" },
        { f, s, o, "../../bin/sh" },
        { f, s, o, "/bin/sh" },
        { f + "/../N-5", s, o, "bin/x" },
    };

    for (const auto& arguments : refused)
    {
        SCOPED_TRACE (testing::PrintToString (arguments));
        EXPECT_FALSE (SwapPlan::fromArguments (arguments));
    }
}

TEST_F (Swapping, PutsTheStagedCopyInPlaceAndLeavesNothingElse)
{
    // Each round stages build 13 over whatever is left and puts a stale set-aside copy in place,
    // which the swap must clear.
    for (const auto exchange : { Exchange::atomic, Exchange::twoRenames })
    {
        stageBuild13();
        fs::create_directories (plan.old / "left from before");
        // The copy is staged closed; the folder's own mode is one its user chose.
        fs::permissions (plan.staged, static_cast<fs::perms> (0700));
        fs::permissions (plan.folder, static_cast<fs::perms> (0750));

        EXPECT_TRUE (swapFolders (plan, exchange));
        EXPECT_EQ (installedBuild(), "13");
        EXPECT_EQ (beside(), std::vector<std::string> { "N-5" });
        // The folder keeps the mode its user gave it, 0750, not the staged copy's 0700.
        EXPECT_EQ (fs::status (plan.folder).permissions(), static_cast<fs::perms> (0750));

        // Puts build 12 back at the folder for the next round.
        testkit::makeInstallation (plan.folder, testkit::testIdentifier, "12", ""); // back to 12 for the next round
    }
}

TEST_F (Swapping, WithoutAStagedCopyTheInstallStaysAsItWas)
{
    const auto before = testkit::snapshot (apps);

    for (const auto exchange : { Exchange::atomic, Exchange::twoRenames })
    {
        EXPECT_FALSE (swapFolders (plan, exchange));
        EXPECT_EQ (testkit::snapshot (apps), before);
    }

    // The staged copy goes while the folder is set aside: the folder comes back.
    stageBuild13();
    // The callback runs between the two renames. With the staged copy gone there, the swap fails
    // and the folder is moved back, leaving the snapshot equal.
    EXPECT_FALSE (swapFolders (plan, Exchange::twoRenames, [this] { fs::remove_all (plan.staged); }));
    EXPECT_EQ (testkit::snapshot (apps), before);
}

TEST_F (Swapping, ASwapCutOffBetweenItsRenamesIsPutBack)
{
    const struct
    {
        const char* who;
        std::function<bool (const SwapPlan&)> putsBack;
    } cases[] = {
        { "the set-aside copy, as it starts", [] (const SwapPlan& p) { return putBackInterruptedSwapFrom (p.old) == p.folder; } },
        { "the staged copy, as it starts", [] (const SwapPlan& p) { return putBackInterruptedSwapFrom (p.staged) == p.folder; } },
        { "the next swap", [] (const SwapPlan& p) { return ! swapFolders (p); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.who);
        stageBuild13();

        // Killed between the renames, where the file system has no exchange.
        const pid_t child = ::fork();

        if (child == 0)
        {
            swapFolders (plan, Exchange::twoRenames, [] { ::raise (SIGKILL); });
            ::_exit (0);
        }

        int status = -1;
        ASSERT_EQ (::waitpid (child, &status, 0), child);
        ASSERT_TRUE (WIFSIGNALED (status));
        ASSERT_FALSE (fs::exists (plan.folder));

        EXPECT_TRUE (c.putsBack (plan));
        EXPECT_EQ (installedBuild(), "12");
        EXPECT_EQ (beside(), std::vector<std::string> { "N-5" });
    }

    // Nothing to put back: nothing happens.
    EXPECT_FALSE (putBackInterruptedSwapFrom (plan.old));
    // With the folder in place, nothing is put back from either the set-aside path or the folder
    // itself.
    EXPECT_FALSE (putBackInterruptedSwapFrom (plan.folder));
    EXPECT_EQ (beside(), std::vector<std::string> { "N-5" });

    // An install folder that is only named like a set-aside copy stays as it is.
    const auto named = apps / ".Tools.old";
    testkit::makeInstallation (named, testkit::testIdentifier, "1", "");
    // There is no set-aside copy of an "N-5" swap here, so nothing is moved even though the name
    // ends in .old.
    EXPECT_FALSE (putBackInterruptedSwapFrom (named));
    EXPECT_TRUE (fs::exists (named));
    EXPECT_FALSE (fs::exists (apps / "Tools"));
}

TEST_F (Swapping, TheHelperThatStartsIsTheFileThatWasChecked)
{
    stageBuild13();
    const auto marker = temp.path() / "ran";
    const auto helperFile = plan.staged / "bin" / HollinUpdate::swapHelperName;
    testkit::writeFile (helperFile, "#!/bin/sh\necho checked > '" + marker.string() + "'\n");
    fs::permissions (helperFile, static_cast<fs::perms> (0755));
    // This descriptor stands for the file the application checked; the rename below replaces the
    // path but not the open file.
    const int checked = ::open (helperFile.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE (checked, 0);

    // Another file takes the path between the check and the start.
    const auto other = temp.path() / "other";
    testkit::writeFile (other, "#!/bin/sh\necho other > '" + marker.string() + "'\n");
    fs::permissions (other, static_cast<fs::perms> (0755));
    fs::rename (other, helperFile);

    // startSwapHelper returns the write end of the pipe that the helper waits on; closing it lets
    // the helper go ahead.
    const auto writeEnd = startSwapHelper (plan, checked);
    ::close (checked);
    ASSERT_TRUE (writeEnd);
    ::close (*writeEnd);

    ASSERT_TRUE (testkit::waitUntil ([&] { return testkit::readFile (marker).ends_with ("\n"); }));
    EXPECT_EQ (testkit::readFile (marker), "checked\n");
}

TEST_F (Swapping, TheHelperHoldsTheUpdatesLockUntilItHasSwapped)
{
    stageBuild13();
    // Another update that tries once and gives up.
    const auto isLocked = [&] {
        const std::atomic<bool> givingUp { true };
        // With givingUp already true, take tries once and returns without the lock when another
        // holder has it.
        return ! UpdateLock::take (plan.folder, &givingUp);
    };

    auto lock = UpdateLock::take (plan.folder, nullptr);
    ASSERT_TRUE (lock);
    const Descriptor helper (::open (N5_SWAP_HELPER, O_RDONLY | O_CLOEXEC));
    // The helper gets the lock's descriptor, so the lock stays held after our own handle is
    // released below.
    const auto writeEnd = startSwapHelper (plan, helper.get(), lock->descriptor());
    ASSERT_TRUE (writeEnd);

    // The application lets go of its own as it ends; the helper waits for it, still holding it.
    lock.reset();
    EXPECT_TRUE (isLocked()) << "another update could start before the swap";
    ::close (*writeEnd);

    ASSERT_TRUE (testkit::waitUntil ([&] { return installedBuild() == "13" && beside() == std::vector<std::string> { "N-5" }; }));
}

TEST_F (Swapping, TheProgramThatStartsIsTheOneThatWasSwappedIn)
{
    const auto marker = temp.path() / "started";
    const auto program = [&] (const fs::path& copy, const std::string& name) {
        testkit::writeFile (copy / plan.program, "#!/bin/sh\necho " + name + " > '" + marker.string() + "'\n");
    };

    const struct
    {
        const char* why;
        bool staged;
        const char* started;
    } cases[] = {
        { "a good swap: the new copy", true, "new" },
        { "a failed swap: the previous copy", false, "previous" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        fs::remove (marker);
        program (plan.folder, "previous");

        if (c.staged)
        {
            stageBuild13();
            program (plan.staged, "new");
        }

        // Once the swap is done, another folder takes the install folder's place.
        const auto elsewhere = temp.path() / "elsewhere";
        // The callback runs after the swap and before the start. The program started must be the
        // one in the folder the swap produced, not the replacement put at the same path
        // afterwards.
        const bool inPlace = swapAndStart (plan, [&] {
            fs::rename (plan.folder, elsewhere);
            testkit::makeInstallation (plan.folder, testkit::testIdentifier, "14", "");
            program (plan.folder, "other");
        });

        EXPECT_EQ (inPlace, c.staged);
        ASSERT_TRUE (testkit::waitUntil ([&] { return testkit::readFile (marker).ends_with ("\n"); }));
        EXPECT_EQ (testkit::readFile (marker), std::string (c.started) + "\n");

        // Undoes the callback's replacement, so the next case starts from the real folder.
        fs::remove_all (plan.folder);
        fs::rename (elsewhere, plan.folder);
    }
}

TEST_F (Swapping, TheHelperWaitsForThePipeSwapsAndStartsTheProgram)
{
    stageBuild13();
    const auto marker = temp.path() / "started";
    testkit::writeFile (plan.staged / plan.program, "#!/bin/sh\necho \"$# $(pwd)\" > '" + marker.string() + "'\n");

    int ends[2];
    // O_CLOEXEC keeps the write end out of the helper; if the helper held a copy, the pipe would
    // never close while it waits.
    ASSERT_EQ (::pipe2 (ends, O_CLOEXEC), 0);
    auto arguments = plan.arguments();
    // The helper's own path goes first, as its argv[0].
    arguments.insert (arguments.begin(), N5_SWAP_HELPER);
    const auto helper = spawn (N5_SWAP_HELPER, arguments, { .newSession = true, .quiet = true, .handOver = ends[0] });
    ::close (ends[0]);
    ASSERT_TRUE (helper);

    // While the write end is open, the application has not ended: nothing moves.
    EXPECT_EQ (installedBuild(), "12");
    ::close (ends[1]);

    int status = -1;
    ASSERT_TRUE (testkit::waitUntil ([&] { return ::waitpid (*helper, &status, WNOHANG) == *helper; }));
    EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0);
    ASSERT_TRUE (testkit::waitUntil ([&] { return testkit::readFile (marker).ends_with ("\n"); }));
    // "0 /" shows that the started program got no arguments and runs from the root folder.
    EXPECT_EQ (testkit::readFile (marker), "0 /\n"); // no arguments, out of every folder of the swap
    EXPECT_EQ (installedBuild(), "13");
    EXPECT_EQ (beside(), std::vector<std::string> { "N-5" });
}

TEST_F (Swapping, AProgramStartedFromItsFileIsNamedAfterIt)
{
    // As the application starts the helper, and the helper the new copy: from a file it opened.
    const Descriptor file (::open (N5_SWAP_HELPER, O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE (file.isOpen());
    int ends[2];
    ASSERT_EQ (::pipe2 (ends, O_CLOEXEC), 0);
    auto arguments = plan.arguments();
    arguments.insert (arguments.begin(), N5_SWAP_HELPER);
    // Started from the open file rather than by its path, the helper must still show the name
    // n5-swap.
    const auto helper = spawn (N5_SWAP_HELPER, arguments, { .quiet = true, .handOver = ends[0], .program = file.get() });
    ::close (ends[0]);
    ASSERT_TRUE (helper);

    // It waits on the pipe meanwhile; named as when started by its path, which ps and pgrep show.
    const auto comm = "/proc/" + std::to_string (*helper) + "/comm";
    // The name is read while the pipe is still open, so the helper is still alive and waiting.
    const bool named = testkit::waitUntil ([&] { return testkit::readFile (comm) == "n5-swap\n"; }, std::chrono::seconds (10));
    const auto name = testkit::readFile (comm);
    ::close (ends[1]);
    int status = -1;
    ASSERT_EQ (::waitpid (*helper, &status, 0), *helper);
    EXPECT_TRUE (named) << "named " << name;
}

TEST_F (Swapping, TheHelperRefusesArgumentsItCannotTrust)
{
    stageBuild13();
    const auto before = testkit::snapshot (apps);
    auto arguments = plan.arguments();
    // The program argument climbs out of the folder. The helper must exit with status 2 and leave
    // the folders as they were.
    arguments.back() = "../../../bin/sh";
    arguments.insert (arguments.begin(), N5_SWAP_HELPER);

    const auto helper = spawn (N5_SWAP_HELPER, arguments, { .quiet = true });
    ASSERT_TRUE (helper);
    int status = -1;
    ASSERT_EQ (::waitpid (*helper, &status, 0), *helper);
    EXPECT_EQ (WEXITSTATUS (status), 2);
    EXPECT_EQ (testkit::snapshot (apps), before);
}

} // namespace n5::update
