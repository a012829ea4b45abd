/*
 * Reads a regular file whole, in binary mode, into a string. The size is checked before reading
 * and checked again after, so a file that grows in between is still refused.
 */
#include "update/FileText.h"

#include <fstream>
#include <iterator>

namespace n5::update
{

std::optional<std::string> readSmallFile (const std::filesystem::path& file, std::uint64_t maxBytes)
{
    std::error_code error;

    if (! std::filesystem::is_regular_file (file, error) || std::filesystem::file_size (file, error) > maxBytes || error)
        return std::nullopt;

    std::ifstream in (file, std::ios::binary);
    std::string text { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };

    if (in.bad() || text.size() > maxBytes)
        return std::nullopt;

    return text;
}

} // namespace n5::update
