#pragma once

#include <memory>
#include <optional>
#include <span>

namespace n5
{

/** Estimates the fundamental frequency of one window of mono samples: a YIN-style estimator
    (cumulative mean normalised difference, absolute threshold, fallback to the global minimum,
    parabolic refinement). It keeps no state between windows, only scratch buffers, so a copy is
    a fresh detector and one thread at a time uses a given one. */
class PitchDetector
{
public:
    /** All five settings given; the pitch engine uses 0.15, 0.35, the capture rate, 55 and 1200. */
    PitchDetector (float threshold, float fallbackCeiling, double sampleRate, double minFrequency, double maxFrequency);

    PitchDetector (const PitchDetector& other);
    PitchDetector& operator= (const PitchDetector& other);
    PitchDetector (PitchDetector&&) noexcept;
    PitchDetector& operator= (PitchDetector&&) noexcept;
    ~PitchDetector();

    float threshold;       ///< A lag whose normalised difference is below this is a period.
    float fallbackCeiling; ///< Failing that, the lowest normalised difference counts only below this.
    double sampleRate;     ///< Hz.
    double minFrequency;   ///< Lowest frequency reported, Hz.
    double maxFrequency;   ///< Highest frequency reported, Hz.

    /** The fundamental in Hz, or nothing when the window holds no pitch between minFrequency and
        maxFrequency (silence, noise, a window too short for the lag range, a period longer than
        the search reaches). Allocates only when the window length changes. [analysis thread] */
    std::optional<double> frequency (std::span<const float> samples);

private:
    struct Scratch;
    std::unique_ptr<Scratch> scratch;
};

} // namespace n5
