#pragma once

#include "update/Address.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace n5::update
{

/** How long a transfer may take at most: `grace`, plus its size cap at the slowest average rate
    still taken for a working line. */
struct Deadline
{
    std::chrono::seconds grace { 30 };
    std::uint64_t slowestBytesPerSecond = 256 * 1024;

    std::chrono::milliseconds forCap (std::uint64_t maxBytes) const;

    /** The same rule for the length a server announced; for none (or one past the cap, which is
        refused anyway), the cap's. */
    std::chrono::milliseconds forDownload (std::optional<std::uint64_t> announced, std::uint64_t maxBytes) const;
};

/** How one GET goes. TLS peers and host names are always verified. */
struct HttpOptions
{
    std::string caFile;                          ///< certificate authorities to trust; empty: the system's
    bool noCache = false;                        ///< sends "Cache-Control: no-cache"
    std::chrono::milliseconds timeout { 20000 }; ///< for the whole transfer, redirects included
    std::chrono::seconds stall { 20 };           ///< to connect, and the longest time without a byte
    std::uint64_t maxBytes = 1 << 20;            ///< more bytes of body, from any answer, fail the transfer
    std::function<void (double)> progress;       ///< fractions 0 to 1 of a body of known length
    const std::atomic<bool>* abandon = nullptr;  ///< when it turns true, the transfer stops (noLine)
    std::optional<Deadline> byLength;            ///< when set, a 200 answer that announces its length ends within this rule for it (noLine)
};

/** How a GET ended. A body is kept only from a 200 response. */
struct HttpResult
{
    enum class Fault
    {
        none,
        noLine,  ///< no connection, TLS refused, time-out, cut short, a redirect refused
        tooLarge ///< the body passed maxBytes
    };

    Fault fault = Fault::noLine;
    long status = 0; ///< of the last response, when fault is none

    bool ok() const noexcept { return fault == Fault::none && status == 200; }
};

/** GETs an https address (or http on this machine) into memory. Redirects are followed, each
    only to such an address and never from https to http, at most five. [any thread; blocks] */
HttpResult fetch (const Address& address, const HttpOptions& options, std::string& body);

/** The same into a file, which is created or truncated. */
HttpResult download (const Address& address, const HttpOptions& options, const std::filesystem::path& file);

} // namespace n5::update
