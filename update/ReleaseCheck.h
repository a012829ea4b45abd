#pragma once

#include "update/Installation.h"
#include "update/SafeExtract.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace n5::update
{

/** What an install asks of an unpacked release besides what the unpacking allows: one folder at
    the archive's top, whose bundle.json names the running identifier, holding the program where
    the running one lies and the swap helper, both plain files. */
struct ReleaseLayout
{
    std::string identifier;        ///< bundle.json's "identifier", e.g. "audio.hollin.n-5"
    std::filesystem::path program; ///< relative to the install folder, e.g. bin/N-5

    static ReleaseLayout of (const HollinUpdate::Installation& installation);
};

/** How much of a release the updater takes at most: the install brings down and the release
    check passes no more. */
struct ReleaseLimits
{
    std::uint64_t archiveBytes = std::uint64_t (512) << 20; ///< the archive itself, as brought down
    ExtractLimits unpacking;
};

/** Why the updater would not take a release. */
struct Refusal
{
    std::string_view text; ///< what the update card says: one of HollinUpdate::text
    std::string why;       ///< what is wrong with the release, for whoever made it
};

/** A release the updater takes, unpacked. */
struct TakenRelease
{
    HollinUpdate::Installation copy; ///< the install folder it holds, inside the scratch folder
    std::size_t entries = 0;         ///< members unpacked
    std::uint64_t bytes = 0;         ///< the plain files' sizes, holes included
};

/** Whether the updater takes a release's archive (an open file), deciding for the install and
    the release check alike: its size within the limits (read before anything else), then
    unpacked into `scratch` (an empty folder) within them, then its layout; its program and swap
    helper must be plain files their owner may run, reached without a symbolic link, and its
    bundle.json must carry a "build" later than 0. The install also asks the build to be later
    than the running one, which only it knows. [any thread] */
std::variant<TakenRelease, Refusal> takeRelease (int archive, const ReleaseLayout& layout, const std::filesystem::path& scratch,
                                                 const ReleaseLimits& limits = {});

/** takeRelease as the release check reports it: what was unpacked, or the refusal's reason as
    the fault. [any thread] */
Unpacked checkRelease (int archive, const ReleaseLayout& layout, const std::filesystem::path& scratch, const ReleaseLimits& limits = {});

} // namespace n5::update
