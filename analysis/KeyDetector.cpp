/*
 * Picks the best-fitting major or minor key for a pitch-class profile by correlating it with all
 * 24 rotations of two fixed key profiles and adding a bonus for bass on the tonic. The profiles'
 * mean and spread are computed once at compile time, the chroma's once per call.
 */
#include "analysis/KeyDetector.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace n5::KeyDetector
{
namespace
{
using Profile = std::array<double, 12>;

// Temperley's key profiles, by semitones above the tonic.
constexpr Profile majorProfile { 5, 2, 3.5, 2, 4.5, 4, 2, 4.5, 2, 3.5, 1.5, 4 };
constexpr Profile minorProfile { 5, 2, 3.5, 4.5, 2, 4, 2, 4.5, 3.5, 2, 1.5, 4 };

// A key whose tonic holds all of the bass energy gains 0.7.
constexpr double bassWeight = 0.7;

struct Stats
{
    double mean;
    double sumOfSquaredDeviations;
};

/** Mean, and sum of squared deviations from it. */
constexpr Stats statsOf (std::span<const double> p)
{
    double sum = 0.0;
    for (double v : p)
        sum += v;
    const double mean = sum / static_cast<double> (p.size());

    double ss = 0.0;
    for (double v : p)
        ss += (v - mean) * (v - mean);
    return { mean, ss };
}

constexpr Stats majorStats = statsOf (majorProfile);
constexpr Stats minorStats = statsOf (minorProfile);
} // namespace

std::optional<KeyCandidate> bestKey (std::span<const double> chroma, std::span<const double> bass)
{
    if (chroma.size() != 12)
        return std::nullopt;

    const auto [meanC, ssC] = statsOf (chroma);
    // A flat profile cannot be correlated; the negated test also rejects NaN.
    if (! (ssC > 1e-9))
        return std::nullopt;

    std::array<double, 12> share {};
    if (bass.size() == 12)
    {
        double bassSum = 0.0;
        for (double v : bass)
            bassSum += v;
        if (bassSum > 1e-9)
            for (std::size_t i = 0; i < 12; ++i)
                share[i] = bass[i] / bassSum;
    }

    double best = -std::numeric_limits<double>::infinity();
    KeyCandidate result;

    for (const bool minor : { false, true })
    {
        const auto& profile = minor ? minorProfile : majorProfile;
        const auto& stats = minor ? minorStats : majorStats;

        for (int root = 0; root < 12; ++root)
        {
            double covariance = 0.0;
            for (int i = 0; i < 12; ++i)
            {
                // Reads profile index i - root, wrapped: for root 2, bin 2 reads the tonic weight
                // 5.
                const double rotated = profile[static_cast<std::size_t> ((i - root + 12) % 12)];
                covariance += (chroma[static_cast<std::size_t> (i)] - meanC) * (rotated - stats.mean);
            }

            const double score = covariance / std::sqrt (stats.sumOfSquaredDeviations * ssC) + bassWeight * share[static_cast<std::size_t> (root)];
            if (score > best)
            {
                best = score;
                result.root = root;
                result.isMinor = minor;
            }
        }
    }

    // The bass term can lift a score above 1, so confidence is capped there.
    result.confidence = std::min (best, 1.0);
    return result;
}

} // namespace n5::KeyDetector
