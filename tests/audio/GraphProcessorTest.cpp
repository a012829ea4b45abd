/*
 * Exercises GraphProcessor::process the way a device callback calls it, with a Device helper
 * supplying channel pointer arrays of any block size. The first input channel is gathered into
 * 2048-sample blocks for the capture callback, with NaN and infinities replaced by zero, while
 * outputs carry only the mix of up to eight tone voices scaled by the clamped volume. Other cases
 * check that setCapture and clearCapture take effect against a running audio thread, that
 * denormals are flushed only during a block, and that process neither allocates, locks nor logs.
 */
#include "audio/GraphProcessor.h"

#include "tests/audio/RealtimeAudit.h"
#include "tests/support/Denormals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace n5
{

namespace
{
// A device stand-in: a few input and output channels of one block size.
struct Device
{
    // Outputs start at 99 so any sample the processor fails to write shows up; inputs start at
    // zero.
    Device (int ins, int outs, int blockSize)
        : in (static_cast<std::size_t> (ins), std::vector<float> (static_cast<std::size_t> (blockSize))), out (static_cast<std::size_t> (outs), std::vector<float> (static_cast<std::size_t> (blockSize), 99.0f))
    {
        for (auto& ch : in)
            inPtr.push_back (ch.data());
        for (auto& ch : out)
            outPtr.push_back (ch.data());
    }

    void run (GraphProcessor& p, int n)
    {
        p.process (inPtr.data(), static_cast<int> (inPtr.size()), outPtr.data(), static_cast<int> (outPtr.size()), n);
    }

    std::vector<std::vector<float>> in, out;
    std::vector<const float*> inPtr;
    std::vector<float*> outPtr;
};

// Every sample holds the same value, so an output sample reads back as the sum of the voices
// sounding.
std::shared_ptr<const ToneBuffer> constantTone (float value, int length, double rate = 48000.0)
{
    auto tone = std::make_shared<ToneBuffer>();
    tone->sampleRate = rate;
    tone->samples.assign (static_cast<std::size_t> (length), value);
    return tone;
}
} // namespace

TEST (GraphProcessor, HandsOnTheFirstChannelInWholeBlocksWhateverTheDeviceBlockSize)
{
    constexpr int total = 20000;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    for (int deviceBlock : { 1, 7, 256, 441, 2047, 2048, 2049, 4096, 5000 })
    {
        SCOPED_TRACE (deviceBlock);

        std::vector<float> received;
        std::vector<int> counts;
        GraphProcessor processor;
        processor.setCapture ([&] (const float* s, int n) {
            counts.push_back (n);
            received.insert (received.end(), s, s + n);
        });

        Device device (2, 2, deviceBlock);
        for (int done = 0; done < total; done += deviceBlock)
        {
            const int n = std::min (deviceBlock, total - done);
            for (int i = 0; i < n; ++i)
            {
                const int k = done + i;
                // Samples 5000 and 5001 are NaN and negative infinity, and the capture must see
                // zeros there; the second channel's -1 must never appear.
                device.in[0][static_cast<std::size_t> (i)] = k == 5000 ? nan : k == 5001 ? -inf
                                                                                         : static_cast<float> (k);
                device.in[1][static_cast<std::size_t> (i)] = -1.0f;
            }
            device.run (processor, n);
        }

        // Only whole blocks are delivered: 20000 / 2048 is 9 in integers, so 18432 samples arrive
        // and the last 1568 wait for a block that never fills.
        ASSERT_EQ (received.size(), std::size_t (total / 2048 * 2048));
        EXPECT_TRUE (std::all_of (counts.begin(), counts.end(), [] (int n) { return n == 2048; }));

        for (int k = 0; k < static_cast<int> (received.size()); ++k)
            ASSERT_EQ (received[static_cast<std::size_t> (k)], k == 5000 || k == 5001 ? 0.0f : static_cast<float> (k)) << "sample " << k;

        // capturedSamples counts delivered samples, not everything fed in.
        EXPECT_EQ (processor.capturedSamples(), received.size());
    }
}

TEST (GraphProcessor, InputNeverReachesTheOutputEvenInPlace)
{
    GraphProcessor processor;
    int delivered = 0;
    processor.setCapture ([&] (const float*, int n) { delivered += n; });

    // Separate buffers: every output channel is written, with silence.
    Device device (1, 3, 2048);
    std::fill (device.in[0].begin(), device.in[0].end(), 0.5f);
    device.run (processor, 2048);

    for (const auto& ch : device.out)
        EXPECT_TRUE (std::all_of (ch.begin(), ch.end(), [] (float v) { return v == 0.0f; }));

    // One buffer serving as input and output: the input is captured before it is overwritten.
    std::vector<float> shared (2048, 0.25f);
    const float* in[] { shared.data() };
    float* out[] { shared.data() };
    processor.process (in, 1, out, 1, 2048);

    // Two full 2048-sample blocks, one from each call.
    EXPECT_EQ (delivered, 4096);
    EXPECT_TRUE (std::all_of (shared.begin(), shared.end(), [] (float v) { return v == 0.0f; }));
}

TEST (GraphProcessor, NinePlaysUseVoicesZeroToSevenThenInterruptVoiceZero)
{
    GraphProcessor processor;
    Device device (0, 2, 16);

    // Voice v plays the constant 2^v, so each output sample spells out which voices sound.
    std::vector<int> voices;
    for (int v = 0; v < 8; ++v)
        voices.push_back (processor.play (constantTone (static_cast<float> (1 << v), 1000)));

    device.run (processor, 10);
    // All eight voices sound at once: 1 + 2 + … + 128 = 255.
    EXPECT_EQ (device.out[0][0], 255.0f);

    voices.push_back (processor.play (constantTone (256.0f, 20)));
    // With all eight busy, the ninth play takes voice 0 rather than being refused.
    EXPECT_EQ (voices, (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 0 }));

    // Voice 0 now plays the new tone from its start; the other seven go on.
    device.run (processor, 16);
    // Voice 0's 1 is gone and the new 256 is in, 255 − 1 + 256; both output channels carry the
    // same mix.
    EXPECT_EQ (device.out[0][0], 254.0f + 256.0f);
    EXPECT_EQ (device.out[1][15], 254.0f + 256.0f);

    // The new tone's 20 samples end 4 samples into the next block.
    device.run (processor, 16);
    EXPECT_EQ (device.out[0][3], 510.0f);
    // 16 of the 20 samples played in the block before, so indices 0 to 3 still hold 510 and index
    // 4 is back to 254.
    EXPECT_EQ (device.out[0][4], 254.0f);
}

