/*
 * Checks isOnlyOurs, which decides from a folder's mode bits, its ACL and an account book whether
 * anyone but the running user can write to it. Book answers the Accounts lookups from two
 * in-memory lists, so each case edits a copy of the fixture's book instead of the system's. The
 * group counts as ours only while no other account takes it as its primary group, its entry lists
 * no one else, and no second entry shares its id, or while the group cannot write at all. A last
 * test checks that removeEntry leaves alone whatever is bind-mounted inside the tree it removes.
 */
#include "update/SafeFolders.h"

#include "tests/update/UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace n5::update
{
namespace
{
namespace fs = std::filesystem;
using testkit::AclEntry;

// An account book of the test's own.
struct Book final : Accounts
{
    Book (std::vector<Account> a, std::vector<Group> g) : people (std::move (a)), groups (std::move (g)) {}

    std::vector<Account> people;
    std::vector<Group> groups;

    // Returns the first account with that uid, or nullopt when there is none.
    std::optional<Account> account (uid_t id) const override
    {
        const auto found = std::find_if (people.begin(), people.end(), [id] (const Account& a) { return a.id == id; });
        return found == people.end() ? std::nullopt : std::optional<Account> (*found);
    }

    // Returns every entry with that gid, so a gid listed under two names yields two entries. When
    // there is none it returns an empty vector, not nullopt.
    std::optional<std::vector<Group>> groupEntries (gid_t id) const override
    {
        std::vector<Group> found;
        std::copy_if (groups.begin(), groups.end(), std::back_inserter (found), [id] (const Group& g) { return g.id == id; });
        return found;
    }

    // Matches by primary group only; the member lists in `groups` are not consulted here.
    std::optional<std::vector<Account>> accountsInGroup (gid_t id) const override
    {
        std::vector<Account> found;
        std::copy_if (people.begin(), people.end(), std::back_inserter (found), [id] (const Account& a) { return a.group == id; });
        return found;
    }
};

// A folder of this user's, in a group that the book gives this user alone; and two others.
struct OnlyOurs : testing::Test
{
    testkit::TempFolder temp;
    fs::path folder = fs::canonical (temp.path()) / "Apps";
    uid_t me = ::geteuid();
    gid_t mine = ::getegid();
    // The lodger and the neighbour are uids just above ours that the book does not know unless a
    // case adds them.
    uid_t lodger = me + 1;
    uid_t neighbour = me + 2;
    // The book starts with one account, "me", with our uid and gid, and one group with our gid and
    // no listed members.
    Book book { { { "me", me, mine } }, { { "me", mine, {} } } };

    OnlyOurs()
    {
        fs::create_directory (folder);
        // Sets the group explicitly, because a new folder may otherwise take its parent's group
        // instead of our effective gid.
        EXPECT_EQ (::chown (folder.c_str(), me, mine), 0);
    }
};
} // namespace

TEST_F (OnlyOurs, AGroupIsOursAloneOnlyWhenNoOneElseHasIt)
{
    const struct
    {
        const char* why;
        std::function<void (Book&)> change;
        int mode;
        bool ours;
    } cases[] = {
        { "a group of our own", [] (Book&) {}, 0775, true },
        { "it lists only us", [] (Book& b) { b.groups[0].members = { "me" }; }, 0775, true },
        { "we stand in the book under a second name too", [&] (Book& b) { b.people.push_back ({ "me too", me, mine }); }, 0775, true },
        { "another account's primary group", [&] (Book& b) { b.people.push_back ({ "lodger", lodger, mine }); }, 0775, false },
        { "it lists someone else", [] (Book& b) { b.groups[0].members = { "me", "lodger" }; }, 0775, false },
        { "a second entry gives it another name", [&] (Book& b) { b.groups.push_back ({ "band", mine, {} }); }, 0775, false },
        { "shared, but the group may not write", [&] (Book& b) { b.people.push_back ({ "lodger", lodger, mine }); }, 0755, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // Each case edits its own copy, so changes never carry over; the mode is set again every
        // time as well.
        auto accounts = book;
        c.change (accounts);
        // 0775 gives the group write access and 0755 does not, which is why the last case passes
        // despite the lodger.
        fs::permissions (folder, static_cast<fs::perms> (c.mode));
        EXPECT_EQ (isOnlyOurs (folder, accounts), c.ours);
    }
}

TEST_F (OnlyOurs, AnAclThatLetsAnyoneElseWriteMakesTheFolderShared)
{
    using T = AclEntry::Tag;
    // Builds a minimal ACL in the usual entry order: the owner, then a named user, the owning
    // group, then a named group, then the mask and "other". The owner gets 7 and "other" gets 5
    // each time, so only the named entry, the group and the mask vary between cases.
    const auto withNamed = [] (AclEntry named, std::uint16_t group, std::uint16_t mask) {
        const bool isUser = named.tag == T::user;
        std::vector<AclEntry> entries { { T::owner, 7 } };

        if (isUser)
            entries.push_back (named);

        entries.push_back ({ T::owningGroup, group });

        if (! isUser)
            entries.push_back (named);

        entries.insert (entries.end(), { { T::mask, mask }, { T::other, 5 } });
        return entries;
    };

    const struct
    {
        const char* why;
        std::vector<AclEntry> entries;
        bool withLodger; ///< another account has our group as its primary group
        bool ours;
    } cases[] = {
        { "a neighbour may write", withNamed ({ T::user, 7, neighbour }, 5, 7), false, false },
        { "the owner named again", withNamed ({ T::user, 7, me }, 5, 7), false, true },
        { "the mask holds the neighbour back", withNamed ({ T::user, 7, neighbour }, 5, 5), false, true },
        { "a neighbour may only read", withNamed ({ T::user, 5, neighbour }, 5, 7), false, true },
        { "another group may write", withNamed ({ T::group, 7, neighbour }, 5, 7), false, false },
        { "our own group named", withNamed ({ T::group, 7, mine }, 5, 7), false, true },
        { "our group named, but another's primary group", withNamed ({ T::group, 7, mine }, 5, 7), true, false },
        { "our group may write", withNamed ({ T::user, 5, neighbour }, 7, 7), false, true },
        { "our group may write, but it is another's primary group", withNamed ({ T::user, 5, neighbour }, 7, 7), true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);

        // GTEST_SKIP here ends the whole test, not just the case, when the file system takes no
        // ACL.
        if (! testkit::setAcl (folder, c.entries))
            GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";

        auto accounts = book;

        // The lodger makes our gid another account's primary group, which turns any group write,
        // whether named or owning, into sharing.
        if (c.withLodger)
            accounts.people.push_back ({ "lodger", lodger, mine });

        EXPECT_EQ (isOnlyOurs (folder, accounts), c.ours);
    }
}

// Binds a folder of the same file system and, where possible, one of /dev/shm inside a tree, then
// removes the tree. removeEntry must report that something was left, and the bound folder's files
// must stay untouched.
TEST (Removing, NeverReachesIntoAnotherMount)
{
    testkit::TempFolder temp;
    const auto root = fs::canonical (temp.path());

    // A folder of the same file system, and one of another where there is one.
    const auto* const temporary = std::getenv ("TMPDIR");
    const std::optional<std::string> before = temporary != nullptr ? std::optional<std::string> (temporary) : std::nullopt;
    ::setenv ("TMPDIR", "/dev/shm", 1);
    testkit::TempFolder elsewhere;
    // TMPDIR is changed only while `elsewhere` is created and is then restored, or unset if it was
    // unset before, so later temporary folders are unaffected.
    before ? ::setenv ("TMPDIR", before->c_str(), 1) : ::unsetenv ("TMPDIR");

    for (const auto& [why, outside] : { std::pair { "a folder of the same file system", root / "music" }, std::pair { "a folder of /dev/shm", elsewhere.path() / "music" } })
    {
        SCOPED_TRACE (why);
        testkit::writeFile (outside / "take 1.wav", "one");
        testkit::writeFile (outside / "takes" / "take 2.wav", "two");
        // The snapshot is taken before the bind, so the comparison below proves the removal never
        // changed anything under the bound folder.
        const auto kept = testkit::snapshot (outside);

        const auto tree = root / "tree";
        testkit::writeFile (tree / "bin" / "program", "x");
        fs::create_directories (tree / "data" / "bound");

        const auto result = testkit::withOwnMounts ([&] {
            if (! testkit::bindMount (outside, tree / "data" / "bound"))
                return std::string ("could not bind");

            return std::string (removeEntry (tree) ? "all gone" : "some left");
        });

        // An empty result means withOwnMounts could not run the lambda at all, which is a
        // different case from a failed bind.
        if (! result)
            GTEST_SKIP() << "no mount namespace of our own here (unshare -Urm)";

        if (*result == "could not bind")
            GTEST_SKIP() << "no bind mount in our own mount namespace here";

        EXPECT_EQ (*result, "some left");
        EXPECT_EQ (testkit::snapshot (outside), kept);

        // What was on the tree's own mount went; the mount point stays, empty.
        EXPECT_FALSE (fs::exists (tree / "bin"));
        EXPECT_TRUE (fs::is_empty (tree / "data" / "bound"));
        // Each round rebuilds the tree under the same root, so the leftover mount point goes here.
        fs::remove_all (tree);
    }
}

} // namespace n5::update
