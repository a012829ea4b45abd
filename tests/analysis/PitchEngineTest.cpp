/*
 * Tests PitchEngine in three settings. A fixture runs analysis on the test's thread, where each
 * capture followed by processPending must give exactly one onResult with an optional frequency and
 * an amplitude. Threaded engines must report from a thread named "n.analysis" and remove it on
 * stop. A CaptureSource fake records starts, stops and the callback when the engine starts from a
 * source. The tests cover the raw-sample pass-through, a window of the newest 2048 samples, the
 * level gate and amplitude scale, decimated analysis at high rates, rate changes, non-finite
 * samples and torn windows.
 */
#include "analysis/PitchEngine.h"

#include "tests/analysis/Signals.h"
#include "tests/analysis/ThreadCount.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <semaphore>
#include <stdexcept>
#include <thread>
#include <vector>

namespace n5
{

namespace
{
// An empty frequency means no pitch; the amplitude comes with every report.
struct PitchReport
{
    std::optional<double> frequency;
    float amplitude;
};

// An engine analysed on the test's thread: feed() captures a signal in blocks and returns
// what the analysis reported after each block.
struct PitchEngineOnCaller : ::testing::Test
{
    PitchEngine engine;
    std::vector<PitchReport> reports;

    void SetUp() override
    {
        engine.onResult = [this] (std::optional<double> f, float a) { reports.push_back ({ f, a }); };
    }

    // Clears reports before each block and expects exactly one after its processPending, keeping
    // that one. A block that brings none or several fails the expectation.
    std::vector<PitchReport> feed (const std::vector<float>& signal, int block)
    {
        std::vector<PitchReport> each;
        for (std::size_t at = 0; at < signal.size(); at += static_cast<std::size_t> (block))
        {
            reports.clear();
            engine.capture (signal.data() + at, static_cast<int> (std::min<std::size_t> (static_cast<std::size_t> (block), signal.size() - at)));
            engine.processPending();
            EXPECT_EQ (reports.size(), 1u);
            if (! reports.empty())
                each.push_back (reports.back());
        }
        return each;
    }

