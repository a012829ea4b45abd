#pragma once

#include "update/Accounts.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace n5::update
{

/** An open file descriptor, closed when this goes. */
class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor (int fd) noexcept : value (fd) {}
    ~Descriptor();

    Descriptor (Descriptor&& other) noexcept : value (std::exchange (other.value, -1)) {}
    Descriptor& operator= (Descriptor&& other) noexcept;

    Descriptor (const Descriptor&) = delete;
    Descriptor& operator= (const Descriptor&) = delete;

    int get() const noexcept { return value; }
    bool isOpen() const noexcept { return value >= 0; }

private:
    int value = -1;
};

/** Opens a folder of ours for the *at() calls: never through a symbolic link as its last piece,
    and only when this user owns it. */
Descriptor openOwnFolder (const std::filesystem::path& folder);
Descriptor openOwnFolder (int parent, const std::string& name);

/** Whether only this user (and root) can change what a folder holds: it and every folder above
    it belong to this user or root, and none of them lets anyone else write (through its mode,
    a group that is not this user's alone, or its ACL), except a sticky folder above it (such as
    /tmp) whose next piece is this user's or root's. [any thread] */
bool isOnlyOurs (const std::filesystem::path& folder, const Accounts& accounts = SystemAccounts {});

/** Whether the entry `name` in the folder `parent` is the open file `opened` (not through a
    link): it was not removed or replaced since it was opened. [any thread] */
bool isEntryOf (int parent, const std::string& name, int opened);

/** The names in an opened folder, "." and ".." left out. [any thread] */
std::vector<std::string> namesIn (int folder);

/** Removes the entry `name` in the folder `parent` with everything under it, without following
    a symbolic link anywhere (a link is removed, not its target), and makes each folder writable
    first so that a read-only folder inside does not stop it. It stays on parent's file system
    and mount: what lies on another (a bind mount inside, say) is left as it is, with the folders
    that lead to it. Gives whether nothing is left of it. [any thread] */
bool removeEntry (int parent, const std::string& name);

/** The same for a path, its folder opened as with openOwnFolder's rules for the parent. */
bool removeEntry (const std::filesystem::path& path);

/** Copies the folder `from` into the new folder `name` in `parent` (which must not exist yet),
    creating every entry afresh so that nothing already there is written through; symbolic links
    are copied as links. [any thread] */
bool copyFolderInto (const std::filesystem::path& from, int parent, const std::string& name);

} // namespace n5::update
