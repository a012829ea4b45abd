/*
 * Tests KeyEngine end to end on synthetic chord signals. The fixture captures in blocks and calls
 * processPending after each, so analyses run on the test's thread, and every onResult is stamped
 * with the audio seconds fed so far. The tests check that progressions lock their key quickly and
 * never lock another, that non-finite samples do not stop detection, that quiet input reports
 * nothing, and that a long block hands over once. They also check that restarting forgets the lock
 * only on a new rate or after a stop, and that threaded mode runs one named thread that is gone
 * after stop.
 */
#include "analysis/KeyEngine.h"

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
// seconds is audio time, the samples fed so far over the rate when the report arrived, not
// wall-clock time.
struct KeyReport
{
    double seconds;
    KeyCandidate key;
    bool locked;
};

// Chords are MIDI note numbers, lowest first: 48, 60, 64, 67 is C major with C in the bass. The
// second list moves through A minor, D minor, E major and A minor.
const std::vector<std::vector<int>> cFgC { { 48, 60, 64, 67 }, { 53, 60, 65, 69 }, { 43, 59, 62, 67 }, { 48, 60, 64, 67 } };
const std::vector<std::vector<int>> amDmEAm { { 45, 60, 64, 69 }, { 50, 62, 65, 69 }, { 40, 59, 64, 68 }, { 45, 60, 64, 69 } };

// A key engine analysed on the test's thread, fed in 2048-sample blocks.
struct KeyEngineOnCaller : ::testing::Test
{
    KeyEngine engine;
    std::vector<KeyReport> reports;
    double rate = 48000.0;
    std::int64_t fed = 0;

    void SetUp() override
    {
        engine.onResult = [this] (const KeyCandidate& key, bool locked) { reports.push_back ({ static_cast<double> (fed) / rate, key, locked }); };
    }

    // The last block may be shorter than block. processPending right after each capture runs
    // whatever analysis that block made due, on this thread.
    void feed (const std::vector<float>& signal, int block = 2048)
    {
        for (std::size_t at = 0; at < signal.size(); at += static_cast<std::size_t> (block))
        {
            const int n = static_cast<int> (std::min<std::size_t> (static_cast<std::size_t> (block), signal.size() - at));
            engine.capture (signal.data() + at, n);
            fed += n;
            engine.processPending();
        }
    }

    std::optional<KeyReport> firstLock() const
    {
        for (const auto& r : reports)
            if (r.locked)
                return r;
        return std::nullopt;
    }

    std::vector<KeyReport> locks() const
    {
        std::vector<KeyReport> out;
        for (const auto& r : reports)
            if (r.locked)
                out.push_back (r);
        return out;
    }
};
} // namespace

