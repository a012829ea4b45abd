/*
 * Checks that extractTarXz unpacks only what stays inside its target folder. Each test builds an
 * archive from testkit members with the Unpacking fixture, extracts it into a folder two levels
 * below a temporary folder, and then looks at what was written. Accepted archives must come out
 * with tamed permissions. Escaping, unusual or duplicate members must be refused. Archives that
 * are not tar inside xz must be refused, and the entry and byte limits must hold, with a sparse
 * file counted at its full size.
 */
#include "update/SafeExtract.h"

#include "tests/update/UpdateTestSupport.h"

#include <gtest/gtest.h>

namespace n5::update
{
namespace
{
namespace fs = std::filesystem;
using testkit::Member;
using Kind = Member::Kind;

struct Unpacking : testing::Test
{
    testkit::TempFolder temp;
    // The archive sits in the temporary folder itself, outside `into`, so outside() has to exclude
    // it by name.
    fs::path archive = temp.path() / "a.tar.xz";
    // `into` is two levels down, so a member reaching up one or two levels, such as
    // N-5/../../escaped, lands at temp/deep/escaped, still inside the temporary folder, where
    // outside() sees it.
    fs::path into = temp.path() / "deep" / "into";

    Unpacking() { fs::create_directories (into); }

    // Each call overwrites the same archive path. The result is true only when extractTarXz's
    // result converts to true. The default limits are whatever ExtractLimits value-initialises to.
    bool unpack (const std::vector<Member>& members, testkit::Packing packing = testkit::Packing::tarXz, ExtractLimits limits = {})
    {
        testkit::writeArchive (archive, members, packing);
        return static_cast<bool> (extractTarXz (archive, into, limits));
    }

    // Everything under temp except the archive and the folders on the way to `into`.
    std::vector<std::string> outside() const
    {
        std::vector<std::string> found;

        // The string prefix tests skip into's ancestors, such as temp/deep, which prefix into's
        // path, and everything below `into`. A sibling such as temp/deep/escaped matches neither,
        // so it is reported.
        for (const auto& entry : fs::recursive_directory_iterator (temp.path()))
            if (entry.path() != archive && ! into.string().starts_with (entry.path().string()) && ! entry.path().string().starts_with (into.string() + "/"))
                found.push_back (entry.path().string());

        return found;
    }
};
} // namespace

TEST_F (Unpacking, TakesFilesFoldersAndDownwardLinks)
{
    // The fourth path has a leading ./ and a doubled slash, yet it must land at N-5/notes.txt; the
    // link target bin/tool stays inside N-5.
    ASSERT_TRUE (unpack ({
        { "N-5/", Kind::folder, "", 0555 },
        { "N-5/bin/", Kind::folder, "", 0755 },
        { "N-5/bin/tool", Kind::file, "run", 04755 },
        { "./N-5//notes.txt", Kind::file, "hello", 0666 },
        { "N-5/current", Kind::symlink, "bin/tool", 0777 },
    }));

    EXPECT_EQ (testkit::readFile (into / "N-5/notes.txt"), "hello");
    EXPECT_EQ (fs::read_symlink (into / "N-5/current"), "bin/tool");
    // Worked: 04755 loses only its setuid bit, 0666 loses group and other write to give 0644, and
    // the 0555 folder gains owner write to give 0755.
    EXPECT_EQ (fs::status (into / "N-5/bin/tool").permissions(), static_cast<fs::perms> (0755));  // no setuid
    EXPECT_EQ (fs::status (into / "N-5/notes.txt").permissions(), static_cast<fs::perms> (0644)); // no world write
    EXPECT_EQ (fs::status (into / "N-5").permissions(), static_cast<fs::perms> (0755));           // removable
    EXPECT_TRUE (outside().empty());
}

TEST_F (Unpacking, RefusesMembersThatReachOutOrAreNotPlain)
{
    const auto escape = (temp.path() / "escaped").string();

    // Each case must be refused as a whole; "twice, then empty" checks that a second copy of a
    // path is refused even when it would only shrink the file and narrow its mode.
    const struct
    {
        const char* why;
        std::vector<Member> members;
    } cases[] = {
        { "dot-dot", { { "N-5/", Kind::folder }, { "N-5/../../escaped", Kind::file, "x" } } },
        { "leading dot-dot", { { "../escaped", Kind::file, "x" } } },
        { "absolute", { { escape, Kind::file, "x" } } },
        { "link out", { { "N-5/", Kind::folder }, { "N-5/l", Kind::symlink, "../../escaped" } } },
        { "absolute link", { { "N-5/", Kind::folder }, { "N-5/l", Kind::symlink, escape } } },
        { "file through a link", { { "N-5/", Kind::folder }, { "N-5/sub/", Kind::folder }, { "N-5/l", Kind::symlink, "sub" }, { "N-5/l/x", Kind::file, "x" } } },
        { "hard link", { { "N-5/", Kind::folder }, { "N-5/a", Kind::file, "x" }, { "N-5/b", Kind::hardlink, "N-5/a" } } },
        { "fifo", { { "N-5/", Kind::folder }, { "N-5/pipe", Kind::fifo } } },
        { "twice", { { "N-5/a", Kind::file, "one" }, { "N-5/a", Kind::file, "two" } } },
        { "twice, then empty", { { "N-5/a", Kind::file, "one", 0755 }, { "N-5/a", Kind::file, "", 0644 } } },
        { "empty", {} },
    };

    // A refused archive may still have written some members, so `into` is wiped and recreated
    // before the next case; the checks before that confirm nothing landed outside it.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_FALSE (unpack (c.members));
        EXPECT_FALSE (fs::exists (temp.path() / "escaped"));
        EXPECT_TRUE (outside().empty());
        fs::remove_all (into);
        fs::create_directories (into);
    }
}

