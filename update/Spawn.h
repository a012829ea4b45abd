#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace n5::update
{

/** How a child starts. It inherits the environment and no descriptors beyond 0 to 2 (and the
    ones handed over as descriptors 3 to 5). */
struct SpawnOptions
{
    bool newSession = false; ///< its own session, so it outlives ours
    bool quiet = false;      ///< standard input, output and error on /dev/null
    int handOver = -1;       ///< a descriptor the child gets as 3; -1: none
    int program = -1;        ///< an open program file to run instead of the path (which is then only argv[0]); -1: none
    int heldOpen = -1;       ///< a descriptor the child gets as 5 and only keeps open (a lock it then holds too); -1: none
};

/** Starts program (an absolute path) with the arguments (argv[0] is the program's path); no
    shell. Gives the child's id, or nothing when it did not start. [any thread] */
std::optional<pid_t> spawn (const std::filesystem::path& program, const std::vector<std::string>& arguments, const SpawnOptions& options);

/** Names this process after the file it runs, as the kernel names a program started by its
    path, when it was started from an open file instead (SpawnOptions::program): the kernel
    names that one after the descriptor's number, "4", which is what ps, top and pgrep then
    show. Any other start keeps the name the kernel gave it. Call it first in main, before any
    thread starts: threads take their name from the one that made them. */
void nameAfterProgramFile();

} // namespace n5::update
