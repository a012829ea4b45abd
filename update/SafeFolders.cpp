/*
 * Works on folders through open descriptors and the *at() calls, so that each step names an entry
 * relative to a folder already held. Descriptor owns one descriptor and closes it, and namesIn
 * lists a held folder. copyFolderInto creates a fresh tree and fills it through copyContents and
 * copyFileAt. removeEntry clears a tree through removeWithin and removeContents, which call each
 * other and compare each entry's Place with the parent's so as to stay on its file system and
 * mount. isOnlyOurs walks a path up to the root, checking owners and who may write.
 */
#include "update/SafeFolders.h"

#include "update/Writers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace n5::update
{
namespace
{
// Every folder is opened read-only and must be a folder, and the open fails rather than follow a
// link as its last piece.
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool isOursOrRoots (const struct stat& info)
{
    return info.st_uid == ::geteuid() || info.st_uid == 0;
}

struct DirCloser
{
    void operator() (DIR* folder) const noexcept { ::closedir (folder); }
};

bool copyFileAt (int fromFolder, const std::string& name, int toFolder, mode_t mode)
{
    const Descriptor in (::openat (fromFolder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    // O_EXCL creates the file afresh and fails if the name exists in any form, so nothing already
    // there is written through. The file starts at 0600 so that it is writable while it is filled.
    const Descriptor out (::openat (toFolder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));

    if (! in.isOpen() || ! out.isOpen())
        return false;

    std::array<char, 1 << 16> buffer {};

    for (;;)
    {
        const auto got = ::read (in.get(), buffer.data(), buffer.size());

        if (got < 0 && errno == EINTR)
            continue;

        if (got < 0)
            return false;

        if (got == 0)
            break;

        // Writes until the whole block is out. An interrupted write counts as zero bytes and is
        // tried again, while any other failure stops the copy.
        for (ssize_t done = 0; done < got;)
        {
            const auto wrote = ::write (out.get(), buffer.data() + done, static_cast<std::size_t> (got - done));

            if (wrote < 0 && errno != EINTR)
                return false;

            done += std::max<ssize_t> (wrote, 0);
        }
    }

    // The source's mode is applied only once the bytes are in, so a read-only source still copies.
    return ::fchmod (out.get(), mode & 0777) == 0;
}

bool copyContents (int from, int to)
{
    for (const auto& name : namesIn (from))
    {
        struct stat info
        {
        };

        if (::fstatat (from, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return false;

        if (S_ISDIR (info.st_mode))
        {
            // Created at 0700 and given the source's mode only after its contents are in, so a
            // source folder without write permission can still be filled.
            if (::mkdirat (to, name.c_str(), 0700) != 0)
                return false;

            const Descriptor source (::openat (from, name.c_str(), folderFlags));
            const Descriptor target (::openat (to, name.c_str(), folderFlags));

            if (! source.isOpen() || ! target.isOpen() || ! copyContents (source.get(), target.get()) || ::fchmod (target.get(), info.st_mode & 0777) != 0)
                return false;
        }
        else if (S_ISLNK (info.st_mode))
        {
            // One byte more than lstat reported. A result that fills the buffer means the link
            // grew in the meantime, and the copy fails rather than cut it short.
            std::string target (static_cast<std::size_t> (info.st_size) + 1, '\0');
            const auto length = ::readlinkat (from, name.c_str(), target.data(), target.size());

            if (length < 0 || static_cast<std::size_t> (length) >= target.size())
                return false;

            target.resize (static_cast<std::size_t> (length));

            if (::symlinkat (target.c_str(), to, name.c_str()) != 0)
                return false;
        }
        else if (! S_ISREG (info.st_mode) || ! copyFileAt (from, name, to, info.st_mode))
        {
            return false;
        }
    }

    return true;
}

// Where an entry lies: its file system, and the mount it was reached through (a bind mount of
// a folder shows the device of the folder's own file system).
struct Place
{
    dev_t device = 0;
    // Empty when the kernel does not report a mount id, and then only the devices are compared.
    std::optional<std::uint64_t> mount;
    mode_t mode = 0;

    // Only a folder's device tells: an overlay may show its files with their layer's.
    bool isWithin (const Place& top) const
    {
        // A file from an overlay layer with its own device passes, and so does a folder on the
        // top's device. A folder on another device fails, and two known mount ids must match.
        return (! S_ISDIR (mode) || device == top.device) && (! mount || ! top.mount || *mount == *top.mount);
    }
};

std::optional<Place> placeOf (int folder, const char* name, int flags)
{
    struct statx info
    {
    };

    // AT_NO_AUTOMOUNT keeps an automount point from being mounted just by looking at it.
    if (::statx (folder, name, flags | AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE | STATX_MODE | STATX_MNT_ID, &info) != 0)
        return std::nullopt;

    Place place { makedev (info.stx_dev_major, info.stx_dev_minor), std::nullopt, info.stx_mode };

    if ((info.stx_mask & STATX_MNT_ID) != 0)
        place.mount = info.stx_mnt_id;

    return place;
}

// Declared ahead because removeContents and removeWithin call each other.
bool removeWithin (int parent, const std::string& name, const Place& top);

bool removeContents (int folder, const Place& top)
{
    bool all = true;

    // removeWithin comes first in the && so that it runs for every name even after a failure, and
    // as much as possible is removed.
    for (const auto& name : namesIn (folder))
        all = removeWithin (folder, name, top) && all;

    return all;
}

// What another file system or another mount holds is not ours to clear, even inside our copy:
// it stays, and with it the folders that lead to it.
bool removeWithin (int parent, const std::string& name, const Place& top)
{
    const auto entry = placeOf (parent, name.c_str(), 0);

    // An entry that is already gone counts as removed.
    if (! entry)
        return errno == ENOENT;

    // An entry on another file system or mount is left alone, and the false tells the callers
    // above that their folders will not empty.
    if (! entry->isWithin (top))
        return false;

    if (! S_ISDIR (entry->mode))
        return ::unlinkat (parent, name.c_str(), 0) == 0;

    {
        // Opened without following a link, and its Place is then read from the descriptor itself
        // rather than from the name.
        const Descriptor folder (::openat (parent, name.c_str(), folderFlags));
        const auto opened = folder.isOpen() ? placeOf (folder.get(), "", AT_EMPTY_PATH) : std::nullopt;

        // Something may have been mounted there since.
        if (! opened || ! opened->isWithin (top))
            return false;

        // A read-only folder of ours holds on to what is inside it.
        ::fchmod (folder.get(), (entry->mode & 07777) | S_IRWXU);
        // Its result is not needed, because the removal below fails if anything stayed inside, and
        // that failure is what the caller gets.
        removeContents (folder.get(), top);
    }

    return ::unlinkat (parent, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT;
}
} // namespace

Descriptor::~Descriptor()
{
    if (value >= 0)
        ::close (value);
}

Descriptor& Descriptor::operator= (Descriptor&& other) noexcept
{
    // On a move to itself the descriptor stays open instead of being closed under itself.
    if (this != &other)
    {
        if (value >= 0)
            ::close (value);

        value = std::exchange (other.value, -1);
    }

    return *this;
}

bool isEntryOf (int parent, const std::string& name, int opened)
{
    struct stat held
    {
    }, named {};
    // The same device and inode means the same file. A name that now points at a link or a new
    // file fails, and so does any failed fstat.
    return ::fstat (opened, &held) == 0 && ::fstatat (parent, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

std::vector<std::string> namesIn (int folder)
{
    std::vector<std::string> names;
    // Duplicated because closedir closes the descriptor that fdopendir took, and the caller's
    // descriptor must stay open.
    const int own = ::dup (folder);

    // Any failure gives an empty list, the same as an empty folder.
    if (own < 0)
        return names;

    // The duplicate shares its read position with the caller's descriptor, which is why the
    // listing is rewound before reading.
    std::unique_ptr<DIR, DirCloser> listing (::fdopendir (own));

    if (listing == nullptr)
    {
        ::close (own);
        return names;
    }

    ::rewinddir (listing.get());

    while (const auto* entry = ::readdir (listing.get()))
        if (std::strcmp (entry->d_name, ".") != 0 && std::strcmp (entry->d_name, "..") != 0)
            names.emplace_back (entry->d_name);

    return names;
}

Descriptor openOwnFolder (int parent, const std::string& name)
{
    Descriptor folder (::openat (parent, name.c_str(), folderFlags));
    struct stat info
    {
    };

    // A failed open, a failed fstat and a foreign owner all give a closed Descriptor.
    if (! folder.isOpen() || ::fstat (folder.get(), &info) != 0 || ! isOursOrRoots (info))
        return {};

    return folder;
}

Descriptor openOwnFolder (const std::filesystem::path& folder)
{
    return openOwnFolder (AT_FDCWD, folder.string());
}

bool isOnlyOurs (const std::filesystem::path& folder, const Accounts& accounts)
{
    // A relative path has no root to walk up to and is refused.
    if (! folder.is_absolute())
        return false;

    struct stat below
    {
    };
    bool first = true;

    // lexically_normal drops "." and ".." first, so the walk goes up the folders the text names.
    // For /tmp/x, the check needs x to be ours and closed to others, then /tmp may be sticky
    // because x is ours, and / ends it.
    for (auto at = folder.lexically_normal();; at = at.parent_path())
    {
        struct stat info
        {
        };

        // lstat makes a symbolic link anywhere on the path fail as not a folder.
        if (::lstat (at.c_str(), &info) != 0 || ! S_ISDIR (info.st_mode) || ! isOursOrRoots (info))
            return false;

        // Others may add names here, but in a sticky folder they cannot touch ours.
        if (othersMayWrite (at.c_str(), info, accounts) && (first || (info.st_mode & S_ISVTX) == 0 || ! isOursOrRoots (below)))
            return false;

        if (at == at.root_path())
            return true;

        // Kept for the next level up, where a sticky folder passes only if this folder is ours or
        // root's.
        below = info;
        first = false;
    }
}

bool removeEntry (int parent, const std::string& name)
{
    // The parent's own Place, read through its descriptor, is the top that every entry below is
    // compared with.
    const auto top = placeOf (parent, "", AT_EMPTY_PATH);
    return top && removeWithin (parent, name, *top);
}

bool removeEntry (const std::filesystem::path& path)
{
    // A link as the parent's last piece fails to open. A bare name has an empty parent path, which
    // fails to open too.
    const Descriptor parent (::open (path.parent_path().c_str(), folderFlags));
    return parent.isOpen() && removeEntry (parent.get(), path.filename().string());
}

bool copyFolderInto (const std::filesystem::path& from, int parent, const std::string& name)
{
    const Descriptor source (::open (from.c_str(), folderFlags));
    struct stat info
    {
    };

    // mkdirat fails if the name already exists, so nothing already there is copied into, and the
    // new folder starts at 0700.
    if (! source.isOpen() || ::fstat (source.get(), &info) != 0 || ::mkdirat (parent, name.c_str(), 0700) != 0)
        return false;

    // Reopened by name with the owner check, filled, and only then given the source's mode.
    const auto target = openOwnFolder (parent, name);
    return target.isOpen() && copyContents (source.get(), target.get()) && ::fchmod (target.get(), info.st_mode & 0777) == 0;
}

} // namespace n5::update
