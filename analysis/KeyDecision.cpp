/*
 * Turns each analysis's best key into at most one report. Between calls it keeps the current run
 * of one key, the locked key and the last tentative key reported; reset clears all three.
 */
#include "analysis/KeyDecision.h"

#include <cmath>

namespace n5
{
namespace
{
constexpr double leastConfidence = 0.35;
constexpr double leastChange = 0.02;
constexpr double lockConfidence = 0.55;
constexpr int lockTicks = 6;
constexpr int tentativeTicks = 5;
constexpr double dethroneConfidence = 0.6;
constexpr int dethroneTicks = 22;

bool sameKey (const KeyCandidate& a, const KeyCandidate& b)
{
    return a.root == b.root && a.isMinor == b.isMinor;
}

bool movedEnough (const KeyCandidate& now, const KeyCandidate& before)
{
    return std::abs (now.confidence - before.confidence) >= leastChange;
}
} // namespace

std::optional<KeyDecision::Report> KeyDecision::update (const std::optional<KeyCandidate>& candidate)
{
    // A missing or weak key breaks the run but keeps the lock and the last tentative key.
    if (! candidate.has_value() || candidate->confidence < leastConfidence)
    {
        pendingCandidate.reset();
        pendingStreak = 0;
        return std::nullopt;
    }

    const auto& key = *candidate;
    const double c = key.confidence;

    if (pendingCandidate.has_value() && sameKey (*pendingCandidate, key))
        ++pendingStreak;
    else
    {
        pendingCandidate = key;
        pendingStreak = 1;
    }

    if (! lockedCandidate.has_value())
    {
        if (c >= lockConfidence && pendingStreak >= lockTicks)
        {
            lockedCandidate = key;
            return Report { key, true };
        }

        // From the fifth analysis on, a tentative key is reported again only when it differs from
        // the last one reported or its confidence has moved by 0.02, so a steady key is not
        // re-reported on every analysis.
        if (pendingStreak >= tentativeTicks && (! lastTentative.has_value() || ! sameKey (*lastTentative, key) || movedEnough (key, *lastTentative)))
        {
            lastTentative = key;
            return Report { key, false };
        }

        return std::nullopt;
    }

    // With the same key as the lock, a move of 0.02 from the last locked report re-reports it:
    // locked at 0.60, a later 0.61 reports nothing and 0.63 reports and becomes the new reference.
    const bool replaces = sameKey (*lockedCandidate, key)
        ? movedEnough (key, *lockedCandidate)
        : c >= dethroneConfidence && pendingStreak >= dethroneTicks;
    if (! replaces)
        return std::nullopt;

    lockedCandidate = key;
    return Report { key, true };
}

void KeyDecision::reset()
{
    pendingCandidate.reset();
    pendingStreak = 0;
    lockedCandidate.reset();
    lastTentative.reset();
}

} // namespace n5