    // Sends the whole signal as one block. If no report came it returns a default report, and the
    // expectation in feed has already flagged that.
    PitchReport feedOne (const std::vector<float>& signal)
    {
        const auto each = feed (signal, static_cast<int> (signal.size()));
        return each.empty() ? PitchReport {} : each.back();
    }
};

// 19 whole periods in 2048 samples at 48 kHz, so the window's RMS is amplitude / sqrt 2.
constexpr double wholePeriodsHz = 48000.0 * 19 / 2048;
} // namespace

// A zero-length capture must reach neither onRawSamples nor the analysis.
TEST_F (PitchEngineOnCaller, CaptureOfNothingDoesNothing)
{
    int rawCalls = 0;
    engine.onRawSamples = [&] (const float*, int) { ++rawCalls; };
    engine.start (48000.0, Threading::caller);

    const float sample = 0.5f;
    engine.capture (&sample, 0);
    engine.processPending();

    EXPECT_EQ (rawCalls, 0);
    EXPECT_TRUE (reports.empty());
}

TEST_F (PitchEngineOnCaller, RawSamplesComeFirstWithTheSameBlock)
{
    const auto tone = testkit::sine (440.0, 48000.0, 300);
    const float* seen = nullptr;
    int seenCount = 0;
    // The engine is never started here, yet onRawSamples still receives the caller's own pointer
    // and count at capture time.
    engine.onRawSamples = [&] (const float* s, int n) { seen = s, seenCount = n; };

    engine.capture (tone.data(), 300);
    EXPECT_EQ (seen, tone.data());
    EXPECT_EQ (seenCount, 300);
}

TEST_F (PitchEngineOnCaller, ShortBlocksFillTheWindowOneSlotEach)
{
    engine.start (48000.0, Threading::caller);
    const auto tone = testkit::sine (wholePeriodsHz, 48000.0, 2048, 0.02);
    const auto each = feed (tone, 512);
    ASSERT_EQ (each.size(), 4u);

    // The window is the newest 2048 samples, zeros before the first: its level grows with
    // every quarter filled.
    const double full = each[3].amplitude;
    // With k + 1 of four quarters filled, the RMS is full × sqrt((k + 1) / 4). After 512 samples
    // it is half the full level, and after 1024 about 0.71 of it.
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR (each[static_cast<std::size_t> (k)].amplitude, full * std::sqrt ((k + 1) / 4.0), full * 0.02) << k;

    ASSERT_TRUE (each[3].frequency.has_value());
    EXPECT_NEAR (testkit::cents (*each[3].frequency, wholePeriodsHz), 0.0, 0.5);
}

TEST_F (PitchEngineOnCaller, ALongBlockKeepsItsLast2048Samples)
{
    engine.start (48000.0, Threading::caller);

    auto loudThenSilent = testkit::sine (440.0, 48000.0, 4096);
    std::fill (loudThenSilent.begin() + 2048, loudThenSilent.end(), 0.0f);
    const auto quiet = feedOne (loudThenSilent);
    EXPECT_FALSE (quiet.frequency.has_value());
    // The last 2048 samples are silence, so the loud first half has left the window: no pitch and
    // zero amplitude.
    EXPECT_EQ (quiet.amplitude, 0.0f);

    auto silentThenLoud = testkit::sine (440.0, 48000.0, 4096);
    std::fill (silentThenLoud.begin(), silentThenLoud.begin() + 2048, 0.0f);
    const auto loud = feedOne (silentThenLoud);
    ASSERT_TRUE (loud.frequency.has_value());
    EXPECT_NEAR (testkit::cents (*loud.frequency, 440.0), 0.0, 0.5);
}

TEST_F (PitchEngineOnCaller, LevelGatesDetectionAndSetsTheAmplitude)
{
    engine.start (48000.0, Threading::caller);

    struct Case
    {
        double rms;
        bool pitched;
        float amplitude;
    };

    // The cases put the gate at an RMS of 0.0018 and the amplitude at 14 × RMS, capped at 1. So
    // 0.05 gives 0.7, 1/14 gives exactly 1, and 0.3 stays at 1. Just under the gate, the amplitude
    // of about 0.025 is still reported, but with no pitch.
    const Case cases[] {
        { 0.0018 * 0.999, false, 14.0f * 0.0018f },
        { 0.0018 * 1.001, true, 14.0f * 0.0018f },
        { 0.05, true, 0.7f },
        { 1.0 / 14.0, true, 1.0f },
        { 0.3, true, 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rms);
        // The peak is RMS × sqrt 2, which holds for this window because it contains whole periods.
        const auto r = feedOne (testkit::sine (wholePeriodsHz, 48000.0, 2048, c.rms * std::sqrt (2.0)));
        EXPECT_EQ (r.frequency.has_value(), c.pitched);
        EXPECT_NEAR (r.amplitude, c.amplitude, 0.0002f);
        EXPECT_LE (r.amplitude, 1.0f);
    }
}

TEST_F (PitchEngineOnCaller, OnlyTheNewestWindowIsAnalysed)
{
    engine.start (48000.0, Threading::caller);
    const auto low = testkit::sine (220.0, 48000.0, 2048);
    const auto high = testkit::sine (440.0, 48000.0, 2048);

    engine.capture (low.data(), 2048);
    engine.capture (low.data(), 2048);
    engine.capture (high.data(), 2048);
    // Three windows are captured before a single processPending, and only one report comes, for
    // the 440 Hz window captured last.
    engine.processPending();

    ASSERT_EQ (reports.size(), 1u);
    ASSERT_TRUE (reports[0].frequency.has_value());
    EXPECT_NEAR (testkit::cents (*reports[0].frequency, 440.0), 0.0, 0.5);
}

TEST_F (PitchEngineOnCaller, WithoutARateEveryWindowReportsOnlyItsLevel)
{
    // With rate 0 no pitch comes back, yet the level of a full-scale sine still does, here above
    // 0.5.
    engine.start (0.0, Threading::caller);
    const auto r = feedOne (testkit::sine (440.0, 48000.0, 2048));
    EXPECT_FALSE (r.frequency.has_value());
    EXPECT_GT (r.amplitude, 0.5f);
}

TEST_F (PitchEngineOnCaller, HighRatesAreAnalysedDecimated)
{
    for (double rate : { 176400.0, 192000.0 })
    {
        SCOPED_TRACE (rate);
        PitchEngine fresh;
        std::optional<double> last;
        fresh.onResult = [&] (std::optional<double> f, float) { last = f; };
        fresh.start (rate, Threading::caller);

        const auto tone = testkit::harmonicTone (440.0, rate, 8192, 3);
        // Eight 1024-sample blocks, each analysed. Only the last report is kept, and it must be
        // within half a cent of 440 Hz.
        for (int at = 0; at < 8192; at += 1024)
        {
            fresh.capture (tone.data() + at, 1024);
            fresh.processPending();
        }
        ASSERT_TRUE (last.has_value());
        EXPECT_NEAR (testkit::cents (*last, 440.0), 0.0, 0.5);
    }
}

TEST_F (PitchEngineOnCaller, ARateChangeWhileRunningTakesEffect)
{
    engine.start (48000.0, Threading::caller);
    auto r = feedOne (testkit::sine (440.0, 48000.0, 2048));
    ASSERT_TRUE (r.frequency.has_value());

    // Calls start again with another rate while running, and later rebuildDetector switches to
    // 44.1 kHz directly. Each time, the tone made at the new rate must read 440 Hz.
    engine.start (96000.0, Threading::caller);
    r = feedOne (testkit::sine (440.0, 96000.0, 2048));
    ASSERT_TRUE (r.frequency.has_value());
    EXPECT_NEAR (testkit::cents (*r.frequency, 440.0), 0.0, 0.5);

    engine.rebuildDetector (44100.0);
    r = feedOne (testkit::sine (440.0, 44100.0, 2048));
    ASSERT_TRUE (r.frequency.has_value());
    EXPECT_NEAR (testkit::cents (*r.frequency, 440.0), 0.0, 0.5);
}

TEST_F (PitchEngineOnCaller, NonFiniteSamplesDoNotStick)
{
    engine.start (48000.0, Threading::caller);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    auto spoilt = testkit::sine (440.0, 48000.0, 2048);
    spoilt[100] = nan;
    spoilt[1000] = inf;
    spoilt[1500] = -inf;
    auto r = feedOne (spoilt);
    EXPECT_TRUE (std::isfinite (r.amplitude));

    // A window of nothing but NaN reads as silence: no pitch and zero amplitude.
    r = feedOne (std::vector<float> (2048, nan));
    EXPECT_FALSE (r.frequency.has_value());
    EXPECT_EQ (r.amplitude, 0.0f);

    // A clean window right after must be detected again, so nothing non-finite stays behind in the
    // engine.
    r = feedOne (testkit::sine (440.0, 48000.0, 2048));
    ASSERT_TRUE (r.frequency.has_value());
    EXPECT_NEAR (testkit::cents (*r.frequency, 440.0), 0.0, 0.5);
}

TEST (PitchEngineThread, ReportsFromItsOwnThread)
{
    PitchEngine engine;
    std::binary_semaphore pitched { 0 };
    std::atomic<bool> signalled { false };
    engine.onResult = [&] (std::optional<double> f, float) {
        if (f && std::abs (testkit::cents (*f, 440.0)) < 0.5 && ! signalled.exchange (true))
            pitched.release();
    };
    engine.start (48000.0);
    EXPECT_EQ (testkit::threadsNamed ("n.analysis"), 1);

    const auto tone = testkit::sine (440.0, 48000.0, 2048);
    bool seen = false;
    // Captures one window per try and waits up to 10 ms after each, for at most 1000 tries, until
    // a 440 Hz report arrives from the analysis thread.
    for (int i = 0; i < 1000 && ! seen; ++i)
    {
        engine.capture (tone.data(), 2048);
        seen = pitched.try_acquire_for (std::chrono::milliseconds (10));
    }
    EXPECT_TRUE (seen);

    engine.stop();
    EXPECT_FALSE (engine.isRunning());
    EXPECT_EQ (testkit::settledThreadsNamed ("n.analysis", 0), 0);
}

// A writer that never waits against a reader on its own thread: every report must belong to one
// whole window, never to a copy the writer was overwriting.
TEST (PitchEngineThread, ConcurrentCaptureNeverYieldsATornWindow)
{
    const auto low = testkit::sine (220.0, 48000.0, 2048, 0.05);
    const auto high = testkit::sine (440.0, 48000.0, 2048, 0.2);

    PitchEngine engine;
    std::atomic<int> reports { 0 }, mixed { 0 };
    engine.onResult = [&] (std::optional<double> f, float amplitude) {
        ++reports;
        // The low tone's 0.05 peak gives an RMS of about 0.035 and an amplitude near 0.5, under
        // 0.6. The high tone's 0.2 peak gives 14 × 0.141, about 2, capped at exactly 1. A report
        // that matches neither tone in both pitch and level has mixed the two windows.
        const bool isLow = f && std::abs (testkit::cents (*f, 220.0)) < 1.0 && amplitude < 0.6f;
        const bool isHigh = f && std::abs (testkit::cents (*f, 440.0)) < 1.0 && amplitude == 1.0f;
        if (! isLow && ! isHigh)
            ++mixed;
    };
    engine.start (48000.0);

    // However the threads are scheduled, until the reader has had plenty of windows to look at.
    for (int i = 0; reports < 200 && i < 10'000'000; ++i)
        engine.capture ((i % 2 == 0 ? low : high).data(), 2048);

    engine.stop();
    EXPECT_GE (reports.load(), 200);
    EXPECT_EQ (mixed.load(), 0);
}

TEST (PitchEngineThread, QuickStopStartCyclesLeaveOneThread)
{
    PitchEngine engine;
    const auto tone = testkit::sine (440.0, 48000.0, 2048);

    for (int i = 0; i < 100; ++i)
    {
        engine.start (48000.0);
        engine.capture (tone.data(), 2048);
        engine.stop();
    }
    engine.start (48000.0);
    // A second start while running must not add a thread.
    engine.start (48000.0);

    EXPECT_EQ (testkit::settledThreadsNamed ("n.analysis", 1), 1);
    engine.stop();
    EXPECT_EQ (testkit::settledThreadsNamed ("n.analysis", 0), 0);
}

namespace
{
// Counts capture starts and stops and keeps the callback. Its rate reads 44100 until startCapture
// sets it to tapRate, and with fail set it throws after storing the callback.
struct FakeSource : CaptureSource
{
    void startCapture (Callback c) override
    {
        ++starts;
        callback = std::move (c);
        rate = tapRate;
        if (fail)
            throw std::runtime_error ("no input");
    }

