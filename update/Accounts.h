#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace n5::update
{

/** An account as the password database holds it. */
struct Account
{
    std::string name;
    uid_t id = 0;
    gid_t group = 0; ///< its primary group
};

/** One entry of the group database (a group id may stand under more than one name). */
struct Group
{
    std::string name;
    gid_t id = 0;
    std::vector<std::string> members; ///< the accounts it lists; not those whose primary group it is
};

/** Who has which account and group: what says whether a folder's group is one user's alone.
    Where a list cannot be read whole it is nothing, and the group counts as shared. */
class Accounts
{
public:
    virtual ~Accounts() = default;

    /** The account with this id. */
    virtual std::optional<Account> account (uid_t id) const = 0;

    /** Every entry of the group database with this id. */
    virtual std::optional<std::vector<Group>> groupEntries (gid_t id) const = 0;

    /** Every account whose primary group this is. */
    virtual std::optional<std::vector<Account>> accountsInGroup (gid_t id) const = 0;

    /** Whether only `user` is in `group`: it is the user's primary group and named after the
        user, no one else has it as their primary group and it lists no one else. */
    bool isPrivateGroup (gid_t group, uid_t user) const;
};

/** This machine's accounts, through the name services (directory accounts count as far as the
    directory lists them). [any thread] */
class SystemAccounts final : public Accounts
{
public:
    std::optional<Account> account (uid_t id) const override;
    std::optional<std::vector<Group>> groupEntries (gid_t id) const override;
    std::optional<std::vector<Account>> accountsInGroup (gid_t id) const override;
};

/** The home folder the password database gives this account, when it names one. [any thread] */
std::optional<std::string> homeFolderOf (uid_t id);

} // namespace n5::update
