#include "update/Swap.h"

#include "update/SafeFolders.h"
#include "update/Spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>

namespace n5::update
{
namespace
{
constexpr int waitDescriptor = 3;
constexpr int programDescriptor = 4; // the helper's own file, which it was started from
constexpr std::chrono::seconds longestWait { 30 };

bool isCleanRelative (const std::filesystem::path& path)
{
    if (path.empty() || path.is_absolute())
        return false;

    for (const auto& piece : path)
        if (piece == ".." || piece == "." || piece.empty())
            return false;

    return true;
}

std::string nameOf (const std::filesystem::path& path)
{
    return path.filename().string();
}

bool isOwnFolder (int parent, const std::filesystem::path& path)
{
    struct stat info
    {
    };
    return ::fstatat (parent, nameOf (path).c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR (info.st_mode) && info.st_uid == ::geteuid();
}

bool exists (int parent, const std::filesystem::path& path)
{
    struct stat info
    {
    };
    return ::fstatat (parent, nameOf (path).c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

int renameAt (int parent, const std::filesystem::path& from, const std::filesystem::path& to, unsigned flags)
{
    return ::renameat2 (parent, nameOf (from).c_str(), parent, nameOf (to).c_str(), flags);
}

// The folder holding the swap's three, when no one else may change what it holds.
Descriptor openSwapParent (const SwapPlan& plan)
{
    const auto parent = plan.folder.parent_path();
    return isOnlyOurs (parent) ? openOwnFolder (parent) : Descriptor {};
}

// Only the mark of a swap cut off counts: no folder, both copies beside it. (A folder that merely
// happens to be named like a set-aside copy stays where it is.)
bool putBack (int parent, const SwapPlan& plan)
{
    if (exists (parent, plan.folder) || ! isOwnFolder (parent, plan.old) || ! isOwnFolder (parent, plan.staged) || renameAt (parent, plan.old, plan.folder, RENAME_NOREPLACE) != 0)
        return false;

    removeEntry (parent, nameOf (plan.staged));
    return true;
}

// Each copy's program, opened before the folders traded places.
struct Programs
{
    Descriptor previous;
    Descriptor next;
};

Descriptor openProgramIn (int parent, const std::filesystem::path& copy, const std::filesystem::path& program)
{
    const auto folder = openOwnFolder (parent, nameOf (copy));
    return folder.isOpen() ? openProgram (folder.get(), program) : Descriptor {};
}

// The swap in the opened folder `at`. With `programs`, each copy's program is opened before the
// folders trade places, and a staged copy without one is not swapped in.
bool swapAt (int at, const SwapPlan& plan, Exchange exchange, const std::function<void()>& betweenRenames, Programs* programs)
{
    // A swap cut off before comes back first; then nothing set aside may stay in the way.
    putBack (at, plan);

    if (programs != nullptr)
        programs->previous = openProgramIn (at, plan.folder, plan.program);

    if (! exists (at, plan.folder) || ! removeEntry (at, nameOf (plan.old)))
        return false;

    if (programs != nullptr)
        programs->next = openProgramIn (at, plan.staged, plan.program);

    // The new copy takes the folder's own mode: one its user closed stays closed.
    struct stat current
    {
    };
    const auto incoming = openOwnFolder (at, nameOf (plan.staged));
    const auto keepMode = [&] { ::fchmod (incoming.get(), current.st_mode & 07777); };

    if (! incoming.isOpen() || ::fstatat (at, nameOf (plan.folder).c_str(), &current, AT_SYMLINK_NOFOLLOW) != 0 || ! isOwnFolder (at, plan.staged) || (programs != nullptr && ! programs->next.isOpen()))
    {
        removeEntry (at, nameOf (plan.staged));
        return false;
    }

    if (exchange == Exchange::atomic)
    {
        if (renameAt (at, plan.staged, plan.folder, RENAME_EXCHANGE) == 0)
        {
            keepMode();
            removeEntry (at, nameOf (plan.staged)); // now the previous copy
            return true;
        }

        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        {
            removeEntry (at, nameOf (plan.staged));
            return false;
        }
    }

    if (renameAt (at, plan.folder, plan.old, RENAME_NOREPLACE) != 0)
    {
        removeEntry (at, nameOf (plan.staged));
        return false;
    }

    if (betweenRenames)
        betweenRenames();

    if (renameAt (at, plan.staged, plan.folder, RENAME_NOREPLACE) != 0)
    {
        renameAt (at, plan.old, plan.folder, RENAME_NOREPLACE);
        removeEntry (at, nameOf (plan.staged));
        return false;
    }

    keepMode();
    removeEntry (at, nameOf (plan.old));
    return true;
}
} // namespace

SwapPlan SwapPlan::of (const HollinUpdate::Installation& installation)
{
    const auto name = installation.folder.filename().string();
    const auto parent = installation.folder.parent_path();
    return { installation.folder, parent / ("." + name + ".update"), parent / ("." + name + ".old"),
             installation.executable.lexically_relative (installation.folder) };
}

std::vector<std::string> SwapPlan::arguments() const
{
    return { folder.string(), staged.string(), old.string(), program.string() };
}

std::optional<SwapPlan> SwapPlan::fromArguments (const std::vector<std::string>& arguments)
{
    if (arguments.size() != 4)
        return std::nullopt;

    SwapPlan plan { arguments[0], arguments[1], arguments[2], arguments[3] };
    const auto parent = plan.folder.parent_path();
    const auto isSibling = [&] (const std::filesystem::path& p) { return p.parent_path() == parent && p.filename().string().starts_with ('.') && p != plan.folder; };

    if (! plan.folder.is_absolute() || plan.folder.lexically_normal() != plan.folder || ! plan.folder.has_filename() || ! isSibling (plan.staged) || ! isSibling (plan.old) || plan.staged == plan.old || ! isCleanRelative (plan.program))
        return std::nullopt;

    return plan;
}

Descriptor openProgram (int folder, const std::filesystem::path& relative)
{
    if (! isCleanRelative (relative))
        return {};

    Descriptor inside;
    int at = folder;

    for (auto piece = relative.begin(); std::next (piece) != relative.end(); ++piece)
    {
        inside = Descriptor (::openat (at, piece->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));

        if (! inside.isOpen())
            return {};

        at = inside.get();
    }

    Descriptor program (::openat (at, relative.filename().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info
    {
    };

    if (! program.isOpen() || ::fstat (program.get(), &info) != 0 || ! S_ISREG (info.st_mode) || (info.st_mode & S_IXUSR) == 0)
        return {};

    return program;
}

std::optional<int> startSwapHelper (const SwapPlan& plan, int helper, int lock)
{
    std::array<int, 2> ends {};

    if (::pipe2 (ends.data(), O_CLOEXEC) != 0)
        return std::nullopt;

    const auto helperPath = plan.staged / "bin" / HollinUpdate::swapHelperName;
    auto arguments = plan.arguments();
    arguments.insert (arguments.begin(), helperPath.string());

    const auto child = spawn (helperPath, arguments, { .newSession = true, .quiet = true, .handOver = ends[0], .program = helper, .heldOpen = lock });
    ::close (ends[0]);

    if (! child)
    {
        ::close (ends[1]);
        return std::nullopt;
    }

    return ends[1];
}

void waitForWritersToEnd (int readEnd, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;

    for (;;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now());

        if (left.count() <= 0)
            return;

        pollfd watch { readEnd, POLLIN, 0 };
        const int ready = ::poll (&watch, 1, static_cast<int> (left.count()));

        if (ready < 0 && errno == EINTR)
            continue;

        if (ready <= 0)
            return;

        // Nothing is ever written: data is only drained, and the end of file is the signal.
        std::array<char, 64> drain {};
        const auto got = ::read (readEnd, drain.data(), drain.size());

        if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN))
            return;
    }
}

bool swapFolders (const SwapPlan& plan, Exchange exchange, const std::function<void()>& betweenRenames)
{
    const auto parent = openSwapParent (plan);
    return parent.isOpen() && swapAt (parent.get(), plan, exchange, betweenRenames, nullptr);
}

bool putBackInterruptedSwap (const SwapPlan& plan)
{
    const auto parent = openSwapParent (plan);
    return parent.isOpen() && putBack (parent.get(), plan);
}

std::optional<std::filesystem::path> putBackInterruptedSwapFrom (const std::filesystem::path& folder)
{
    const auto name = nameOf (folder);

    for (const std::string_view ending : { ".old", ".update" })
    {
        if (name.size() > ending.size() + 1 && name.starts_with ('.') && name.ends_with (ending))
        {
            const auto installed = folder.parent_path() / name.substr (1, name.size() - ending.size() - 1);
            const auto plan = SwapPlan::of ({ installed, installed / "bin", {} });

            if (putBackInterruptedSwap (plan))
                return installed;
        }
    }

    return std::nullopt;
}

bool swapAndStart (const SwapPlan& plan, const std::function<void()>& swapped)
{
    const auto parent = openSwapParent (plan);
    Programs programs;
    const bool inPlace = parent.isOpen() && swapAt (parent.get(), plan, Exchange::atomic, {}, &programs);

    if (swapped)
        swapped();

    // The new program after a good swap, the previous one after a failed one.
    const auto& program = inPlace ? programs.next : programs.previous;
    const auto path = plan.folder / plan.program;

    if (program.isOpen())
        spawn (path, { path.string() }, { .program = program.get() });

    return inPlace;
}

int runSwapHelper (const std::vector<std::string>& arguments)
{
    const auto plan = SwapPlan::fromArguments (arguments);

    if (! plan)
        return 2;

    // Hold no folder of the swap as the working directory.
    if (::chdir ("/") != 0)
        return 2;

    // Descriptor 5, the update's lock on the install folder, stays open until this ends: no other
    // update of the folder starts before the swap is done.
    waitForWritersToEnd (waitDescriptor, longestWait);
    ::close (waitDescriptor);
    ::close (programDescriptor);

    return swapAndStart (*plan) ? 0 : 1;
}

} // namespace n5::update
