#pragma once

#include "update/Check.h"
#include "update/Installation.h"
#include "update/Release.h"
#include "update/SafeFolders.h"
#include "update/UpdateLock.h"

#include <functional>
#include <string>
#include <variant>

namespace n5::HollinUpdate
{

/** The steps of an install that its caller is told of, in order. */
enum class Step
{
    bringingDown, ///< the archive and its signature come down: the only step with progress
    checking,     ///< its signature, contents and build are checked and it is staged
    reopening     ///< the swap helper starts and the application ends
};

/** What the install tells its caller while it works; each is called on the install's thread. */
struct InstallCallbacks
{
    std::function<void (Step, const std::string&)> say; ///< each step as it begins, with its text: "BRINGING DOWN 1.2…", "CHECKING IT…", "REOPENING AS 1.2…"
    std::function<void (double)> progress;              ///< download fractions 0 to 1
    std::function<void()> leaving;                      ///< once, just before the swap helper starts
};

/** Brings the release down, checks its signature against the installed update key, unpacks it
    safely, stages the new copy beside the installation and hands over to the swap helper, then
    ends the process with status 0 (0.3 s after the helper started). Returns only on failure,
    with the text that says why; nothing of the installation has changed then, and nothing the
    install made is left. The source is the one the release was read from: a file URL archive is
    taken only from a file URL feed. An installation whose folder lies where anyone else may
    write (a shared folder such as /tmp) is refused with the text that asks for a folder of the
    user's own. [a background thread; blocks] */
std::string install (const Release& release, const Installation& installation, const Source& source,
                     const InstallCallbacks& callbacks);

} // namespace n5::HollinUpdate

namespace n5::update
{

/** A verified new copy, lying beside the installation as the swap's staged folder. */
struct Staged
{
    std::filesystem::path folder;
    Descriptor opened;              ///< the folder as made: what starts from it starts from this
    std::optional<UpdateLock> lock; ///< held until the swap helper has taken it over
};

/** The install up to the swap: a failure text, or the staged copy. It waits while another
    update of the same install folder runs, and takes no build that is not newer than the one
    the folder then holds. `checked` is called with the archive's path once its seal held,
    before it is unpacked (tests change what the path names there). */
std::variant<std::string, Staged> stage (const HollinUpdate::Release& release, const HollinUpdate::Installation& installation,
                                         const HollinUpdate::Source& source, const HollinUpdate::InstallCallbacks& callbacks,
                                         const std::function<void (const std::filesystem::path& archive)>& checked = {});

} // namespace n5::update