TEST (GraphProcessor, VolumeIsClampedAndNaNCountsAsSilence)
{
    const struct
    {
        float volume, applied;
    } cases[] {
        { 1.7f, 1.0f },
        { -0.2f, 0.0f },
        { std::numeric_limits<float>::quiet_NaN(), 0.0f },
        { std::numeric_limits<float>::infinity(), 1.0f },
        { 0.25f, 0.25f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.volume);
        GraphProcessor processor;
        processor.setVolume (c.volume);
        // The range is 0 to 1; NaN reads as 0 and infinity clamps to 1.
        EXPECT_EQ (processor.getVolume(), c.applied);

        processor.play (constantTone (0.5f, 100));
        Device device (0, 1, 8);
        device.run (processor, 8);
        EXPECT_EQ (device.out[0][7], 0.5f * c.applied);
    }
}

// Denormal numbers slow every multiply-add many times over; on the device's thread they count as
// zero, and the thread's own mode is back once the block is done.
TEST (GraphProcessor, ADeviceBlockCountsDenormalsAsZeroAndLeavesTheThreadsModeAsItWas)
{
    ASSERT_FALSE (testkit::denormalsFlushed());

    GraphProcessor processor;
    processor.setVolume (0.5f);
    // 1.0e-40 is below the smallest normal float, and halving it by the volume stays denormal
    // unless flushed.
    processor.play (constantTone (1.0e-40f, 100));

    int flushedInCapture = 0;
    processor.setCapture ([&] (const float*, int) { flushedInCapture += testkit::denormalsFlushed() ? 1 : 0; });

    Device device (1, 1, 2048);
    device.run (processor, 2048);

    // One callback, since one 2048-sample block filled, and it ran with flushing on.
    EXPECT_EQ (flushedInCapture, 1);
    EXPECT_EQ (device.out[0][10], 0.0f);
    // Checked on the test's thread after the block, showing process restored the mode.
    EXPECT_FALSE (testkit::denormalsFlushed());
    // Cleared before flushedInCapture, which the lambda captures by reference, goes out of scope.
    processor.clearCapture();
}

