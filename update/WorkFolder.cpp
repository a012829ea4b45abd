#include "update/WorkFolder.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <random>
#include <string_view>

namespace n5::update
{
namespace
{
constexpr std::string_view temporaryPrefix = "hollin-update-";

bool isUuid (std::string_view text)
{
    if (text.size() != 36)
        return false;

    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];

        if (hyphen ? c != '-' : ! ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }

    return true;
}

bool isTemporaryWork (const std::string& name)
{
    return name.starts_with (temporaryPrefix) && isUuid (std::string_view (name).substr (temporaryPrefix.size()));
}

// An update holds its work folder locked until it has removed it: one that can be locked is what
// an update that was killed left.
void clearAbandonedWork (int temporary)
{
    for (const auto& name : namesIn (temporary))
    {
        if (! isTemporaryWork (name))
            continue;

        const auto folder = openOwnFolder (temporary, name);
        struct stat info
        {
        };

        if (folder.isOpen() && ::fstat (folder.get(), &info) == 0 && info.st_uid == ::geteuid() && ::flock (folder.get(), LOCK_EX | LOCK_NB) == 0 && isEntryOf (temporary, name, folder.get()))
            removeEntry (temporary, name);
    }
}
} // namespace

std::string newUuid()
{
    std::random_device random;
    std::array<unsigned char, 16> bytes {};

    for (auto& byte : bytes)
        byte = static_cast<unsigned char> (random());

    bytes[6] = static_cast<unsigned char> ((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char> ((bytes[8] & 0x3f) | 0x80); // RFC 4122 variant

    static constexpr char hex[] = "0123456789ABCDEF";
    std::string text;

    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';

        text += hex[bytes[i] >> 4];
        text += hex[bytes[i] & 0x0f];
    }

    return text;
}

WorkFolder::WorkFolder (const std::filesystem::path& installFolder)
{
    // What an update that was killed left beside the folder goes first, wherever this one works.
    auto beside = openOwnFolder (installFolder.parent_path());
    const auto besideName = "." + installFolder.filename().string() + ".work";

    if (beside.isOpen())
        removeEntry (beside.get(), besideName);

    std::error_code error;
    const auto temporary = std::filesystem::temp_directory_path (error).lexically_normal();

    if (error || ! isOnlyOurs (temporary))
    {
        parent = std::move (beside);
        name = besideName;
        folder = installFolder.parent_path() / name;
        wasMade = parent.isOpen() && ::mkdirat (parent.get(), name.c_str(), 0700) == 0;
        return;
    }

    parent = openOwnFolder (temporary);

    if (! parent.isOpen())
        return;

    clearAbandonedWork (parent.get());

    // Locked as soon as it is made; one that another update cleared in between is given up.
    for (int attempt = 0; attempt < 8 && ! wasMade; ++attempt)
    {
        name = std::string (temporaryPrefix) + newUuid();

        if (::mkdirat (parent.get(), name.c_str(), 0700) != 0)
            break;

        held = openOwnFolder (parent.get(), name);
        const bool locked = held.isOpen() && (::flock (held.get(), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK);
        wasMade = locked && isEntryOf (parent.get(), name, held.get());
    }

    folder = temporary / name;
}

WorkFolder::~WorkFolder()
{
    // Removed while still locked (held goes after this), so no other update takes it for one
    // left behind.
    if (wasMade)
        removeEntry (parent.get(), name);
}

} // namespace n5::update
