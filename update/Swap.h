#pragma once

#include "update/Installation.h"
#include "update/SafeFolders.h"

#include <chrono>
#include <filesystem>
#include <functional>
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

/** The program at `relative` (a clean relative path) inside the opened folder `folder`, opened
    piece by piece without following a link: a plain file its owner may run. Closed when there
    is none. [any thread] */
Descriptor openProgram (int folder, const std::filesystem::path& relative);

/** Starts the swap helper shipped in the staged copy, from `helper`, the helper's file opened in
    the copy that was verified (never by its path, which could name another file by then), in its
    own session, handing it the read end of a pipe whose write end this process keeps open until
    it ends, and `lock` (the update's lock on the install folder, or -1), which it holds until it
    has swapped. Gives that write end, or nothing when the helper did not start. [any thread] */
std::optional<int> startSwapHelper (const SwapPlan& plan, int helper, int lock = -1);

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
    be done the folder is left or put back as it was and the staged copy removed. Acts only in a
    folder no one else may write to, on folders of this user's, and follows no symbolic link.
    Returns whether the new copy is in place. `betweenRenames` is called, where there are two
    renames, between them (tests stop the swap there). */
bool swapFolders (const SwapPlan& plan, Exchange exchange = Exchange::atomic, const std::function<void()>& betweenRenames = {});

/** After a swap cut off between its two renames (no folder, the previous copy set aside and the
    staged copy still beside it), puts the previous copy back and removes the staged copy. Gives
    whether it put the folder back. */
bool putBackInterruptedSwap (const SwapPlan& plan);

/** The same, seen from a copy that starts: when `folder` (where it runs) is the set-aside or the
    staged copy of a swap that was cut off, puts the previous copy back in its place. Gives the
    install folder then. [the start of the application or the helper] */
std::optional<std::filesystem::path> putBackInterruptedSwapFrom (const std::filesystem::path& folder);

/** swapFolders, then starts the program without arguments: the new copy's after a good swap,
    the previous copy's after a failed one, each from its file opened in its copy before the
    folders traded places (never by its path, which may name another folder by then). A staged
    copy whose program cannot be opened is not swapped in. `swapped` is called once the folders
    are where they end up, before the program starts (tests put another folder in place there).
    Gives whether the new copy is in place. */
bool swapAndStart (const SwapPlan& plan, const std::function<void()>& swapped = {});

/** The helper's whole run: waits for the application on descriptor 3 (at most 30 s), then
    swapAndStart, holding the update's lock on descriptor 5 (when it was handed one) until it
    ends. */
int runSwapHelper (const std::vector<std::string>& arguments);

} // namespace n5::update