TEST (GraphProcessor, ANewCaptureStartsWithAnEmptyBlockAndAClearedOneHearsNothing)
{
    GraphProcessor processor;
    Device device (1, 0, 1000);
    float counter = 0.0f;
    auto feed = [&] {
        for (auto& v : device.in[0])
            v = ++counter;
        device.run (processor, 1000);
    };

    int first = 0;
    processor.setCapture ([&] (const float*, int n) { first += n; });
    feed(); // samples 1 to 1000 wait for a block that never fills

    std::vector<float> second;
    processor.setCapture ([&] (const float* s, int n) { second.insert (second.end(), s, s + n); });
    // setCapture starts with an empty block, so samples 1 to 1000 are discarded and 1001 to 3000
    // are still short of 2048.
    feed();
    feed();
    EXPECT_EQ (first, 0);
    EXPECT_TRUE (second.empty());

    feed();
    // The fourth feed brings 3000 samples since the new capture, so one block starting at 1001 is
    // delivered and 952 wait.
    ASSERT_EQ (second.size(), 2048u);
    EXPECT_EQ (second.front(), 1001.0f);

    processor.clearCapture();
    for (int i = 0; i < 10; ++i)
        feed();
    // After clearCapture, ten feeds of 1000 deliver nothing.
    EXPECT_EQ (second.size(), 2048u);
    EXPECT_FALSE (processor.isCapturing());
}

TEST (GraphProcessor, NoCallToACapturedCallbackOnceItIsCleared)
{
    GraphProcessor processor;
    std::atomic<bool> quit { false };

    std::thread audio ([&] {
        std::vector<float> in (2048, 0.1f);
        const float* ins[] { in.data() };
        while (! quit.load())
            processor.process (ins, 1, nullptr, 0, 2048);
    });

    for (int round = 0; round < 300; ++round)
    {
        auto calls = std::make_unique<std::atomic<int>> (0);
        // Each round's counter is freed when the round ends, so a call arriving after clearCapture
        // would touch freed memory as well as change the count.
        processor.setCapture ([counter = calls.get()] (const float*, int) { counter->fetch_add (1); });
        // Waits until the audio thread has really picked up the new callback before clearing it.
        while (calls->load() == 0)
            std::this_thread::yield();

        processor.clearCapture();
        const int seen = calls->load();
        std::this_thread::sleep_for (std::chrono::microseconds (50));
        ASSERT_EQ (calls->load(), seen) << "round " << round;
    }

    quit = true;
    audio.join();
}

TEST (GraphProcessor, TheCallbackNeitherAllocatesNorLocksNorLogs)
{
    GraphProcessor processor;
    std::uint64_t sum = 0;
    processor.setCapture ([&sum] (const float*, int n) { sum += static_cast<std::uint64_t> (n); });

    Device device (2, 2, 4096);
    std::fill (device.in[0].begin(), device.in[0].end(), std::numeric_limits<float>::quiet_NaN());
    for (int v = 0; v < 9; ++v)
        processor.play (constantTone (0.1f, 3000));

    testkit::RealtimeAudit audit;
    for (int n : { 1, 2047, 64, 4096, 333, 2048, 13 })
        device.run (processor, n);

    EXPECT_EQ (audit.allocations(), 0);
    EXPECT_EQ (audit.locks(), 0);
    EXPECT_EQ (audit.bytesLogged(), 0);
    EXPECT_GT (sum, 0u);
}

} // namespace n5
