#include "update/Writers.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <vector>

namespace n5::update
{
namespace
{
// One entry of an access ACL as the kernel keeps it in its extended attribute: little-endian
// tag, permissions and id, after a 4-byte version.
struct AclEntry
{
    std::uint16_t tag = 0;
    std::uint16_t permissions = 0;
    std::uint32_t id = 0;
};

namespace acl
{
constexpr const char* attribute = "system.posix_acl_access";
constexpr std::uint32_t version = 2;
constexpr std::size_t headerSize = 4, entrySize = 8;
constexpr std::uint16_t owner = 0x01, user = 0x02, owningGroup = 0x04, group = 0x08, mask = 0x10, other = 0x20;
constexpr std::uint16_t write = 0x02;
} // namespace acl

std::uint32_t littleEndian (const unsigned char* bytes, std::size_t count)
{
    std::uint32_t value = 0;

    for (std::size_t i = count; i-- > 0;)
        value = (value << 8) | bytes[i];

    return value;
}

// The folder's access ACL: empty when it has none (or its file system keeps none), nothing when
// it cannot be read or makes no sense.
std::optional<std::vector<AclEntry>> accessAcl (const char* path)
{
    std::vector<unsigned char> bytes;

    for (int attempt = 0; attempt < 3; ++attempt)
    {
        const auto size = ::lgetxattr (path, acl::attribute, nullptr, 0);

        if (size < 0 && (errno == ENODATA || errno == ENOTSUP))
            return std::vector<AclEntry> {};

        if (size < 0)
            return std::nullopt;

        bytes.resize (static_cast<std::size_t> (size));
        const auto got = ::lgetxattr (path, acl::attribute, bytes.data(), bytes.size());

        if (got >= 0)
        {
            bytes.resize (static_cast<std::size_t> (got));
            break;
        }

        if (errno != ERANGE) // ERANGE: it grew in between
            return std::nullopt;

        bytes.clear();
    }

    if (bytes.size() < acl::headerSize || (bytes.size() - acl::headerSize) % acl::entrySize != 0 || littleEndian (bytes.data(), acl::headerSize) != acl::version)
        return std::nullopt;

    std::vector<AclEntry> entries;

    for (auto at = acl::headerSize; at < bytes.size(); at += acl::entrySize)
        entries.push_back ({ static_cast<std::uint16_t> (littleEndian (&bytes[at], 2)), static_cast<std::uint16_t> (littleEndian (&bytes[at + 2], 2)), littleEndian (&bytes[at + 4], 4) });

    return entries;
}

// Whether an ACL lets anyone but this user and root write. Named entries and the owning group's
// are held back by the mask (which the mode shows in place of the group's bits).
bool aclLetsOthersWrite (const std::vector<AclEntry>& entries, const struct stat& info, const Accounts& accounts)
{
    const auto me = ::geteuid();
    std::uint16_t mask = 07;

    for (const auto& entry : entries)
        if (entry.tag == acl::mask)
            mask = entry.permissions;

    for (const auto& entry : entries)
    {
        const bool writes = (entry.permissions & mask & acl::write) != 0;

        switch (entry.tag)
        {
            case acl::owner:
            case acl::mask:
                break;
            case acl::user:
                if (writes && entry.id != me && entry.id != 0)
                    return true;
                break;
            case acl::owningGroup:
                if (writes && ! accounts.isPrivateGroup (info.st_gid, me))
                    return true;
                break;
            case acl::group:
                if (writes && ! accounts.isPrivateGroup (static_cast<gid_t> (entry.id), me))
                    return true;
                break;
            case acl::other:
                if ((entry.permissions & acl::write) != 0)
                    return true;
                break;
            default: // a kind of entry this does not know: it may let anyone in
                return true;
        }
    }

    return false;
}
} // namespace

bool othersMayWrite (const char* path, const struct stat& info, const Accounts& accounts)
{
    if ((info.st_mode & S_IWOTH) != 0)
        return true;

    const auto entries = accessAcl (path);

    if (! entries)
        return true;

    if (! entries->empty())
        return aclLetsOthersWrite (*entries, info, accounts);

    return (info.st_mode & S_IWGRP) != 0 && ! accounts.isPrivateGroup (info.st_gid, ::geteuid());
}

} // namespace n5::update
