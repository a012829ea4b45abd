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

WorkFolder::WorkFolder()
{
    std::error_code error;
    auto temporary = std::filesystem::temp_directory_path (error);

    if (error)
        temporary = "/tmp";

    folder = temporary / ("hollin-update-" + newUuid());
    wasMade = ::mkdir (folder.c_str(), 0700) == 0;
}

WorkFolder::~WorkFolder()
{
    if (wasMade)
    {
        std::error_code ignored;
        std::filesystem::remove_all (folder, ignored);
    }
}

} // namespace n5::update
