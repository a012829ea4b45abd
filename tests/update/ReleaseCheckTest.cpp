/*
 * Tests checkRelease, which reads an opened release archive against a ReleaseLayout (product
 * identifier and program path) and unpacks it into a scratch folder under ExtractLimits. It
 * returns an Unpacked that converts to true with entry and byte counts, or to false with a fault
 * sentence. The fixture writes each member list as an archive, reopens it by descriptor and checks
 * it. The refusal cases compare the exact fault text and confirm nothing was written outside the
 * scratch folder.
 */
#include "update/ReleaseCheck.h"
#include "update/SafeFolders.h"

#include "tests/update/UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>

namespace n5::update
{
namespace
{
namespace fs = std::filesystem;
using testkit::Member;
using Kind = Member::Kind;

// Appends to a copy, so each case extends good without changing it.
std::vector<Member> operator+ (std::vector<Member> members, const Member& more)
{
    members.push_back (more);
    return members;
}

std::vector<Member> without (std::vector<Member> members, const std::string& path)
{
    // erase_if drops every member at that path, not just the first.
    std::erase_if (members, [&] (const Member& m) { return m.path == path; });
    return members;
}

struct CheckingARelease : testing::Test
{
    testkit::TempFolder temp;
    fs::path archive = temp.path() / "N-5-1.13-13.tar.xz";
    fs::path scratch = temp.path() / "scratch";
    const ReleaseLayout layout { testkit::testIdentifier, "bin/n5-test-app" };
    // The accepted release: an N-5 folder for build 13 whose bundle carries an empty update key.
    const std::vector<Member> good = testkit::installMembers ("N-5", testkit::testIdentifier, "13", "");

    Unpacked check (const std::vector<Member>& members, testkit::Packing packing = testkit::Packing::tarXz, ExtractLimits limits = {})
    {
        testkit::writeArchive (archive, members, packing);
        return checkWritten (limits);
    }

    // The archive as it lies.
    Unpacked checkWritten (ExtractLimits limits = {})
    {
        // All cases share one scratch folder, so it is emptied and remade before every check.
        fs::remove_all (scratch);
        fs::create_directories (scratch);
        // checkRelease takes the raw descriptor; O_CLOEXEC keeps it from being inherited by any
        // child process.
        const Descriptor file (::open (archive.c_str(), O_RDONLY | O_CLOEXEC));
        return checkRelease (file.get(), layout, scratch, { .unpacking = limits });
    }
};
} // namespace

TEST_F (CheckingARelease, TakesWhatTheUpdaterTakesAndCountsIt)
{
    const auto checked = check (good);

    ASSERT_TRUE (checked) << checked.fault;
    // Every member counts as an entry, folders included, and bytes must equal the summed contents
    // of all members.
    EXPECT_EQ (checked.entries, good.size());
    std::uint64_t bytes = 0;

    for (const auto& member : good)
        bytes += member.contents.size();

    EXPECT_EQ (checked.bytes, bytes);
}

TEST_F (CheckingARelease, SaysWhyTheUpdaterWouldRefuseIt)
{
    const struct
    {
        const char* why;
        std::vector<Member> members;
        // Compared in full, so any change to a fault sentence must be made here too.
        std::string fault;
        testkit::Packing packing = testkit::Packing::tarXz;
        // Defaults leave the updater's own limits in force; only the two limit cases narrow them.
        ExtractLimits limits = {};
        std::uint64_t holeBytes = 0; ///< when set, the archive is a hole this long in place of the members
    } cases[] = {
        { "a member that climbs", good + Member ("N-5/../escaped", Kind::file, "x"), "a member's path is empty, absolute or climbs with \"..\": N-5/../escaped" },
        { "a link out", good + Member ("N-5/out", Kind::symlink, "../.."), "a symbolic link that does not point down into its own folder: N-5/out" },
        { "a hard link", good + Member ("N-5/again", Kind::hardlink, "N-5/bundle.json"), "a hard link: N-5/again" },
        { "a fifo", good + Member ("N-5/pipe", Kind::fifo), "neither a file, a folder nor a symbolic link: N-5/pipe" },
        { "a member twice", good + Member ("N-5/bin/n5-swap", Kind::file, "#!/bin/sh\n", 0755), "a member comes twice: N-5/bin/n5-swap" },
        { "too many entries", good, "more than 4 entries", testkit::Packing::tarXz, { .entries = 4, .bytes = 1 << 20 } },
        { "too many bytes", good + Member ("N-5/big", Kind::file, std::string (2000, 'b')), "more bytes than it may unpack, at N-5/big", testkit::Packing::tarXz, { .entries = 10, .bytes = 2000 } },
        { "a bare tar", good, "not a tar archive compressed with xz, or cut short", testkit::Packing::tar },
        { "two folders", good + Member ("N-6/", Kind::folder), "its top holds 2 entries, not one folder" },
        { "a file at the top", { { "N-5", Kind::file, "x" } }, "its top holds N-5, which is not a folder" },
        { "another product", testkit::installMembers ("N-5", "audio.hollin.n-6", "13", ""), "N-5/bundle.json names \"audio.hollin.n-6\", not \"audio.hollin.n-5\"" },
        { "no bundle", without (good, "N-5/bundle.json"), "no N-5/bundle.json that names an \"identifier\"" },
        { "no program", without (good, "N-5/bin/n5-test-app"), "no plain file N-5/bin/n5-test-app" },
        { "the program a link", without (good, "N-5/bin/n5-test-app") + Member ("N-5/bin/n5-test-app", Kind::symlink, "n5-swap"), "no plain file N-5/bin/n5-test-app" },
        { "no swap helper", without (good, "N-5/bin/n5-swap"), "no plain file N-5/bin/n5-swap" },
        { "bin a link down into the folder", testkit::withBinALink (good), "N-5/bin is a symbolic link" },
        { "a swap helper it cannot run", testkit::withMode (good, "N-5/bin/n5-swap", 0644), "N-5/bin/n5-swap is not executable" },
        { "a program it cannot run", testkit::withMode (good, "N-5/bin/n5-test-app", 0644), "N-5/bin/n5-test-app is not executable" },
        { "no build", testkit::withoutBuild (good), "no \"build\" in N-5/bundle.json" },
        { "build 0", testkit::installMembers ("N-5", testkit::testIdentifier, "0", ""), "N-5/bundle.json's \"build\" \"0\" is no later than 0" },
        // Refused by its size alone: its bytes are never read.
        { "over 512 MiB", {}, "it is 536870913 bytes, more than the 536870912 the updater brings down", testkit::Packing::tarXz, {}, (std::uint64_t (512) << 20) + 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);

        // In the size case the file is only a hole of holeBytes, here 536870913, one byte past the
        // 536870912 (512 MiB) ceiling, so there are no members to write.
        if (c.holeBytes > 0)
            testkit::writeHole (archive, c.holeBytes);

        // checkWritten reads the hole as it lies; every other case first writes its members with
        // their packing.
        const auto checked = c.holeBytes > 0 ? checkWritten (c.limits) : check (c.members, c.packing, c.limits);
        EXPECT_FALSE (checked);
        EXPECT_EQ (checked.fault, c.fault);
        // Checked after every case, so the climbing member must never land beside the scratch
        // folder, even before the fault is found.
        EXPECT_FALSE (fs::exists (temp.path() / "escaped"));
    }
}

} // namespace n5::update
