#pragma once

#include <algorithm>
#include <array>
#include <cmath>

namespace n5
{

/** Gathers the input's first channel into blocks of one fixed size, whatever block size the
    device runs at, so analysis keeps the same cadence on every device. Owned by the audio
    thread; never allocates. */
class InputReblocker
{
public:
    static constexpr int blockSize = 2048;

    /** Forgets a partly filled block. [audio thread] */
    void reset() noexcept { fill = 0; }

    /** Appends `count` samples and calls `deliver (const float* block, int blockSize)` for every
        block that fills. Samples that are not finite are stored as 0. [audio thread] */
    template <typename Deliver>
    void push (const float* samples, int count, Deliver&& deliver) noexcept
    {
        while (count > 0)
        {
            const int n = std::min (count, blockSize - fill);

            for (int i = 0; i < n; ++i)
                block[static_cast<std::size_t> (fill + i)] = std::isfinite (samples[i]) ? samples[i] : 0.0f;

            fill += n;
            samples += n;
            count -= n;

            if (fill == blockSize)
            {
                fill = 0;
                deliver (block.data(), blockSize);
            }
        }
    }

private:
    std::array<float, blockSize> block {};
    int fill = 0;
};

} // namespace n5
