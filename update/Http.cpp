/*
 * Performs GETs with libcurl one hop at a time. get() follows redirects itself, so each target
 * passes Address's rules, and a single deadline covers every hop. One Sink lives for the whole
 * transfer: it counts body bytes across hops, passes only a 200 response's body to put, reports
 * progress and stops when abandoned or overdue. fetch gathers the body into a string and download
 * writes it to a file. The restart callback runs before each hop, clearing the string or reopening
 * the file, so only the final answer's body remains.
 */
#include "update/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace n5::update
{
namespace
{
// The loop in get() runs hops 0 to 5: the first request plus at most five redirects.
constexpr int maxRedirects = 5;

// The static runs curl_global_init once; if it fails, every later request fails with noLine.
bool curlReady()
{
    static const bool ready = curl_global_init (CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

struct EasyDeleter
{
    void operator() (CURL* easy) const noexcept { curl_easy_cleanup (easy); }
};

struct ListDeleter
{
    void operator() (curl_slist* list) const noexcept { curl_slist_free_all (list); }
};

// Where a body goes; only a 200 response's body is kept, but every body counts against the cap.
struct Sink
{
    // Set by requestOnce to each hop's own handle.
    CURL* easy = nullptr;
    std::uint64_t maxBytes = 0;
    std::uint64_t received = 0; ///< over every hop of the transfer
    bool tooLarge = false;
    std::function<bool (const char*, std::size_t)> put;
    std::function<void (double)> progress;
    const std::atomic<bool>* abandon = nullptr;
    std::optional<Deadline> byLength;
    std::chrono::steady_clock::time_point started;
    // Starts at -1 so the first real fraction is always reported.
    double lastFraction = -1.0;

    // Reads the status of the response now arriving, so the body of a redirect or error answer is
    // recognised as not 200.
    bool isOk() const
    {
        long status = 0;
        curl_easy_getinfo (easy, CURLINFO_RESPONSE_CODE, &status);
        return status == 200;
    }

    // A server that announced its length is held to the time that length takes.
    bool isPastItsLength() const
    {
        curl_off_t length = -1;

        // False when there is no byLength rule, the response is not 200, or the length is unknown
        // (-1).
        if (! byLength || ! isOk() || curl_easy_getinfo (easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK || length < 0)
            return false;

        // With the default Deadline and 1 MiB announced: 1048576 / 262144 + 1 = 5 s, plus 30 s
        // grace, gives 35 s from the start of the transfer.
        return std::chrono::steady_clock::now() - started > byLength->forDownload (static_cast<std::uint64_t> (length), maxBytes);
    }

    void tell (double fraction)
    {
        if (progress && fraction != lastFraction)
        {
            lastFraction = fraction;
            progress (fraction);
        }
    }
};

// Returning fewer bytes than given makes libcurl abort with a write error. The cap is checked
// before the status, so redirect and error bodies also count toward it.
std::size_t onData (char* data, std::size_t size, std::size_t count, void* user)
{
    auto& sink = *static_cast<Sink*> (user);
    const auto bytes = size * count;

    if (sink.received + bytes > sink.maxBytes)
    {
        sink.tooLarge = true;
        return 0;
    }

    sink.received += bytes;

    // A body that is not 200 is accepted and dropped.
    if (! sink.isOk())
        return bytes;

    // A failed put, such as a short file write, aborts the transfer.
    return sink.put (data, bytes) ? bytes : 0;
}

// A nonzero return aborts the transfer, so it ends with a libcurl error and then noLine.
int onProgress (void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    auto& sink = *static_cast<Sink*> (user);

    if ((sink.abandon != nullptr && sink.abandon->load()) || sink.isPastItsLength())
        return 1;

    // total is 0 while the length is unknown, so no fraction is reported.
    if (total > 0 && sink.isOk())
        sink.tell (std::min (static_cast<double> (now) / static_cast<double> (total), 1.0));

    return 0;
}

bool isRedirect (long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One request; the caller follows redirects. Gives the next address through `next`.
HttpResult requestOnce (const Address& address, const HttpOptions& options, std::chrono::milliseconds left, Sink& sink,
                        std::optional<Address>& next)
{
    // Cleared first so a failed hop never passes on the previous hop's target.
    next.reset();
    std::unique_ptr<CURL, EasyDeleter> easy (curlReady() ? curl_easy_init() : nullptr);

    // A default HttpResult means noLine with status 0.
    if (easy == nullptr)
        return {};

    auto* e = easy.get();
    sink.easy = e;
    std::unique_ptr<curl_slist, ListDeleter> headers;

    if (options.noCache)
        headers.reset (curl_slist_append (nullptr, "Cache-Control: no-cache"));

    curl_easy_setopt (e, CURLOPT_URL, address.text.c_str());
    // Only http and https; libcurl does not follow redirects, because get() checks each target
    // first.
    curl_easy_setopt (e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt (e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt (e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt (e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt (e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt (e, CURLOPT_HTTPHEADER, headers.get());
    // stall limits the connect time, and also aborts a transfer that stays below 1 byte/s for that
    // many seconds.
    curl_easy_setopt (e, CURLOPT_CONNECTTIMEOUT, static_cast<long> (options.stall.count()));
    curl_easy_setopt (e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt (e, CURLOPT_LOW_SPEED_TIME, static_cast<long> (options.stall.count()));
    // At least 1 ms, since 0 would mean no time limit to libcurl.
    curl_easy_setopt (e, CURLOPT_TIMEOUT_MS, static_cast<long> (std::max<std::int64_t> (left.count(), 1)));
    // Refuses a transfer early when the server announces a length over the cap; that error is
    // treated as tooLarge below.
    curl_easy_setopt (e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t> (options.maxBytes));
    curl_easy_setopt (e, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt (e, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt (e, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt (e, CURLOPT_XFERINFODATA, &sink);
    // The progress callback is turned on only when progress, abandon or byLength needs it.
    curl_easy_setopt (e, CURLOPT_NOPROGRESS, options.progress || options.abandon != nullptr || options.byLength ? 0L : 1L);

    if (! options.caFile.empty())
        curl_easy_setopt (e, CURLOPT_CAINFO, options.caFile.c_str());

    const auto code = curl_easy_perform (e);
    long status = 0;
    curl_easy_getinfo (e, CURLINFO_RESPONSE_CODE, &status);

    // Checked before the code, because the cap's abort in onData appears as a write error.
    if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return { HttpResult::Fault::tooLarge, status };

    if (code != CURLE_OK)
        return {};

    if (isRedirect (status))
    {
        char* location = nullptr;

        if (curl_easy_getinfo (e, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location != nullptr)
            next = Address::parse (location);

        // Never from https down to plain http, even on this machine.
        if (! next || ! next->isNetworkAllowed() || (address.scheme == "https" && next->scheme != "https"))
        {
            next.reset();
            return {};
        }
    }

    // An accepted redirect also returns none with its 3xx status; get() then moves on to next.
    return { HttpResult::Fault::none, status };
}

HttpResult get (const Address& address, const HttpOptions& options, Sink& sink, const std::function<void()>& restart)
{
    sink.maxBytes = options.maxBytes;
    sink.progress = options.progress;
    sink.abandon = options.abandon;
    sink.byLength = options.byLength;
    sink.started = std::chrono::steady_clock::now();
    auto here = address;
    const auto deadline = sink.started + options.timeout;

    for (int hop = 0; hop <= maxRedirects; ++hop)
    {
        // The deadline holds for the whole transfer, redirects included.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now());

        // Also applies to the first address, so a file URL or plain http to a named host is never
        // requested.
        if (left.count() <= 0 || ! here.isNetworkAllowed())
            return {};

        // Runs before each hop so a redirect's dropped body or a partial earlier body never mixes
        // into the final one.
        restart();
        std::optional<Address> next;
        const auto result = requestOnce (here, options, left, sink, next);

        if (! next)
        {
            // The closing 1.0 is sent only if progress had already started.
            if (result.ok() && sink.lastFraction > 0.0)
                sink.tell (1.0);

            return result;
        }

        here = *next;
    }

    // Six redirects in a row end in noLine.
    return {};
}

struct FileCloser
{
    void operator() (std::FILE* file) const noexcept { std::fclose (file); }
};
} // namespace

std::chrono::milliseconds Deadline::forCap (std::uint64_t maxBytes) const
{
    // The +1 gives even a tiny cap one second; 1 MiB gives 4 + 1 = 5 s.
    const auto seconds = maxBytes / std::max<std::uint64_t> (slowestBytesPerSecond, 1) + 1;
    // The seconds are capped at 1 << 30 to keep the chrono arithmetic from overflowing.
    return grace + std::chrono::seconds (static_cast<std::int64_t> (std::min<std::uint64_t> (seconds, std::uint64_t (1) << 30)));
}

std::chrono::milliseconds Deadline::forDownload (std::optional<std::uint64_t> announced, std::uint64_t maxBytes) const
{
    return forCap (announced && *announced <= maxBytes ? *announced : maxBytes);
}

HttpResult fetch (const Address& address, const HttpOptions& options, std::string& body)
{
    Sink sink;
    sink.put = [&] (const char* data, std::size_t size) {
        body.append (data, size);
        return true;
    };

    return get (address, options, sink, [&] { body.clear(); });
}

HttpResult download (const Address& address, const HttpOptions& options, const std::filesystem::path& file)
{
    std::unique_ptr<std::FILE, FileCloser> out;
    Sink sink;
    sink.put = [&] (const char* data, std::size_t size) { return out != nullptr && std::fwrite (data, 1, size, out.get()) == size; };

    // Each hop reopens the file with "wb", truncating whatever an earlier hop wrote.
    auto result = get (address, options, sink, [&] { out.reset (std::fopen (file.c_str(), "wb")); });

    // If the file was never opened or cannot be flushed, the result is noLine; FileCloser closes
    // it at scope exit.
    if (out == nullptr || std::fflush (out.get()) != 0)
        return {};

    return result;
}

} // namespace n5::update
