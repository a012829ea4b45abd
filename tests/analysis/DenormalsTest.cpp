// The capture path runs on an audio thread, which a decaying signal or a host's quiet audio can
// fill with denormal numbers: while it runs they count as zero, and the thread's own mode is back
// once it returns (a host's render thread is not ours to change).

#include "tests/support/Denormals.h"
#include "analysis/PitchEngine.h"

#include <vector>

#include <gtest/gtest.h>

namespace n5
{

TEST (CapturePath, CountsDenormalsAsZeroWhileItRunsAndLeavesTheThreadsModeAsItWas)
{
    ASSERT_FALSE (testkit::denormalsFlushed());

    PitchEngine engine;
    int blocks = 0, flushed = 0;
    engine.onRawSamples = [&] (const float*, int) {
        ++blocks;
        flushed += testkit::denormalsFlushed() ? 1 : 0;
    };
    engine.start (48000.0, Threading::caller);

    const std::vector<float> quiet (2048, 1.0e-40f);
    engine.capture (quiet.data(), 2048);
    engine.capture (quiet.data(), 512);

    EXPECT_EQ (blocks, 2);
    EXPECT_EQ (flushed, 2);
    EXPECT_FALSE (testkit::denormalsFlushed());
}

} // namespace n5