    void stopCapture() override
    {
        ++stops;
        callback = nullptr;
    }

    double captureSampleRate() const override { return rate; }

    void deliver (const std::vector<float>& block) const { callback (block.data(), static_cast<int> (block.size())); }

    Callback callback;
    double rate = 44100.0;
    double tapRate = 48000.0;
    bool fail = false;
    int starts = 0, stops = 0;
};
} // namespace

TEST (PitchEngineDevice, StartInstallsCaptureAndStopRemovesIt)
{
    FakeSource source;
    PitchEngine engine;
    std::binary_semaphore reported { 0 };
    std::atomic<bool> once { false };
    std::optional<double> first;
    engine.onResult = [&] (std::optional<double> f, float) {
        if (! once.exchange (true))
        {
            first = f;
            reported.release();
        }
    };

    engine.start (source);
    // The two starts reach the source only once.
    engine.start (source);
    EXPECT_TRUE (engine.isRunning());
    EXPECT_EQ (source.starts, 1);
    ASSERT_TRUE (source.callback);

    // Analysed at the tap's rate, which is only known once capture has started.
    source.deliver (testkit::sine (440.0, 48000.0, 2048));
    ASSERT_TRUE (reported.try_acquire_for (std::chrono::seconds (10)));
    ASSERT_TRUE (first.has_value());
    EXPECT_NEAR (testkit::cents (*first, 440.0), 0.0, 0.5);

    engine.stop();
    // Likewise, the two stops reach stopCapture only once, and it clears the callback.
    engine.stop();
    EXPECT_EQ (source.stops, 1);
    EXPECT_FALSE (source.callback);
}

TEST (PitchEngineDevice, AFailedStartLeavesTheEngineStopped)
{
    FakeSource source;
    source.fail = true;
    {
        PitchEngine engine;
        EXPECT_THROW (engine.start (source), std::runtime_error);
        EXPECT_FALSE (engine.isRunning());
        EXPECT_EQ (testkit::threadsNamed ("n.analysis"), 0);

        // After the failed start, stop does not call stopCapture; the single call comes when the
        // engine is destroyed, as checked below.
        engine.stop();
        EXPECT_EQ (source.stops, 0);
    }
    // The callback the failed start left behind does not outlive the engine.
    EXPECT_EQ (source.stops, 1);
    EXPECT_FALSE (source.callback);
}

} // namespace n5
