#include "update/Swap.h"

#include "update/Spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace n5::update
{
namespace
{
constexpr int waitDescriptor = 3;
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

void removeQuietly (const std::filesystem::path& path)
{
    std::error_code ignored;
    std::filesystem::remove_all (path, ignored);
}

bool renamed (const std::filesystem::path& from, const std::filesystem::path& to)
{
    return ::rename (from.c_str(), to.c_str()) == 0;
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

std::optional<int> startSwapHelper (const SwapPlan& plan)
{
    std::array<int, 2> ends {};

    if (::pipe2 (ends.data(), O_CLOEXEC) != 0)
        return std::nullopt;

    const auto helper = plan.staged / "bin" / HollinUpdate::swapHelperName;
    auto arguments = plan.arguments();
    arguments.insert (arguments.begin(), helper.string());

    const auto child = spawn (helper, arguments, { .newSession = true, .quiet = true, .handOver = ends[0] });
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

bool swapFolders (const SwapPlan& plan, Exchange exchange)
{
    removeQuietly (plan.old);

    if (exchange == Exchange::atomic)
    {
        if (::renameat2 (AT_FDCWD, plan.staged.c_str(), AT_FDCWD, plan.folder.c_str(), RENAME_EXCHANGE) == 0)
        {
            removeQuietly (plan.staged); // now the previous copy
            return true;
        }

        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        {
            removeQuietly (plan.staged);
            return false;
        }
    }

    if (! renamed (plan.folder, plan.old))
    {
        removeQuietly (plan.staged);
        return false;
    }

    if (! renamed (plan.staged, plan.folder))
    {
        std::error_code error;

        if (! std::filesystem::exists (plan.folder, error) && ! error)
            renamed (plan.old, plan.folder);

        removeQuietly (plan.staged);
        return false;
    }

    removeQuietly (plan.old);
    return true;
}

int runSwapHelper (const std::vector<std::string>& arguments)
{
    const auto plan = SwapPlan::fromArguments (arguments);

    if (! plan)
        return 2;

    // Hold no folder of the swap as the working directory.
    if (::chdir ("/") != 0)
        return 2;

    waitForWritersToEnd (waitDescriptor, longestWait);
    ::close (waitDescriptor);

    const bool swapped = swapFolders (*plan);

    // The new program after a good swap, the previous one after a failed one.
    const auto program = plan->folder / plan->program;
    spawn (program, { program.string() }, {});
    return swapped ? 0 : 1;
}

} // namespace n5::update
