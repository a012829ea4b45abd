/*
 * Unpacks an xz-compressed tar into a folder with libarchive, vetting each member before any of it
 * is written. extractTarXz reads the headers in order and hands each one to takeEntry. takeEntry
 * cleans the path with cleanPath, refuses repeats, hard links, outward links and other types, and
 * charges plain files against a byte budget. It then moves the member under the canonical root and
 * tames its mode before copyData streams the blocks. The budget and the set of taken paths belong
 * to extractTarXz and are passed into each call, and the first fault ends the unpacking through
 * refused.
 */
#include "update/SafeExtract.h"

#include "update/SafeFolders.h"

#include <archive.h>
#include <archive_entry.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace n5::update
{
namespace
{
struct ReadDeleter
{
    void operator() (archive* a) const noexcept { archive_read_free (a); }
};

struct WriteDeleter
{
    void operator() (archive* a) const noexcept { archive_write_free (a); }
};

// The member's path with "." pieces and repeated slashes dropped; nothing when it is
// absolute, empty or climbs with "..".
std::optional<std::string> cleanPath (const char* name)
{
    // A null, absolute or empty name is refused before any splitting, so everything after this
    // point is a relative name.
    if (name == nullptr || *name == '/' || *name == '\0')
        return std::nullopt;

    std::string clean;
    std::string_view rest (name);

    // Splits at each slash. "./a//b/" gives the pieces ".", "a", "", "b" and "" and ends as "a/b",
    // while "a/../b" returns nothing as soon as it reaches the "..".
    while (! rest.empty())
    {
        const auto slash = rest.find ('/');
        const auto piece = rest.substr (0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr (slash + 1);

        if (piece.empty() || piece == ".")
            continue;

        if (piece == "..")
            return std::nullopt;

        if (! clean.empty())
            clean += '/';

        clean += piece;
    }

    // A name made only of "." pieces and slashes, such as "./", cleans to nothing and is refused
    // like an empty one.
    return clean.empty() ? std::nullopt : std::optional (clean);
}

// Links may only point down: relative, no "..".
bool isDownwardLink (const char* target)
{
    // The target is vetted but never used. "lib/x.so" passes, while "../x" and "/usr/x" fail.
    const auto clean = cleanPath (target);
    return clean.has_value();
}

// The member's size was counted whole, holes of a sparse member included (copied elsewhere they
// become real bytes); no block may lie past it.
bool copyData (archive* in, archive* out, std::uint64_t size)
{
    for (;;)
    {
        const void* block = nullptr;
        std::size_t length = 0;
        la_int64_t offset = 0;
        const int status = archive_read_data_block (in, &block, &length, &offset);

        if (status == ARCHIVE_EOF)
            return true;

        // Keeps offset + length within size without adding them. With size 100, offset 90 and
        // length 20, 20 > 10 and the member is refused, so no block goes past the size already
        // charged to the budget.
        if (status != ARCHIVE_OK || offset < 0 || static_cast<std::uint64_t> (offset) > size || length > size - static_cast<std::uint64_t> (offset))
            return false;

        if (archive_write_data_block (out, block, length, offset) != ARCHIVE_OK)
            return false;
    }
}

// Why a member cannot be taken, or nothing.
std::string takeEntry (archive* in, archive* out, archive_entry* entry, const std::filesystem::path& into, std::uint64_t& budget,
                       std::set<std::string>& taken)
{
    const char* name = archive_entry_pathname_utf8 (entry);
    const std::string shown = name != nullptr ? name : "";
    const auto path = cleanPath (name);
    const auto type = archive_entry_filetype (entry);

    if (! path)
        return "a member's path is empty, absolute or climbs with \"..\": " + shown;

    // A repeated member would replace what was checked before it.
    if (! taken.insert (*path).second)
        return "a member comes twice: " + shown;

    // Any hard link is refused, whatever type the entry reports.
    if (archive_entry_hardlink (entry) != nullptr)
        return "a hard link: " + shown;

    if (type == AE_IFLNK && ! isDownwardLink (archive_entry_symlink_utf8 (entry)))
        return "a symbolic link that does not point down into its own folder: " + shown;

    if (type != AE_IFREG && type != AE_IFDIR && type != AE_IFLNK)
        return "neither a file, a folder nor a symbolic link: " + shown;

    const auto size = archive_entry_size (entry);

    // Only plain files are charged, and a negative size is refused. With 2 GiB allowed and 1.5 GiB
    // already taken, a 600 MiB file fails here even if it is sparse.
    if (type == AE_IFREG && (size < 0 || static_cast<std::uint64_t> (size) > budget))
        return "more bytes than it may unpack, at " + shown;

    if (type == AE_IFREG)
        budget -= static_cast<std::uint64_t> (size);

    // `into` is the canonical root, so the member lands at root/cleaned path and never at the name
    // the archive gave.
    archive_entry_set_pathname (entry, (into / *path).c_str());
    // Whatever the archive says, we can remove what we unpacked.
    archive_entry_set_perm (entry, (archive_entry_perm (entry) & 0755) | (type == AE_IFDIR ? 0700 : 0600));
    // The owner ids are zeroed and the owner names dropped, so the header carries no owner chosen
    // by the archive.
    archive_entry_set_uid (entry, 0);
    archive_entry_set_gid (entry, 0);
    archive_entry_set_uname (entry, nullptr);
    archive_entry_set_gname (entry, nullptr);

    // Only plain files carry data, but folders and links are finished too. The writer's own error
    // text is added when it has one.
    if (archive_write_header (out, entry) != ARCHIVE_OK || (type == AE_IFREG && ! copyData (in, out, static_cast<std::uint64_t> (size))) || archive_write_finish_entry (out) != ARCHIVE_OK)
    {
        const char* detail = archive_error_string (out);
        return "a member that cannot be unpacked where it belongs: " + shown + (detail != nullptr ? std::string (" (") + detail + ")" : "");
    }

    return {};
}

// A result that tests false, with no entries and no bytes counted.
Unpacked refused (std::string why)
{
    Unpacked result;
    result.fault = std::move (why);
    return result;
}
} // namespace

Unpacked extractTarXz (int archiveFile, const std::filesystem::path& into, const ExtractLimits& limits)
{
    std::error_code error;
    // Made canonical so that member paths are joined onto the folder's resolved location. A
    // missing folder fails here.
    const auto root = std::filesystem::canonical (into, error);
    std::unique_ptr<archive, ReadDeleter> in (archive_read_new());
    std::unique_ptr<archive, WriteDeleter> out (archive_write_disk_new());

    if (error || in == nullptr || out == nullptr)
        return refused ("no folder to unpack it into");

    archive_read_support_filter_xz (in.get());
    archive_read_support_format_tar (in.get());
    // PERM applies the modes set in takeEntry. NO_OVERWRITE, SECURE_SYMLINKS and SECURE_NODOTDOT
    // make the writer itself refuse to replace an entry, to write through a symbolic link or to
    // take a "..", a second guard behind takeEntry.
    archive_write_disk_set_options (out.get(),
                                    ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_NO_OVERWRITE | ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NODOTDOT);

    struct stat info
    {
    };

    // Seeking to 0 means the archive is read from its start wherever the descriptor was left. The
    // -1 from a failed open fails fstat here.
    if (::fstat (archiveFile, &info) != 0 || ! S_ISREG (info.st_mode) || ::lseek (archiveFile, 0, SEEK_SET) != 0 || archive_read_open_fd (in.get(), archiveFile, 1 << 16) != ARCHIVE_OK)
        return refused ("not a plain file that can be read");

    Unpacked result;
    auto budget = limits.bytes;
    std::set<std::string> taken;

    for (;;)
    {
        archive_entry* entry = nullptr;
        const int status = archive_read_next_header (in.get(), &entry);

        if (status == ARCHIVE_EOF)
            break;

        // Only tar inside xz: a bare tar reads with the "none" filter alone.
        if (status != ARCHIVE_OK || archive_filter_count (in.get()) != 2 || archive_filter_code (in.get(), 0) != ARCHIVE_FILTER_XZ)
            return refused ("not a tar archive compressed with xz, or cut short");

        // Counted before the check: with the default of 20000, the 20001st member is refused
        // before it is written.
        if (++result.entries > limits.entries)
            return refused ("more than " + std::to_string (limits.entries) + " entries");

        if (auto fault = takeEntry (in.get(), out.get(), entry, root, budget, taken); ! fault.empty())
            return refused (std::move (fault));
    }

    // An archive without members is refused rather than reported as taken.
    if (result.entries == 0)
        return refused ("no entries");

    // Closing the writer applies what it held back until the end, so a failure here still fails
    // the whole unpacking.
    if (archive_write_close (out.get()) != ARCHIVE_OK)
        return refused ("what it holds cannot be written out");

    // The bytes charged: a limit of 100 with 30 left over gives 70.
    result.bytes = limits.bytes - budget;
    return result;
}

Unpacked extractTarXz (const std::filesystem::path& archive, const std::filesystem::path& into, const ExtractLimits& limits)
{
    const Descriptor file (::open (archive.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    return extractTarXz (file.get(), into, limits);
}

} // namespace n5::update