TEST_F (KeyEngineOnCaller, ProgressionsLockTheirKeyAndKeepIt)
{
    struct Case
    {
        const char* what;
        const std::vector<std::vector<int>>& chords;
        KeyCandidate key;
    };

    // Only the name of each lock is compared, so the confidence 0.0 is never checked.
    const Case cases[] {
        { "C-F-G-C", cFgC, { 0, false, 0.0 } },
        { "Am-Dm-E-Am", amDmEAm, { 9, true, 0.0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Both cases share the fixture, so reports and the fed count are cleared and the engine is
        // started again before each.
        reports.clear();
        fed = 0;
        engine.start (rate, Threading::caller);
        feed (testkit::chords (c.chords, rate, 1.5));
        engine.stop();

        const auto first = firstLock();
        ASSERT_TRUE (first.has_value());
        // Analyses come every 85 ms at 48 kHz; the sixth or seventh agreeing one locks.
        EXPECT_LE (first->seconds, 0.65);
        // Every lock must name the progression's key, not only the first one: no chord in it may
        // pull the lock elsewhere.
        for (const auto& r : locks())
            EXPECT_EQ (r.key.name(), c.key.name()) << r.seconds;
    }
}

TEST_F (KeyEngineOnCaller, OneInfiniteSampleDoesNotSilenceIt)
{
    engine.start (rate, Threading::caller);
    auto signal = testkit::chords ({ { 48, 60, 64, 67 } }, rate, 3.0);
    // The non-finite samples fall within the first 21 ms of a three-second C chord.
    signal[1000] = std::numeric_limits<float>::infinity();
    signal[1001] = -std::numeric_limits<float>::infinity();
    signal[1002] = std::numeric_limits<float>::quiet_NaN();
    feed (signal);

    const auto first = firstLock();
    ASSERT_TRUE (first.has_value());
    EXPECT_EQ (first->key.name(), "C Major");
    EXPECT_LE (first->seconds, 0.6);
}

TEST_F (KeyEngineOnCaller, SilenceReportsNothing)
{
    engine.start (rate, Threading::caller);
    feed (std::vector<float> (static_cast<std::size_t> (rate * 3), 0.0f));
    feed (testkit::sine (440.0, rate, static_cast<int> (rate * 3), 0.001)); // RMS 0.0007, under the gate
    EXPECT_TRUE (reports.empty());
}

TEST_F (KeyEngineOnCaller, ALongBlockHandsOverOnceAndLeavesTheRestPending)
{
    engine.start (rate, Threading::caller);
    const auto c = testkit::chords ({ { 48, 60, 64, 67 } }, rate, 2.0);

    // 20000 samples: one hand-over, 15904 left pending, so each of the next three one-sample
    // blocks hands over again; the fifth analysis brings the tentative report.
    feed (std::vector<float> (c.begin(), c.begin() + 20000), 20000);
    for (int i = 0; i < 3; ++i)
        feed (std::vector<float> (c.begin() + 20000 + i, c.begin() + 20001 + i), 1);
    // Four analyses so far, one short of the fifth, so nothing is reported yet.
    EXPECT_TRUE (reports.empty());

    // 4096 samples is the 20000 − 15904 that a hand-over takes, so this block makes the fifth
    // analysis.
    feed (std::vector<float> (c.begin() + 20003, c.begin() + 20003 + 4096), 4096);
    ASSERT_EQ (reports.size(), 1u);
    EXPECT_FALSE (reports[0].locked);
    EXPECT_EQ (reports[0].key.name(), "C Major");
}

TEST_F (KeyEngineOnCaller, StartingAgainForgetsTheLock)
{
    struct Case
    {
        const char* what;
        double newRate;
        bool stopFirst;
        bool forgets;
    };

    // A new positive rate, or a start after a stop, forgets the lock. The same rate, or a rate
    // that is not positive, while running keeps it.
    const Case cases[] {
        { "a new rate while running", 44100.0, false, true },
        { "a start after a stop", 48000.0, true, true },
        { "the same rate while running", 48000.0, false, false },
        { "a rate that is not positive while running", 0.0, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        KeyEngine fresh;
        std::vector<bool> locked;
        fresh.onResult = [&] (const KeyCandidate&, bool l) { locked.push_back (l); };

        fresh.start (48000.0, Threading::caller);
        const auto first = testkit::chords ({ { 48, 60, 64, 67 } }, 48000.0, 1.0);
        // A whole second goes in without a processPending of its own. Then eight 4096-sample
        // blocks are each analysed, enough to reach a lock before the restart.
        fresh.capture (first.data(), static_cast<int> (first.size()));
        for (int i = 0; i < 8; ++i)
        {
            fresh.capture (first.data(), 4096);
            fresh.processPending();
        }
        ASSERT_FALSE (locked.empty());
        ASSERT_TRUE (locked.back());

        if (c.stopFirst)
            fresh.stop();
        fresh.start (c.newRate, Threading::caller);
        locked.clear();

        // A rate that is not positive cannot shape a test signal, so those chords are made at 48
        // kHz, the rate the engine was started with.
        const double r = c.newRate > 0 ? c.newRate : 48000.0;
        const auto again = testkit::chords ({ { 48, 60, 64, 67 } }, r, 1.0);
        for (int i = 0; i < 8; ++i)
        {
            // Eight blocks of 4096 make 32768 samples, within the one second of chords at either
            // 44.1 or 48 kHz.
            fresh.capture (again.data() + 4096 * i, 4096);
            fresh.processPending();
        }

        // Forgotten: the key is heard afresh, tentative first. Kept: still locked, so at most
        // a re-lock when the confidence moves.
        if (c.forgets)
        {
            ASSERT_FALSE (locked.empty());
            EXPECT_FALSE (locked.front());
        }
        for (bool l : locked)
            EXPECT_TRUE (l || c.forgets);
    }
}

TEST (KeyEngineThread, LocksFromItsOwnThreadAndStopsCleanly)
{
    KeyEngine engine;
    std::binary_semaphore lockedSignal { 0 };
    std::atomic<bool> once { false };
    engine.onResult = [&] (const KeyCandidate& key, bool locked) {
        if (locked && key.name() == "C Major" && ! once.exchange (true))
            lockedSignal.release();
    };

    // Twenty quick start and stop cycles come before the real start, so any thread they leave
    // behind would show in the count.
    for (int cycle = 0; cycle < 20; ++cycle)
    {
        engine.start (48000.0);
        engine.stop();
    }
    engine.start (48000.0);
    // A thread joined a moment ago may still be listed until the kernel has let it go.
    EXPECT_EQ (testkit::settledThreadsNamed ("n.keyAnalysis", 1), 1);

    const auto c = testkit::chords ({ { 48, 60, 64, 67 } }, 48000.0, 1.0);
    bool locked = false;
    for (int i = 0; i < 2000 && ! locked; ++i)
    {
        // Cycles through the first ten 4096-sample blocks, 40960 of the 48000 samples, and waits
        // up to 5 ms for the lock after each: at most 2000 blocks, about ten seconds.
        engine.capture (c.data() + (i % 10) * 4096, 4096);
        locked = lockedSignal.try_acquire_for (std::chrono::milliseconds (5));
    }
    EXPECT_TRUE (locked);

    engine.stop();
    EXPECT_EQ (testkit::settledThreadsNamed ("n.keyAnalysis", 0), 0);
}

} // namespace n5
