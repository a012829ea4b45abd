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

void NotificationCenter::post (std::string_view name, Object object)
{
    const auto snapshot = observers;

    for (auto& observer : snapshot)
        if (! observer->removed && observer->name == name)
            observer->handler (object);
}

} // namespace n5