// Plain tar and tar.gz are refused even with harmless members, and so are a file that is not an
// archive and a path that does not exist. The calls with two arguments use the limits parameter's
// default.
TEST_F (Unpacking, TakesOnlyTarInsideXz)
{
    const std::vector<Member> members { { "N-5/a", Kind::file, "x" } };
    EXPECT_FALSE (unpack (members, testkit::Packing::tar));
    EXPECT_FALSE (unpack (members, testkit::Packing::tarGz));

    testkit::writeFile (archive, "not an archive at all");
    EXPECT_FALSE (extractTarXz (archive, into));
    EXPECT_FALSE (extractTarXz (temp.path() / "missing.tar.xz", into));
}

TEST_F (Unpacking, KeepsToItsLimits)
{
    // These members are 3 entries and 1000 + 1 = 1001 file bytes.
    const std::vector<Member> members { { "N-5/", Kind::folder }, { "N-5/a", Kind::file, std::string (1000, 'a') }, { "N-5/b", Kind::file, "b" } };

    // An entry cap of 2 is one below the 3 entries, so the archive is refused.
    EXPECT_FALSE (unpack (members, testkit::Packing::tarXz, { .entries = 2, .bytes = 1 << 20 }));
    fs::remove_all (into);
    fs::create_directories (into);
    // A byte cap of 1000 is one below the 1001 bytes, so the archive is refused.
    EXPECT_FALSE (unpack (members, testkit::Packing::tarXz, { .entries = 10, .bytes = 1000 }));
    fs::remove_all (into);
    fs::create_directories (into);
    // A cap equal to the count is enough, so both limits are inclusive.
    EXPECT_TRUE (unpack (members, testkit::Packing::tarXz, { .entries = 3, .bytes = 1001 }));
}

TEST_F (Unpacking, CountsASparseFileAtItsFullSize)
{
    // A few bytes in the archive, but copied elsewhere each hole becomes real bytes.
    const auto sparse = [] (const char* path, std::uint64_t size) {
        // The archive holds only the content "end", while `size` sets the full logical size that
        // the extractor must count.
        Member member (path, Kind::sparse, "end", 0644);
        member.size = size;
        return member;
    };
    const ExtractLimits limits { .entries = 10, .bytes = 1 << 20 };

    const struct
    {
        const char* why;
        std::vector<Member> members;
        bool taken;
    } cases[] = {
        { "within the cap", { { "N-5/", Kind::folder }, sparse ("N-5/a", 600 << 10) }, true },
        { "one over the cap", { { "N-5/", Kind::folder }, sparse ("N-5/a", (1 << 20) + 1) }, false },
        { "two that pass the cap together", { { "N-5/", Kind::folder }, sparse ("N-5/a", 600 << 10), sparse ("N-5/b", 600 << 10) }, false },
        { "one beside plain bytes", { { "N-5/", Kind::folder }, { "N-5/a", Kind::file, std::string (500 << 10, 'a') }, sparse ("N-5/b", 600 << 10) }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (unpack (c.members, testkit::Packing::tarXz, limits), c.taken);

        if (c.taken)
        {
            // The accepted file comes out at its full logical size, not at the few bytes stored in
            // the archive.
            EXPECT_EQ (fs::file_size (into / "N-5/a"), 600u << 10);
        }

        fs::remove_all (into);
        fs::create_directories (into);
    }
}

} // namespace n5::update
