#include "update/Spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/auxv.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <string_view>
#include <utility>

extern char** environ;

namespace n5::update
{
namespace
{
constexpr int handOverDescriptor = 3;
constexpr int programDescriptor = 4;
constexpr int heldOpenDescriptor = 5;
constexpr const char* programByDescriptor = "/proc/self/fd/4";

// Frees the spawn set-up however the start went.
struct SpawnSetUp
{
    posix_spawn_file_actions_t actions {};
    posix_spawnattr_t attributes {};

    SpawnSetUp()
    {
        posix_spawn_file_actions_init (&actions);
        posix_spawnattr_init (&attributes);
    }

    ~SpawnSetUp()
    {
        posix_spawn_file_actions_destroy (&actions);
        posix_spawnattr_destroy (&attributes);
    }

    SpawnSetUp (const SpawnSetUp&) = delete;
    SpawnSetUp& operator= (const SpawnSetUp&) = delete;
};

// A descriptor copied above the few the child gets, closed again here.
struct Lifted
{
    int fd = -1;
    bool wanted = false;

    explicit Lifted (int from) : fd (from >= 0 ? ::fcntl (from, F_DUPFD_CLOEXEC, 10) : -1), wanted (from >= 0) {}
    ~Lifted()
    {
        if (fd >= 0)
            ::close (fd);
    }

    Lifted (const Lifted&) = delete;
    Lifted& operator= (const Lifted&) = delete;

    bool ok() const noexcept { return fd >= 0 || ! wanted; }
};
} // namespace

std::optional<pid_t> spawn (const std::filesystem::path& program, const std::vector<std::string>& arguments, const SpawnOptions& options)
{
    SpawnSetUp setUp;
    bool ok = true;

    if (options.quiet)
    {
        ok = ok && posix_spawn_file_actions_addopen (&setUp.actions, 0, "/dev/null", O_RDONLY, 0) == 0;
        ok = ok && posix_spawn_file_actions_addopen (&setUp.actions, 1, "/dev/null", O_WRONLY, 0) == 0;
        ok = ok && posix_spawn_file_actions_adddup2 (&setUp.actions, 1, 2) == 0;
    }

    // Copies above the numbers they move to, so that one never lands on the other. The very
    // program file that was opened runs, whatever its path names by then; it stays open for a
    // script's interpreter to read.
    const Lifted handOver (options.handOver), programFile (options.program), heldOpen (options.heldOpen);
    ok = ok && handOver.ok() && programFile.ok() && heldOpen.ok();

    const std::pair<int, int> moves[] = { { handOver.fd, handOverDescriptor },
                                          { programFile.fd, programDescriptor },
                                          { heldOpen.fd, heldOpenDescriptor } };
    int keep = handOverDescriptor - 1;

    for (const auto& [from, to] : moves)
        if (from >= 0)
            keep = to;

    // What is not handed over is closed, the numbers below the last one handed over included.
    for (const auto& [from, to] : moves)
        if (to <= keep)
            ok = ok && (from >= 0 ? posix_spawn_file_actions_adddup2 (&setUp.actions, from, to) : posix_spawn_file_actions_addclose (&setUp.actions, to)) == 0;

    ok = ok && posix_spawn_file_actions_addclosefrom_np (&setUp.actions, keep + 1) == 0;

    // Whatever the parent blocks or ignores (handled signals reset on their own), the child
    // starts plain.
    sigset_t none, ignorable;
    sigemptyset (&none);
    sigemptyset (&ignorable);

    for (const int signal : { SIGPIPE, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGCHLD, SIGUSR1, SIGUSR2 })
        sigaddset (&ignorable, signal);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;

    if (options.newSession)
        flags |= POSIX_SPAWN_SETSID;

    ok = ok && posix_spawnattr_setsigmask (&setUp.attributes, &none) == 0;
    ok = ok && posix_spawnattr_setsigdefault (&setUp.attributes, &ignorable) == 0;
    ok = ok && posix_spawnattr_setflags (&setUp.attributes, flags) == 0;

    if (! ok)
        return std::nullopt;

    std::vector<char*> argv;

    for (const auto& argument : arguments)
        argv.push_back (const_cast<char*> (argument.c_str()));

    argv.push_back (nullptr);

    pid_t child = 0;

    const auto* path = options.program >= 0 ? programByDescriptor : program.c_str();

    if (posix_spawn (&child, path, &setUp.actions, &setUp.attributes, argv.data(), environ) != 0)
        return std::nullopt;

    return child;
}

void nameAfterProgramFile()
{
    // The path this process was started by, as execve was given it.
    const auto* started = reinterpret_cast<const char*> (::getauxval (AT_EXECFN));

    if (started == nullptr || ! (std::string_view (started).starts_with ("/proc/self/fd/") || std::string_view (started).starts_with ("/dev/fd/")))
        return;

    std::error_code error;
    auto file = std::filesystem::read_symlink ("/proc/self/exe", error).filename().string();

    if (error)
        return;

    // The file's link reads so once it is removed (a copy swapped out while it runs).
    if (constexpr std::string_view removed = " (deleted)"; file.ends_with (removed))
        file.resize (file.size() - removed.size());

    if (! file.empty())
        ::prctl (PR_SET_NAME, file.c_str()); // the kernel keeps the first 15 bytes
}

} // namespace n5::update
