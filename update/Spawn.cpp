#include "update/Spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace n5::update
{
namespace
{
constexpr int handOverDescriptor = 3;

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

    if (options.handOver >= 0)
        ok = ok && posix_spawn_file_actions_adddup2 (&setUp.actions, options.handOver, handOverDescriptor) == 0;

    ok = ok && posix_spawn_file_actions_addclosefrom_np (&setUp.actions, options.handOver >= 0 ? handOverDescriptor + 1 : handOverDescriptor) == 0;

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

    if (posix_spawn (&child, program.c_str(), &setUp.actions, &setUp.attributes, argv.data(), environ) != 0)
        return std::nullopt;

    return child;
}

} // namespace n5::update
