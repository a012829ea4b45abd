/*
 * Keeps the newest size() samples circularly; next is both the write position and where time order
 * starts.
 */
#include "analysis/SampleRing.h"

#include <algorithm>

namespace n5
{

SampleRing::SampleRing (int size)
    : values (static_cast<std::size_t> (size), 0.0f)
{
}

void SampleRing::push (const float* samples, int count) noexcept
{
    const int n = size();

    if (count >= n)
    {
        std::copy (samples + (count - n), samples + count, values.begin());
        next = 0;
        return;
    }

    // With n = 8, next = 6 and count = 4, two values go to 6 and 7, two to 0 and 1, and next
    // becomes 2.
    const int first = std::min (count, n - next);
    std::copy (samples, samples + first, values.begin() + next);
    std::copy (samples + first, samples + count, values.begin());
    next = (next + count) % n;
}

} // namespace n5
