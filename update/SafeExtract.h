#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace n5::update
{

/** What one archive may hold at most. */
struct ExtractLimits
{
    std::size_t entries = 20000;
    std::uint64_t bytes = std::uint64_t (2) << 30;
};

/** What an unpacking came to. */
struct Unpacked
{
    std::string fault;       ///< empty when all of it was unpacked; otherwise why not, for people to read
    std::size_t entries = 0; ///< members unpacked
    std::uint64_t bytes = 0; ///< the plain files' sizes, holes included

    explicit operator bool() const noexcept { return fault.empty(); }
};

/** Unpacks a tar archive compressed with xz, the open plain file `archive` read from its start,
    into the folder `into` (which exists and is empty).

    Only plain files, folders and symbolic links that point down into their own folder are
    taken; a member with an absolute path or a "..", a hard link, a device, a repeated member,
    more entries or bytes than the limits allow (a file counts its full size, the holes of a
    sparse file included), or any other format or compression fails the
    whole unpacking. Owners are not restored; modes keep their read and execute bits and the
    owner's write bit, and the owner may always read and write. Any fault stops it and makes the
    result false, saying why; what was unpacked then lies only inside `into`. [any thread] */
Unpacked extractTarXz (int archive, const std::filesystem::path& into, const ExtractLimits& limits = {});

/** The same for the file at a path, opened without following a link. */
Unpacked extractTarXz (const std::filesystem::path& archive, const std::filesystem::path& into, const ExtractLimits& limits = {});

} // namespace n5::update
