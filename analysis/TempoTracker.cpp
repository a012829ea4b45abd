/*
 * Keeps a 16-slot ring of tempo estimates and their clamped strengths. Each track() call writes
 * one estimate and picks as cluster centre the entry whose octave-folded neighbours within 4 %
 * carry the most strength. It averages that cluster's folded tempos by strength, then moves the
 * shown tempo toward the result, or switches to it after a long streak with a clear share. A
 * report goes out once confidence first reaches 0.5, and after that whenever the whole number or
 * the confidence changes enough.
 */
#include "analysis/TempoTracker.h"

#include <algorithm>
#include <cmath>

namespace n5
{
namespace
{
/** `e` moved by octaves to within 0.707 to 1.414 times `reference`. */
double fold (double e, double reference)
{
    // Zero, negative, NaN or infinite inputs come back unchanged, which also keeps the loops below
    // from running forever.
    if (! (e > 0.0 && reference > 0.0) || ! std::isfinite (e) || ! std::isfinite (reference))
        return e;

    // Example: e = 70, reference = 150: 70 is below 106.05, so e becomes 140, which lies within
    // 106.05 to 212.1 and is kept.
    while (e < 0.707 * reference)
        e *= 2.0;
    while (e > 1.414 * reference)
        e /= 2.0;
    return e;
}

bool belongs (double e, double reference)
{
    // 78 belongs with 160 (folded to 156, 4 away, limit 6.4); 96 does not (folded to 192).
    return std::abs (fold (e, reference) - reference) <= 0.04 * reference;
}

constexpr int switchStreak = 12;
constexpr double switchShare = 0.65;
} // namespace

std::optional<TempoTracker::Report> TempoTracker::track (double bpm, float strength)
{
    histBPM[static_cast<std::size_t> (histWrite)] = bpm;
    // Strengths count from 0 to 1: the autocorrelation at the refined lag can be negative, and a
    // negative weight would push a cluster's share, and the confidence, above 1.
    histStr[static_cast<std::size_t> (histWrite)] = std::clamp (strength / 0.4f, 0.0f, 1.0f);
    histWrite = (histWrite + 1) % histLen;

    // Slots are written from 0 upward and saturate at 16, so slots 0 to n-1 are always exactly the
    // stored estimates, whatever histWrite is.
    const int n = histCount = std::min (histCount + 1, histLen);
    if (n < 3)
        return std::nullopt;

    const auto entries = static_cast<std::size_t> (n);
    double total = 0.0;
    for (std::size_t k = 0; k < entries; ++k)
        total += histStr[k];
    if (! (total > 0.0))
        return std::nullopt;

    double centre = 0.0, bestSupport = 0.0;
    for (std::size_t j = 0; j < entries; ++j)
    {
        double support = 0.0;
        for (std::size_t k = 0; k < entries; ++k)
            if (belongs (histBPM[k], histBPM[j]))
                support += histStr[k];

        // Ties keep the earliest slot, since only strictly greater support replaces it.
        if (j == 0 || support > bestSupport)
        {
            bestSupport = support;
            centre = histBPM[j];
        }
    }

    double weighted = 0.0, weight = 0.0;
    int members = 0;
    for (std::size_t k = 0; k < entries; ++k)
    {
        if (! belongs (histBPM[k], centre))
            continue;
        weighted += fold (histBPM[k], centre) * histStr[k];
        weight += histStr[k];
        ++members;
    }
    if (! (weight > 0.0) || members == 0)
        return std::nullopt;

    const double estimate = weighted / weight;
    const double share = bestSupport / total;

    // The first estimate is taken as is; one within 4 % after folding pulls the shown tempo a
    // tenth of the way; any other counts toward a switch, which needs 12 in a row and a 65 %
    // share.
    if (shown == 0.0)
        shown = estimate;
    else if (const double f = fold (estimate, shown); std::abs (f - shown) <= 0.04 * shown)
    {
        shown = 0.9 * shown + 0.1 * f;
        changeStreak = 0;
    }
    else if (++changeStreak >= switchStreak && share >= switchShare)
    {
        shown = estimate;
        shownInt = 0;
        changeStreak = 0;
    }

    // Mean cluster strength times share times a ramp over the first 10 estimates: 5 estimates of
    // strength 1, all in one cluster, give 1 × 1 × 0.5 = 0.5.
    const double confidence = (weight / members) * share * std::min (n / 10.0, 1.0);

    if (! committed)
    {
        if (confidence < 0.5)
            return std::nullopt;
        committed = true;
    }

    // A tempo drifting within 0.75 of the whole number last reported keeps that number.
    const int value = shownInt != 0 && std::abs (shown - shownInt) < 0.75 ? shownInt : static_cast<int> (std::round (shown));
    if (value == shownInt && std::abs (confidence - lastConf) < 0.05)
        return std::nullopt;

    shownInt = value;
    lastConf = confidence;
    return Report { static_cast<double> (value), confidence };
}

void TempoTracker::reset()
{
    histWrite = 0;
    histCount = 0;
    shown = 0.0;
    shownInt = 0;
    // -1 lies more than 0.05 from any confidence of 0 to 1.
    lastConf = -1.0;
    changeStreak = 0;
    committed = false;
}

} // namespace n5
