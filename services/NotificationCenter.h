#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace n5
{

/** Named in-process notifications with an optional string object.

    Posting delivers at once, in registration order, over a copy of the observer list: an
    observer may remove itself (or another) while being called, and one removed before its turn
    is not called. Never crosses a process boundary.
    [message thread]
*/
class NotificationCenter
{
public:
    using Object = std::optional<std::string>;
    using Handler = std::function<void (const Object& object)>;
    using Token = std::uint64_t;

    /** The process's centre. */
    static NotificationCenter& shared();

    /** Registers a handler for one name; the token removes it. */
    Token addObserver (std::string name, Handler handler);

    /** Removes an observer; unknown or already removed tokens are ignored. */
    void removeObserver (Token token);

    /** How many observers of this name are registered. */
    std::size_t observerCount (std::string_view name) const;

    /** Calls every observer of this name with the object. */
    void post (std::string_view name, Object object = std::nullopt);

private:
    struct Observer
    {
        Token token;
        std::string name;
        Handler handler;
        bool removed = false;
    };

    std::vector<std::shared_ptr<Observer>> observers;
    Token nextToken = 1;
};

} // namespace n5
