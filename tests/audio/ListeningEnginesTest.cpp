#include "audio/ListeningEngines.h"
#include "audio/GraphProcessor.h"

#include "tests/audio/RealtimeAudit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <numbers>

namespace n5
{

namespace
{
// Hands the engines' capture callback to a GraphProcessor, as the device does.
struct ProcessorSource final : CaptureSource
{
    explicit ProcessorSource (GraphProcessor& p)
        : processor (p)
    {
    }
    void startCapture (Callback callback) override { processor.setCapture (std::move (callback)); }
    void stopCapture() override { processor.clearCapture(); }
    double captureSampleRate() const override { return 48000.0; }
    GraphProcessor& processor;
};
} // namespace

TEST (ListeningEngines, TheWholeDeviceCallbackNeitherAllocatesNorLocksNorLogs)
{
    GraphProcessor processor;
    ProcessorSource source (processor);

    std::atomic<int> pitches { 0 };
    auto engines = ListeningEngines::create();
    engines->setCallbacks ({ [&] (std::optional<double> f, float) { pitches += f.has_value() ? 1 : 0; },
                             {},
                             {} });
    engines->start (source);

    // Six seconds of a 440 Hz tone with a few bad samples, in blocks of odd sizes, so the key and
    // tempo engines hand over windows too.
    constexpr int blockSizes[] { 1, 37, 256, 441, 2047, 2048, 4096, 5000 };
    std::vector<float> block (5000);
    std::vector<float> left (5000), right (5000);
    const float* inputs[] { block.data() };
    float* outputs[] { left.data(), right.data() };
    std::int64_t t = 0;

    auto run = [&] (int n) {
        for (int i = 0; i < n; ++i, ++t)
            block[static_cast<std::size_t> (i)] = t % 10007 == 0 ? std::numeric_limits<float>::quiet_NaN()
                                                                 : static_cast<float> (0.4 * std::sin (2.0 * std::numbers::pi * 440.0 * static_cast<double> (t) / 48000.0));
        processor.process (inputs, 1, outputs, 2, n);
    };

    run (4096); // first touch of every buffer outside the audit

    testkit::RealtimeAudit audit;
    for (int k = 0; t < 6 * 48000; ++k)
        run (blockSizes[k % std::size (blockSizes)]);

    EXPECT_EQ (audit.allocations(), 0);
    EXPECT_EQ (audit.locks(), 0);
    EXPECT_EQ (audit.bytesLogged(), 0);

    engines->stop();
    EXPECT_FALSE (processor.isCapturing());
    EXPECT_GT (pitches.load(), 0);
}

} // namespace n5
