#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace n5::update
{

/** A regular file's whole contents, or nothing when it is missing, not a plain file, or longer
    than maxBytes. */
std::optional<std::string> readSmallFile (const std::filesystem::path& file, std::uint64_t maxBytes);

} // namespace n5::update
