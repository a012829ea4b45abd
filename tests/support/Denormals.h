#pragma once

// Whether the calling thread counts denormal numbers as zero right now.

namespace n5::testkit
{

/** A product that is a denormal unless the thread flushes denormals to zero. */
inline bool denormalsFlushed()
{
    volatile float small = 1.0e-30f;
    const float product = small * 1.0e-10f;
    return product == 0.0f;
}

} // namespace n5::testkit
