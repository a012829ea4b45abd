/*
 * Keeps observers as shared records. post walks a copy of the list and skips any record flagged as
 * removed, so a removal made during delivery takes effect at once.
 */
#include "services/NotificationCenter.h"

#include <algorithm>

namespace n5
{

NotificationCenter& NotificationCenter::shared()
{
    static NotificationCenter centre;
    return centre;
}

NotificationCenter::Token NotificationCenter::addObserver (std::string name, Handler handler)
{
    // Tokens count up from 1 and are not reused, so a stale token cannot remove an observer added
    // later.
    const auto token = nextToken++;
    observers.push_back (std::make_shared<Observer> (Observer { token, std::move (name), std::move (handler) }));
    return token;
}

void NotificationCenter::removeObserver (Token token)
{
    auto it = std::find_if (observers.begin(), observers.end(), [token] (auto& o) { return o->token == token; });

    if (it == observers.end())
        return;

    (*it)->removed = true;
    observers.erase (it);
}

std::size_t NotificationCenter::observerCount (std::string_view name) const
{
    return static_cast<std::size_t> (std::count_if (observers.begin(), observers.end(), [name] (auto& o) { return o->name == name; }));
}

void NotificationCenter::post (std::string_view name, Object object)
{
    const auto snapshot = observers;

    for (auto& observer : snapshot)
        if (! observer->removed && observer->name == name)
            observer->handler (object);
}

} // namespace n5
