#pragma once

// What our plug-in hosts feed it: samples a plain copy must keep bit for bit.

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace n5::testkit
{

inline std::uint32_t bitsOf (float f)
{
    std::uint32_t u;
    std::memcpy (&u, &f, sizeof u);
    return u;
}

inline float fromBits (std::uint32_t u)
{
    float f;
    std::memcpy (&f, &u, sizeof f);
    return f;
}

/** Denormals, signed zeros, extremes, infinities and NaNs with payloads. */
inline std::vector<float> awkwardSamples()
{
    using L = std::numeric_limits<float>;
    return { 0.0f, -0.0f, L::denorm_min(), -L::denorm_min(), fromBits (0x007fffff), L::min(), -L::min(),
             L::max(), -L::max(), L::infinity(), -L::infinity(), 1.0f, -1.0f, 1e30f, -1e-30f,
             fromBits (0x7fc00001), fromBits (0xffc12345), 0.5f, 3.14159f };
}

/** A host's input: mostly arbitrary bit patterns (NaNs among them), one sample in three or so
    an awkward one; each call moves `seed` on. */
class HostInput
{
public:
    float next (std::uint32_t channel)
    {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 28) < 5 ? awkward[(seed >> 8) % awkward.size()] : fromBits (seed ^ channel);
    }

private:
    std::uint32_t seed = 1;
    std::vector<float> awkward = awkwardSamples();
};

} // namespace n5::testkit
