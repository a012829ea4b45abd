/*
 * Decodes the update feed's JSON into a map from product key to Release, strictly: one bad entry
 * rejects the whole document. decodeFeed parses with exceptions off and hands each top-level
 * member to decodeRelease. decodeRelease checks that the required strings are present and that
 * "dmg" parses as an Address. It then checks the optional members' types before copying them into
 * the Release.
 */
#include "update/Release.h"

#include "update/Address.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace n5::HollinUpdate
{
namespace
{
using Json = nlohmann::json;

const Json* member (const Json& object, const char* name)
{
    const auto found = object.find (name);
    // The pointer points into `object` and is valid only while that JSON value lives.
    return found == object.end() ? nullptr : &*found;
}

std::optional<std::string> requiredString (const Json& object, const char* name)
{
    const auto* value = member (object, name);
    // A present member that is not a string, such as "build": 7, counts as missing, and the
    // release then fails.
    return value != nullptr && value->is_string() ? std::optional (value->get<std::string>()) : std::nullopt;
}

// Absent and null both read as absent; any other kind than T is a fault.
template <typename Check>
bool optionalMember (const Json& object, const char* name, Check&& isWellFormed)
{
    const auto* value = member (object, name);
    return value == nullptr || value->is_null() || isWellFormed (*value);
}

std::optional<Release> decodeRelease (const Json& object)
{
    if (! object.is_object())
        return std::nullopt;

    const auto version = requiredString (object, "version");
    const auto build = requiredString (object, "build");
    const auto dmg = requiredString (object, "dmg");

    // "dmg" must parse as an Address as well as be a string; the install parses release.dmg again
    // when it downloads.
    if (! version || ! build || ! dmg || ! update::Address::parse (*dmg))
        return std::nullopt;

    const auto isString = [] (const Json& v) { return v.is_string(); };
    // An empty array passes, since all_of over no elements is true, and it is kept as an empty
    // changes list.
    const auto isStringArray = [&] (const Json& v) { return v.is_array() && std::all_of (v.begin(), v.end(), isString); };

    // A wrong type here rejects the release rather than just dropping the member.
    if (! optionalMember (object, "notes", isString) || ! optionalMember (object, "changes", isStringArray))
        return std::nullopt;

    Release release { *version, *build, *dmg, std::nullopt, std::nullopt };

    // A null "notes" passed the check above but stays nullopt here, because only strings are
    // copied.
    if (const auto* notes = member (object, "notes"); notes != nullptr && notes->is_string())
        release.notes = notes->get<std::string>();

    if (const auto* changes = member (object, "changes"); changes != nullptr && changes->is_array())
        release.changes = changes->get<std::vector<std::string>>();

    return release;
}
} // namespace

std::optional<Feed> decodeFeed (std::string_view document)
{
    const auto json = Json::parse (document, nullptr, false);

    if (json.is_discarded() || ! json.is_object())
        return std::nullopt;

    Feed feed;

    for (const auto& [product, object] : json.items())
    {
        auto release = decodeRelease (object);

        // A single bad product fails the whole feed, even when every other product decodes.
        if (! release)
            return std::nullopt;

        feed.emplace (product, std::move (*release));
    }

    return feed;
}

} // namespace n5::HollinUpdate
