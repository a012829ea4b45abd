#include "update/UpdateLock.h"

#include "update/Accounts.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace n5::update
{
namespace
{
namespace fs = std::filesystem;

std::optional<fs::path> homeFolder()
{
    if (const char* home = std::getenv ("HOME"); home != nullptr && home[0] == '/')
        return fs::path (home);

    if (const auto home = homeFolderOf (::geteuid()); home && home->starts_with ('/'))
        return fs::path (*home);

    return std::nullopt;
}

// The user's own cache folder for N-5, made (0700) where it is missing. Nothing unless no one
// else can change what it holds.
Descriptor openCacheFolder()
{
    fs::path cache;

    if (const char* xdg = std::getenv ("XDG_CACHE_HOME"); xdg != nullptr && xdg[0] == '/')
        cache = xdg;
    else if (const auto home = homeFolder())
        cache = *home / ".cache";
    else
        return {};

    const auto folder = (cache / "N-5").lexically_normal();
    ::mkdir (cache.c_str(), 0700);
    ::mkdir (folder.c_str(), 0700);

    return isOnlyOurs (folder) ? openOwnFolder (folder) : Descriptor {};
}

// Named after where the install folder lies rather than what lies there: a swap keeps the name.
std::optional<std::string> lockName (const fs::path& installFolder)
{
    struct stat parent
    {
    };

    if (::stat (installFolder.parent_path().c_str(), &parent) != 0)
        return std::nullopt;

    std::uint64_t hash = 14695981039346656037ull; // FNV-1a

    for (const unsigned char c : installFolder.filename().string())
        hash = (hash ^ c) * 1099511628211ull;

    std::array<char, 96> name {};
    std::snprintf (name.data(), name.size(), "update-%" PRIx64 "-%" PRIx64 "-%016" PRIx64 ".lock",
                   static_cast<std::uint64_t> (parent.st_dev), static_cast<std::uint64_t> (parent.st_ino), hash);
    return std::string (name.data());
}

// Made 0600, so only this user's processes can open it: an ACL's named entries cannot reach past
// the group bits. One that has been opened up since is replaced, as someone may hold it open.
Descriptor openLockFile (int folder, const std::string& name)
{
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        Descriptor file (::openat (folder, name.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
        struct stat info
        {
        };

        if (! file.isOpen() || ::fstat (file.get(), &info) != 0)
            return {};

        if (S_ISREG (info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0)
            return file;

        if (::unlinkat (folder, name.c_str(), 0) != 0)
            return {};
    }

    return {};
}
} // namespace

std::optional<UpdateLock> UpdateLock::take (const std::filesystem::path& folder, const std::atomic<bool>* abandon)
{
    const auto locks = openCacheFolder();
    const auto name = lockName (folder);

    if (! locks.isOpen() || ! name)
        return UpdateLock (Descriptor {});

    for (;;)
    {
        auto file = openLockFile (locks.get(), *name);

        if (! file.isOpen())
            return UpdateLock (Descriptor {});

        if (::flock (file.get(), LOCK_EX | LOCK_NB) == 0)
        {
            // Replaced while this waited: the lock is the one the name now gives.
            if (isEntryOf (locks.get(), *name, file.get()))
                return UpdateLock (std::move (file));

            continue;
        }

        if (errno != EWOULDBLOCK && errno != EINTR)
            return UpdateLock (Descriptor {});

        if (abandon != nullptr && abandon->load())
            return std::nullopt;

        std::this_thread::sleep_for (std::chrono::milliseconds (50));
    }
}

} // namespace n5::update
