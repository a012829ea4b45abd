#pragma once

#include <filesystem>
#include <string>

namespace n5::update
{

/** A new random UUID, upper-case hexadecimal with hyphens (36 characters). */
std::string newUuid();

/** The install's private folder in the temporary directory, "hollin-update-" + a new UUID, made
    readable by its owner only and removed with all it holds when this goes. */
class WorkFolder
{
public:
    WorkFolder();
    ~WorkFolder();

    WorkFolder (const WorkFolder&) = delete;
    WorkFolder& operator= (const WorkFolder&) = delete;

    bool made() const noexcept { return wasMade; }
    const std::filesystem::path& path() const noexcept { return folder; }

private:
    std::filesystem::path folder;
    bool wasMade = false;
};

} // namespace n5::update
