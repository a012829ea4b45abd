#include "update/Accounts.h"

#include <grp.h>
#include <pwd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

namespace n5::update
{
namespace
{
constexpr std::size_t largestEntry = std::size_t (1) << 20;

// The C library keeps one position per process in each database: one walk at a time.
std::mutex& walking()
{
    static std::mutex lock;
    return lock;
}

Account accountOf (const passwd& entry)
{
    return { entry.pw_name, entry.pw_uid, entry.pw_gid };
}

Group groupOf (const group& entry)
{
    Group result { entry.gr_name, entry.gr_gid, {} };

    for (auto** member = entry.gr_mem; member != nullptr && *member != nullptr; ++member)
        result.members.emplace_back (*member);

    return result;
}

// Repeats a *_r call with a larger buffer while the entry does not fit. Gives its error.
template <typename Call>
int withRoom (std::vector<char>& buffer, const Call& call)
{
    for (;;)
    {
        const int error = call (buffer.data(), buffer.size());

        if (error != ERANGE || buffer.size() >= largestEntry)
            return error;

        buffer.resize (buffer.size() * 2);
    }
}

// What one account's entry in the password database gives; nothing without such an entry.
template <typename Value, typename Convert>
std::optional<Value> lookUp (uid_t id, const Convert& convert)
{
    std::vector<char> buffer (1024);
    passwd entry {};
    passwd* got = nullptr;

    if (withRoom (buffer, [&] (char* room, std::size_t size) { return ::getpwuid_r (id, &entry, room, size, &got); }) != 0 || got == nullptr)
        return std::nullopt;

    return convert (*got);
}

// Every entry of one database, through begin, next and end; nothing unless it was read whole.
template <typename Entry, typename Value, typename Next>
std::optional<std::vector<Value>> walk (void (*begin)(), const Next& next, void (*end)(), Value (*convert) (const Entry&))
{
    const std::scoped_lock lock (walking());
    std::vector<char> buffer (1024);
    std::vector<Value> values;
    int error = 0;

    begin();

    for (;;)
    {
        Entry entry {};
        Entry* got = nullptr;
        error = withRoom (buffer, [&] (char* room, std::size_t size) { return next (&entry, room, size, &got); });

        if (error != 0 || got == nullptr)
            break;

        values.push_back (convert (*got));
    }

    end();

    if (error != 0 && error != ENOENT)
        return std::nullopt;

    return values;
}
} // namespace

bool Accounts::isPrivateGroup (gid_t group, uid_t user) const
{
    const auto me = account (user);

    if (! me || me->group != group)
        return false;

    const auto entries = groupEntries (group);
    const auto holders = accountsInGroup (group);

    if (! entries || entries->empty() || ! holders)
        return false;

    const auto isMe = [&] (const std::string& name) { return name == me->name; };

    for (const auto& entry : *entries)
        if (! isMe (entry.name) || ! std::all_of (entry.members.begin(), entry.members.end(), isMe))
            return false;

    // The same account under another name is still this user.
    return std::all_of (holders->begin(), holders->end(), [&] (const Account& holder) { return holder.id == user; });
}

std::optional<Account> SystemAccounts::account (uid_t id) const
{
    return lookUp<Account> (id, accountOf);
}

std::optional<std::string> homeFolderOf (uid_t id)
{
    return lookUp<std::string> (id, [] (const passwd& entry) { return std::string (entry.pw_dir != nullptr ? entry.pw_dir : ""); });
}

std::optional<std::vector<Group>> SystemAccounts::groupEntries (gid_t id) const
{
    auto all = walk<group, Group> (::setgrent, ::getgrent_r, ::endgrent, groupOf);

    if (! all)
        return std::nullopt;

    std::erase_if (*all, [id] (const Group& entry) { return entry.id != id; });

    // A directory that does not list its groups may still answer for one.
    if (all->empty())
    {
        std::vector<char> buffer (1024);
        group entry {};
        group* got = nullptr;

        if (withRoom (buffer, [&] (char* room, std::size_t size) { return ::getgrgid_r (id, &entry, room, size, &got); }) == 0 && got != nullptr)
            all->push_back (groupOf (*got));
    }

    return all;
}

std::optional<std::vector<Account>> SystemAccounts::accountsInGroup (gid_t id) const
{
    auto all = walk<passwd, Account> (::setpwent, ::getpwent_r, ::endpwent, accountOf);

    if (all)
        std::erase_if (*all, [id] (const Account& entry) { return entry.group != id; });

    return all;
}

} // namespace n5::update
