#include "update/WorkFolder.h"

#include <sys/stat.h>

#include <array>
#include <random>

namespace n5::update
{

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

    if (! error && isOnlyOurs (temporary))
    {
        parent = openOwnFolder (temporary);
        name = "hollin-update-" + newUuid();
        folder = temporary / name;
    }
    else
    {
        parent = std::move (beside);
        name = besideName;
        folder = installFolder.parent_path() / name;
    }

    wasMade = parent.isOpen() && ::mkdirat (parent.get(), name.c_str(), 0700) == 0;
}

WorkFolder::~WorkFolder()
{
    if (wasMade)
        removeEntry (parent.get(), name);
}

} // namespace n5::update
