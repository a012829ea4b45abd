/*
 * Drives TempoEngine with click tracks, silence and non-finite samples, and checks the tempo and
 * confidence it passes to onResult. Most tests start the engine with Threading::caller and feed
 * audio through analyse, which alternates capture and processPending so that results arrive on the
 * test's own thread, stamped with how much audio had been fed. The last test starts the engine
 * without that argument and expects one thread named n.tempoAnalysis. It waits on a semaphore for
 * that thread's first report, and after stop it expects no such thread to remain.
 */
#include "analysis/TempoEngine.h"

#include "tests/analysis/Signals.h"
#include "tests/analysis/ThreadCount.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <semaphore>
#include <vector>

namespace n5
{

namespace
{
// One call of onResult: seconds is the audio fed so far divided by the rate, including the block
// whose processing raised the report.
struct TempoReport
{
    double seconds;
    double bpm;
    double confidence;
};

// Feeds a signal to an engine analysed on the caller's thread, in 2048-sample blocks.
std::vector<TempoReport> analyse (TempoEngine& engine, const std::vector<float>& signal, double rate)
{
    std::vector<TempoReport> reports;
    std::size_t fed = 0;
    // The lambda captures fed and reports by reference and stays in engine.onResult after analyse
    // returns; the next call to analyse replaces it before any more audio goes in.
    engine.onResult = [&] (double bpm, double confidence) { reports.push_back ({ static_cast<double> (fed) / rate, bpm, confidence }); };

    for (; fed < signal.size();)
    {
        // The last block is shorter when the length is not a multiple of 2048: 8 s at 48000 Hz is
        // 384000 samples, so after 187 full blocks 1024 remain.
        const auto n = std::min<std::size_t> (2048, signal.size() - fed);
        engine.capture (signal.data() + fed, static_cast<int> (n));
        // fed grows before processPending, so a report raised there counts the block just
        // captured: the third block at 48000 Hz is stamped 6144 / 48000 = 0.128 s.
        fed += n;
        engine.processPending();
    }
    return reports;
}
} // namespace

TEST (TempoEngine, ClickTracksReportTheirTempoFolded)
{
    struct Case
    {
        double bpm;
        double rate;
        double reported;
    };

    const Case cases[] {
        { 90, 48000, 90 }, { 100, 48000, 100 }, { 120, 48000, 120 }, { 140, 48000, 140 }, { 120, 44100, 120 }, { 120, 96000, 120 }, { 120, 192000, 120 }, { 60, 48000, 120 }, // folded up into 64 to 165
        { 180, 48000, 90 },                                                                                                                                                   // folded down
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.bpm) + " BPM at " + std::to_string (c.rate));
        TempoEngine engine;
        engine.start (c.rate, Threading::caller);
        const auto reports = analyse (engine, testkit::clicks (c.bpm, c.rate, 8.0), c.rate);

        ASSERT_FALSE (reports.empty());
        EXPECT_LE (reports.front().seconds, 6.0);
        EXPECT_GE (reports.front().confidence, 0.5);
        // Reported tempos are whole numbers, so every report is compared exactly.
        for (const auto& r : reports)
            EXPECT_EQ (r.bpm, c.reported) << r.seconds;
    }
}

TEST (TempoEngine, SilenceReportsNothing)
{
    TempoEngine engine;
    engine.start (48000.0, Threading::caller);
    EXPECT_TRUE (analyse (engine, std::vector<float> (48000 * 8, 0.0f), 48000.0).empty());
}

TEST (TempoEngine, NonFiniteSamplesDoNotStopIt)
{
    TempoEngine engine;
    engine.start (48000.0, Threading::caller);
    auto clicks = testkit::clicks (120.0, 48000.0, 8.0);
    // From sample 1000, every 24000th sample (half a second at 48000 Hz) is replaced, alternately:
    // 1000 / 24000 is 0, giving infinity; 25000 gives 1, giving NaN; and so on.
    for (std::size_t i = 1000; i < clicks.size(); i += 24000)
        clicks[i] = (i / 24000) % 2 == 0 ? std::numeric_limits<float>::infinity() : std::numeric_limits<float>::quiet_NaN();

    const auto reports = analyse (engine, clicks, 48000.0);
    ASSERT_FALSE (reports.empty());
    EXPECT_EQ (reports.back().bpm, 120.0);
}

TEST (TempoEngine, ANewRateStartsTheTrackingAfresh)
{
    TempoEngine engine;
    engine.start (48000.0, Threading::caller);
    ASSERT_FALSE (analyse (engine, testkit::clicks (120.0, 48000.0, 8.0), 48000.0).empty());

    // Same rate: tracking goes on, a committed tempo with full confidence has nothing new to say.
    engine.start (48000.0, Threading::caller);
    EXPECT_TRUE (analyse (engine, testkit::clicks (120.0, 48000.0, 2.0), 48000.0).empty());

    // A new rate: the history is forgotten, so a tempo has to be earned again from 0.5. (The
    // envelope still holds frames from before the change, so which tempo comes first varies.)
    engine.start (44100.0, Threading::caller);
    const auto reports = analyse (engine, testkit::clicks (120.0, 44100.0, 8.0), 44100.0);
    ASSERT_FALSE (reports.empty());
    EXPECT_NEAR (reports.front().confidence, 0.5, 0.05);
}

TEST (TempoEngine, ReportsFromItsOwnThread)
{
    TempoEngine engine;
    // Releasing a binary_semaphore above its maximum of 1 is undefined, so once lets only the
    // first report record its tempo and release it.
    std::binary_semaphore reported { 0 };
    std::atomic<bool> once { false };
    // Written on the analysis thread and read on the test thread, hence atomic.
    std::atomic<double> bpm { 0.0 };
    engine.onResult = [&] (double b, double) {
        if (! once.exchange (true))
        {
            bpm = b;
            reported.release();
        }
    };
    engine.start (48000.0);
    EXPECT_EQ (testkit::threadsNamed ("n.tempoAnalysis"), 1);

    // 60 s of clicks at 100 BPM. Feeding stops once a report is seen, and the 512-sample tail that
    // does not fill a block is never fed.
    const auto clicks = testkit::clicks (100.0, 48000.0, 60.0);
    bool seen = false;
    for (std::size_t at = 0; at + 2048 <= clicks.size() && ! seen; at += 2048)
    {
        engine.capture (clicks.data() + at, 2048);
        // Give the thread a chance at every hand-over (every 32 frames of 512).
        if ((at / 2048) % 8 == 7)
            seen = reported.try_acquire_for (std::chrono::milliseconds (20));
    }
    // If every block has gone in without a report, one long wait lets the thread finish what is
    // still queued.
    if (! seen)
        seen = reported.try_acquire_for (std::chrono::seconds (10));

    ASSERT_TRUE (seen);
    EXPECT_EQ (bpm.load(), 100.0);

    // A joined thread can linger in /proc briefly, so settledThreadsNamed polls for up to 10 s
    // until the count reaches 0.
    engine.stop();
    EXPECT_EQ (testkit::settledThreadsNamed ("n.tempoAnalysis", 0), 0);
}

} // namespace n5
