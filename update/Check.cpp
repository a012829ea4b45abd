/*
 * Finds out whether the feed offers a newer build of one product. readFeed gets the document
 * either from a local file or through an https fetch (or http to this machine), and returns a
 * variant holding either that document or a failure text. check turns any failure into
 * Outcome::failed, then decodes the feed, looks up the product in lower case and compares builds.
 * The same 1 MiB cap applies to both the file path and the network path.
 */
#include "update/Check.h"

#include "update/Ascii.h"
#include "update/FileText.h"
#include "update/Http.h"
#include "update/Texts.h"
#include "update/VersionRule.h"

#include <variant>

namespace n5::HollinUpdate
{
namespace
{
// 1 << 20 bytes, 1 MiB, the cap shared by the file and the network reads.
constexpr std::uint64_t maxFeedBytes = 1 << 20;

// The feed document, or the failure that stopped reading it.
std::variant<std::string, std::string_view> readFeed (const Source& source)
{
    const auto address = update::Address::parse (source.feed);

    if (! address)
        return text::noLine;

    // File URLs are read from disk and never reach the network code.
    if (const auto path = address->filePath())
    {
        std::error_code error;

        // Separates an oversized file, reported as an unreadable list, from one that is missing or
        // unreadable, reported as noLine.
        if (std::filesystem::is_regular_file (*path, error) && std::filesystem::file_size (*path, error) > maxFeedBytes)
            return text::couldNotReadList;

        if (auto document = update::readSmallFile (*path, maxFeedBytes))
            return std::move (*document);

        return text::noLine;
    }

    update::HttpOptions options;
    options.caFile = source.caFile;
    // no-cache, so a cache along the way cannot serve an old list.
    options.noCache = true;
    options.timeout = std::chrono::seconds (20);
    options.maxBytes = maxFeedBytes;
    options.abandon = source.abandon;

    std::string document;
    const auto result = update::fetch (*address, options, document);

    // tooLarge and noLine map to their own texts; only none goes on to the status check.
    switch (result.fault)
    {
        case update::HttpResult::Fault::tooLarge:
            return text::couldNotReadList;
        case update::HttpResult::Fault::noLine:
            return text::noLine;
        case update::HttpResult::Fault::none:
            break;
    }

    // Any status other than 200 after redirects, such as 404, counts as the site not answering.
    if (result.status != 200)
        return text::siteDidNotAnswer;

    return document;
}
} // namespace

Outcome check (std::string_view unit, std::string_view runningBuild, const Source& source)
{
    auto document = readFeed (source);

    if (const auto* failure = std::get_if<std::string_view> (&document))
        return Outcome::failed (*failure);

    const auto feed = decodeFeed (std::get<std::string> (document));

    if (! feed)
        return Outcome::failed (text::couldNotReadList);

    // Products are looked up in lower case, but the failure message shows the name in upper case.
    const auto found = feed->find (update::asciiLower (std::string (unit)));

    if (found == feed->end())
        return Outcome::failed (std::string (text::siteListsNo) + update::asciiUpper (std::string (unit)));

    // Only a strictly newer build is offered; an equal build reports current.
    if (newer (found->second.build, runningBuild))
        return Outcome::ready (found->second);

    return Outcome::current();
}

} // namespace n5::HollinUpdate
