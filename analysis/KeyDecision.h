#pragma once

#include "analysis/KeyCandidate.h"

#include <optional>

namespace n5
{

/** Decides, analysis by analysis, what the key engine reports: a key heard in five analyses in a
    row is reported as tentative, in six with confidence of at least 0.55 it locks; a locked key
    is re-reported when its confidence moves by 0.02 or more, and only another key heard in 22
    analyses in a row with confidence of at least 0.6 replaces it. A lock is never dropped. */
class KeyDecision
{
public:
    struct Report
    {
        KeyCandidate key;
        bool locked;

        bool operator== (const Report&) const = default;
    };

    /** Takes one analysis's best key (nothing for a flat profile) and returns the report it
        brings, if any. Below 0.35 confidence a key counts as nothing and breaks the run. */
    std::optional<Report> update (const std::optional<KeyCandidate>& candidate);

    /** Back to no run, no lock and no tentative key. */
    void reset();

private:
    std::optional<KeyCandidate> pendingCandidate;
    int pendingStreak = 0;
    std::optional<KeyCandidate> lockedCandidate;
    std::optional<KeyCandidate> lastTentative;
};

} // namespace n5
