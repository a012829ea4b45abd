#pragma once

#include "update/SafeFolders.h"

#include <filesystem>
#include <string>

namespace n5::update
{

/** A new random UUID, upper-case hexadecimal with hyphens (36 characters). */
std::string newUuid();

/** The install's private folder, readable by its owner only and removed with all it holds when
    this goes. It lies where no one else can change what it holds: in the temporary directory,
    as "hollin-update-" + a new UUID, when that directory passes isOnlyOurs; otherwise beside the
    install folder (whose parent the install has checked) as "." + its name + ".work". What an
    update that was killed left goes first, wherever it worked: beside the folder, as only the
    update that holds the install folder's lock makes one there; in the temporary directory, each
    folder that no update holds (each holds its own with a lock while it works). */
class WorkFolder
{
public:
    explicit WorkFolder (const std::filesystem::path& installFolder);
    ~WorkFolder();

    WorkFolder (const WorkFolder&) = delete;
    WorkFolder& operator= (const WorkFolder&) = delete;

    bool made() const noexcept { return wasMade; }
    const std::filesystem::path& path() const noexcept { return folder; }

private:
    Descriptor parent;
    Descriptor held; // the folder itself, locked while it is in use
    std::string name;
    std::filesystem::path folder;
    bool wasMade = false;
};

} // namespace n5::update
