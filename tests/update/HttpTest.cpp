/*
 * Checks that fetch and download always end against servers that never finish, either through the
 * byte cap or through the timeout, whether the body goes to memory or to a file. Also checks the
 * Deadline arithmetic: the base time, plus one second per rate's worth of bytes rounded down, plus
 * one. A download's deadline follows the length its server announces, clamped to the size cap.
 */
#include "update/Http.h"

#include "tests/update/UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace n5::update
{
namespace
{
namespace fs = std::filesystem;
using Send = testkit::ThreadServer::Send;

// Answers that never end on their own, each bounded only by the test server's own limit.
void endlessBody (const Send& send, const char* head)
{
    // Each send pushes 64 KiB, so the 1 MiB cap below is passed after 16 sends.
    const std::string chunk (64 * 1024, 'x');

    // The loop stops only when the server refuses a send, which is how the client hanging up
    // shows.
    if (send (head))
        while (send (chunk))
        {
        }
}

// Sends one byte every 100 ms, too slowly to ever reach a cap; only a deadline can end it.
void trickle (const Send& send, const char* head)
{
    if (send (head))
        while (send ("x"))
            std::this_thread::sleep_for (std::chrono::milliseconds (100));
}
} // namespace

// Endless answers must end with tooLarge; trickling ones, and headers that never finish a line
// even when bytes pour in, must end with noLine.
TEST (Http, EveryTransferEndsHoweverLongTheServerGoesOn)
{
    const struct
    {
        const char* why;
        std::function<void (const Send&)> answer;
        HttpResult::Fault fault;
    } cases[] = {
        { "an endless error body", [] (const Send& s) { endlessBody (s, "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\n\r\n"); }, HttpResult::Fault::tooLarge },
        { "an endless body without a length", [] (const Send& s) { endlessBody (s, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"); }, HttpResult::Fault::tooLarge },
        { "a trickling body", [] (const Send& s) { trickle (s, "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n"); }, HttpResult::Fault::noLine },
        { "a trickling error body", [] (const Send& s) { trickle (s, "HTTP/1.1 500 Oops\r\nContent-Length: 1000000\r\n\r\n"); }, HttpResult::Fault::noLine },
        { "endless headers", [] (const Send& s) { endlessBody (s, "HTTP/1.1 200 OK\r\nX-Long: "); }, HttpResult::Fault::noLine },
        { "trickling headers", [] (const Send& s) { trickle (s, "HTTP/1.1 200 OK\r\nX-Slow: "); }, HttpResult::Fault::noLine },
    };

    testkit::TempFolder temp;
    HttpOptions options;
    options.maxBytes = 1 << 20;
    options.timeout = std::chrono::seconds (2);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);

        // Both the in-memory fetch and the download to a file must keep the same limits.
        for (const bool toFile : { false, true })
        {
            // A fresh server for each run, so a hung-up connection from the previous run cannot
            // carry over.
            testkit::ThreadServer server (c.answer);
            const auto address = *Address::parse (server.url ("/a"));
            std::string body;
            const auto result = toFile ? download (address, options, temp.path() / "a") : fetch (address, options, body);

            EXPECT_EQ (result.fault, c.fault);
            EXPECT_FALSE (result.ok());
            // The client must have hung up before the test server gave up on its own.
            EXPECT_FALSE (server.clientOutlastedTheLimit());
        }
    }
}

TEST (Http, ADeadlineGrowsWithTheSizeCap)
{
    // A base of 30 s at 256 KiB per second: forCap(0) is 30 + 0 + 1 = 31 s, and 512 MiB / 256 KiB
    // = 2048, so forCap(512 MiB) is 2079 s.
    const Deadline deadline { std::chrono::seconds (30), 256 * 1024 };
    EXPECT_EQ (deadline.forCap (0), std::chrono::seconds (31));
    EXPECT_EQ (deadline.forCap (512 << 20), std::chrono::seconds (30 + 2048 + 1));
    // Even the largest cap gives a finite deadline, under a century.
    EXPECT_LT (deadline.forCap (std::numeric_limits<std::uint64_t>::max()), std::chrono::hours (24 * 365 * 100));
}

TEST (Http, ADownloadsDeadlineFollowsTheLengthItsServerAnnounces)
{
    const Deadline deadline { std::chrono::seconds (30), 256 * 1024 };
    // A cap of 512 MiB, which alone gives 30 + 2048 + 1 seconds.
    constexpr std::uint64_t cap = std::uint64_t (512) << 20;

    const struct
    {
        const char* why;
        std::optional<std::uint64_t> announced;
        // For 30,000,000 bytes: 30,000,000 / 262,144 ≈ 114.4, rounded down to 114, so 30 + 114 + 1
        // = 145 s. For exactly 262,144 bytes: 30 + 1 + 1 = 32 s.
        std::chrono::seconds expected;
    } cases[] = {
        { "no length", std::nullopt, std::chrono::seconds (30 + 2048 + 1) },
        { "30 MB", 30'000'000, std::chrono::seconds (30 + 114 + 1) },
        { "nothing", 0, std::chrono::seconds (31) },
        { "one second's worth", 256 * 1024, std::chrono::seconds (32) },
        { "the cap itself", cap, std::chrono::seconds (30 + 2048 + 1) },
        { "past the cap", cap + 1, std::chrono::seconds (30 + 2048 + 1) },
        { "the most a server can say", std::numeric_limits<std::uint64_t>::max(), std::chrono::seconds (30 + 2048 + 1) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // With no length, or a length at or past the cap, the cap sets the deadline.
        EXPECT_EQ (deadline.forDownload (c.announced, cap), c.expected);
    }
}

} // namespace n5::update
