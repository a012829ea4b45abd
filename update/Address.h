#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace n5::update
{

/** An absolute URL taken apart, to judge where the updater may go. */
struct Address
{
    std::string text;   ///< the URL as given
    std::string scheme; ///< lower case
    std::string host;   ///< lower case; IPv6 in brackets; empty for most file URLs

    /** An absolute URL of any scheme, or nothing when the text is not one. */
    static std::optional<Address> parse (std::string_view text);

    bool isFile() const noexcept { return scheme == "file"; }

    /** This machine, written as a number: 127.x.y.z in four decimal parts, or [::1]. Names
        such as "localhost" do not count. */
    bool isLoopback() const;

    /** https anywhere, or plain http to this machine (which only tests serve). */
    bool isNetworkAllowed() const;

    /** The local path of a file URL on this machine; nothing for other URLs. */
    std::optional<std::filesystem::path> filePath() const;
};

} // namespace n5::update

namespace n5::HollinUpdate
{

/** The maker's site (a build setting), e.g. "hollin.audio": it serves the feed and the downloads
    page. */
std::string site();

/** The built-in feed address: "/updates.json" over https on the maker's site (a build setting). */
std::string builtInFeed();

/** The feed's address: the setting's text ("hollin.updateFeed") when it is an absolute https URL
    (or http to this machine, or a file URL), otherwise the built-in one. */
std::string feed (std::string_view setting);

} // namespace n5::HollinUpdate
