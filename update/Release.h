#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace n5::HollinUpdate
{

/** One release as the update feed lists it. */
struct Release
{
    std::string version; ///< as shown to the user
    std::string build;   ///< compared by the version rule
    std::string dmg;     ///< absolute URL of the release's signed archive
    std::optional<std::string> notes;
    std::optional<std::vector<std::string>> changes;

    bool operator== (const Release&) const = default;
};

/** The feed: product key (lower case, e.g. "n-5") to its release. */
using Feed = std::map<std::string, Release, std::less<>>;

/** Reads a feed document strictly: the top level an object, every member a release object with
    string "version" and "build", "dmg" an absolute URL, "notes" a string or null or absent,
    "changes" an array of strings or null or absent; other members are ignored. One fault
    anywhere, even in another product's release, and nothing is returned. */
std::optional<Feed> decodeFeed (std::string_view document);

/** What a check came to. */
class Outcome
{
public:
    enum class Kind
    {
        ready,  ///< the feed lists a newer build: release()
        failed, ///< no answer; failure() says why, in upper case
        current ///< the feed's build is not newer
    };

    static Outcome ready (Release release) { return Outcome (Kind::ready, std::move (release), {}); }
    static Outcome failed (std::string_view why) { return Outcome (Kind::failed, {}, std::string (why)); }
    static Outcome current() { return Outcome (Kind::current, {}, {}); }

    Kind kind() const noexcept { return outcomeKind; }
    const Release& release() const noexcept { return readyRelease; }
    const std::string& failure() const noexcept { return failureText; }

    bool operator== (const Outcome&) const = default;

private:
    Outcome (Kind k, Release r, std::string f)
        : outcomeKind (k), readyRelease (std::move (r)), failureText (std::move (f))
    {
    }

    Kind outcomeKind;
    Release readyRelease;
    std::string failureText;
};

} // namespace n5::HollinUpdate
