/*
 * Takes URL text apart with libcurl's URL API into its text, a lower-cased scheme and a
 * lower-cased host, then judges where it may lead. A network address is allowed for https
 * anywhere, or for plain http only when the host is a numeric loopback address. A file URL counts
 * only when its host is empty or "localhost" and its decoded path is absolute. feed() keeps a
 * setting's text when it passes either test and otherwise falls back to the built-in https address
 * on site(). Every libcurl handle is freed through UrlDeleter on each return path.
 */
#include "update/Address.h"

#include "update/Ascii.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <algorithm>
#include <memory>

namespace n5::update
{
namespace
{
// Lets unique_ptr free the CURLU handle on every early return.
struct UrlDeleter
{
    void operator() (CURLU* url) const noexcept { curl_url_cleanup (url); }
};

// Copies the component into a std::string and frees libcurl's copy; nothing when the component is
// absent or cannot be read.
std::optional<std::string> part (CURLU* url, CURLUPart which, unsigned flags = 0)
{
    char* value = nullptr;

    if (curl_url_get (url, which, &value, flags) != CURLUE_OK || value == nullptr)
        return std::nullopt;

    std::string result (value);
    curl_free (value);
    return result;
}

// Only a numeric address counts: any other spelling goes to name resolution, which may answer
// with another machine.
bool isLoopbackNumber (const std::string& host)
{
    // The host keeps IPv6 brackets, so they are stripped before inet_pton: "[::1]" is tested as
    // "::1".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    {
        in6_addr v6 {};
        return ::inet_pton (AF_INET6, host.substr (1, host.size() - 2).c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK (&v6);
    }

    in_addr v4 {};
    return ::inet_pton (AF_INET, host.c_str(), &v4) == 1 && (ntohl (v4.s_addr) >> 24) == 127;
}
} // namespace

std::optional<Address> Address::parse (std::string_view text)
{
    // A URL holding control characters or blanks is no address of ours.
    if (text.empty() || std::any_of (text.begin(), text.end(), [] (unsigned char c) { return c <= ' ' || c == 0x7f; }))
        return std::nullopt;

    std::unique_ptr<CURLU, UrlDeleter> url (curl_url());

    // Without a base URL, relative text fails here; CURLU_NON_SUPPORT_SCHEME lets schemes libcurl
    // cannot fetch still parse.
    if (url == nullptr || curl_url_set (url.get(), CURLUPART_URL, std::string (text).c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;

    auto scheme = part (url.get(), CURLUPART_SCHEME);

    if (! scheme)
        return std::nullopt;

    Address address;
    address.text = std::string (text);
    address.scheme = asciiLower (*scheme);
    // A missing host, as in most file URLs, becomes empty.
    address.host = asciiLower (part (url.get(), CURLUPART_HOST).value_or (""));

    // Every address except a file URL must name a host.
    if (! address.isFile() && address.host.empty())
        return std::nullopt;

    return address;
}

bool Address::isLoopback() const
{
    return isLoopbackNumber (host);
}

bool Address::isNetworkAllowed() const
{
    return scheme == "https" || (scheme == "http" && isLoopback());
}

std::optional<std::filesystem::path> Address::filePath() const
{
    // A file URL that names another host is refused.
    if (! isFile() || ! (host.empty() || host == "localhost"))
        return std::nullopt;

    std::unique_ptr<CURLU, UrlDeleter> url (curl_url());

    // The URL is parsed again because Address keeps only its text, scheme and host.
    if (url == nullptr || curl_url_set (url.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;

    // The path is percent-decoded, so "%00" turns into a NUL byte; the next check refuses that, as
    // well as a relative or empty path.
    const auto path = part (url.get(), CURLUPART_PATH, CURLU_URLDECODE);

    if (! path || path->empty() || path->front() != '/' || path->find ('\0') != std::string::npos)
        return std::nullopt;

    return std::filesystem::path (*path);
}

} // namespace n5::update

namespace n5::HollinUpdate
{

std::string site()
{
    return N5_UPDATE_SITE;
}

std::string builtInFeed()
{
    return "https://" + site() + "/updates.json";
}

std::string feed (std::string_view setting)
{
    // A setting that fails to parse, or that is plain http to a named host, falls back to the
    // built-in feed.
    const auto address = update::Address::parse (setting);

    if (address && (address->isNetworkAllowed() || address->filePath()))
        return address->text;

    return builtInFeed();
}

} // namespace n5::HollinUpdate
