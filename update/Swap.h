#pragma once

#include "update/Installation.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace n5::update
{

/** The folders of one swap, all beside each other. */
struct SwapPlan
{
    std::filesystem::path folder;  ///< the install folder, replaced
    std::filesystem::path staged;  ///< folder's parent / ("." + name + ".update"): the verified new copy
    std::filesystem::path old;     ///< folder's parent / ("." + name + ".old"): only while swapping
    std::filesystem::path program; ///< the executable to start afterwards, relative to folder

    static SwapPlan of (const HollinUpdate::Installation& installation);

    /** The helper's arguments after its own path. */
    std::vector<std::string> arguments() const;

    /** From the helper's arguments; nothing unless they name sibling folders and a program
        inside the folder. */
    static std::optional<SwapPlan> fromArguments (const std::vector<std::string>& arguments);
};

/** Starts the swap helper shipped in the staged copy, in its own session, handing it the read
    end of a pipe whose write end this process keeps open until it ends. Gives that write end, or
    nothing when the helper did not start. [any thread] */
std::optional<int> startSwapHelper (const SwapPlan& plan);

// The helper's side.

/** Waits until every writer of the pipe has gone, or at most limit. */
void waitForWritersToEnd (int readEnd, std::chrono::milliseconds limit);

/** How folders trade places: atomically, or (where the file system cannot) by two renames. */
enum class Exchange
{
    atomic,
    twoRenames
};

/** Puts the staged copy in place of the folder and removes the previous one; when that cannot
    be done the folder is left or put back as it was and the staged copy removed. Returns whether
    the new copy is in place. */
bool swapFolders (const SwapPlan& plan, Exchange exchange = Exchange::atomic);

/** The helper's whole run: waits for the application on descriptor 3 (at most 30 s), swaps, and
    starts the program in the folder without arguments. */
int runSwapHelper (const std::vector<std::string>& arguments);

} // namespace n5::update
