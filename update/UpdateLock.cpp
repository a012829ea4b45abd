#include "update/UpdateLock.h"

#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace n5::update
{
namespace
{
bool isSameFile (int folder, const std::filesystem::path& path)
{
    struct stat held
    {
    }, named {};
    return ::fstat (folder, &held) == 0 && ::lstat (path.c_str(), &named) == 0 && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}
} // namespace

std::optional<UpdateLock> UpdateLock::take (const std::filesystem::path& folder, const std::atomic<bool>* abandon)
{
    for (;;)
    {
        auto opened = openOwnFolder (folder);

        if (! opened.isOpen())
            return std::nullopt;

        if (::flock (opened.get(), LOCK_EX | LOCK_NB) == 0)
        {
            // A swap while this waited put another folder under the name: lock that one.
            if (isSameFile (opened.get(), folder))
                return UpdateLock (std::move (opened));

            continue;
        }

        if (errno != EWOULDBLOCK && errno != EINTR)
            return UpdateLock (std::move (opened));

        if (abandon != nullptr && abandon->load())
            return std::nullopt;

        std::this_thread::sleep_for (std::chrono::milliseconds (50));
    }
}

} // namespace n5::update
