/*
 * Drives KeyDecision through scripted runs of candidates and checks exactly which update returns a
 * report. Each Step repeats one candidate `times` times: the updates before the last must yield
 * `reportsBefore` reports in all, and the last must return `lastReport`, where nullopt means no
 * report. Each case gets a fresh KeyDecision, so the steps within a case build on each other while
 * the cases stay independent.
 */
#include "analysis/KeyDecision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace n5
{

namespace
{
// Confidences are exact binary fractions, so no step sits on a rounding edge.
constexpr double strong = 0.75;
constexpr double belowLock = 0.546875;   // 35/64 < 0.55
constexpr double belowReplace = 0.59375; // 38/64 < 0.6
constexpr double replacing = 0.609375;   // 39/64 >= 0.6
constexpr double weak = 0.34375;         // 22/64 < 0.35
// small and enough bracket the 0.02 move that re-reports a key, so a single step of difference
// decides each case.
constexpr double small = 5.0 / 256;      // 0.0195... < 0.02
constexpr double enough = 21.0 / 1024;   // 0.0205... >= 0.02

const KeyCandidate cMajor { 0, false, strong };

// Same root and mode with another confidence, so only the confidence differs from the given key.
KeyCandidate with (KeyCandidate key, double confidence)
{
    key.confidence = confidence;
    return key;
}

const KeyCandidate gMajor { 7, false, strong };

struct Step
{
    std::optional<KeyCandidate> candidate;
    int times;
    std::optional<KeyDecision::Report> lastReport; // what the last of the `times` brings
    int reportsBefore = 0;                         // reports made by the ones before it
};

using Scenario = std::vector<Step>;

// A report is the candidate plus whether it is locked; these two helpers build the expected
// tentative and locked forms.
const KeyDecision::Report tentative (KeyCandidate k) { return { k, false }; }
const KeyDecision::Report locked (KeyCandidate k) { return { k, true }; }
} // namespace

TEST (KeyDecision, ReportsTentativeLocksAndReplacements)
{
    struct Case
    {
        const char* what;
        Scenario steps;
    };

    // In cases that open with six strong C major updates, reportsBefore is 1, because the fifth
    // update already brings the tentative report before the sixth locks.
    const Case cases[] {
        { "tentative at the fifth agreeing analysis, locked at the sixth",
          { { cMajor, 4, std::nullopt }, { cMajor, 1, tentative (cMajor) }, { cMajor, 1, locked (cMajor) } } },

        { "below 0.55 stays tentative, re-reported when it moves by 0.02",
          { { with (cMajor, belowLock), 5, tentative (with (cMajor, belowLock)) },
            { with (cMajor, belowLock), 10, std::nullopt },
            { with (cMajor, belowLock - small), 1, std::nullopt },
            { with (cMajor, belowLock - enough), 1, tentative (with (cMajor, belowLock - enough)) } } },

        { "a lock is re-reported only when its confidence moves by 0.02",
          { { cMajor, 6, locked (cMajor), 1 },
            { with (cMajor, strong + small), 1, std::nullopt },
            { with (cMajor, strong - small), 1, std::nullopt },
            { with (cMajor, strong + enough), 1, locked (with (cMajor, strong + enough)) } } },

        { "another key replaces a lock at its 22nd analysis in a row with confidence 0.6",
          { { cMajor, 6, locked (cMajor), 1 },
            { with (gMajor, replacing), 21, std::nullopt },
            { with (gMajor, replacing), 1, locked (with (gMajor, replacing)) } } },

        { "another key below 0.6 never replaces a lock",
          { { cMajor, 6, locked (cMajor), 1 }, { with (gMajor, belowReplace), 100, std::nullopt } } },

        { "a lock is never dropped, not by weak or missing keys",
          { { cMajor, 6, locked (cMajor), 1 },
            { with (gMajor, weak), 50, std::nullopt },
            { std::nullopt, 50, std::nullopt },
            { with (cMajor, strong + enough), 1, locked (with (cMajor, strong + enough)) } } },

        { "a weak analysis restarts the run",
          { { cMajor, 4, std::nullopt },
            { with (cMajor, weak), 1, std::nullopt },
            { cMajor, 4, std::nullopt },
            { cMajor, 1, tentative (cMajor) } } },

        { "no key at all restarts the run",
          { { cMajor, 4, std::nullopt }, { std::nullopt, 1, std::nullopt }, { cMajor, 4, std::nullopt }, { cMajor, 1, tentative (cMajor) } } },

        { "a run of another key must start over",
          { { cMajor, 3, std::nullopt }, { gMajor, 4, std::nullopt }, { gMajor, 1, tentative (gMajor) } } },

        { "the same tentative key is not repeated, another one is",
          { { with (cMajor, belowLock), 5, tentative (with (cMajor, belowLock)) },
            { with (gMajor, belowLock), 5, tentative (with (gMajor, belowLock)) } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        KeyDecision decision;

        for (std::size_t s = 0; s < c.steps.size(); ++s)
        {
            SCOPED_TRACE ("step " + std::to_string (s));
            const auto& step = c.steps[s];

            int reports = 0;
            // Runs times - 1 updates, none when times is 1, and only counts their reports; the
            // last update is compared in full below.
            for (int i = 1; i < step.times; ++i)
                reports += decision.update (step.candidate).has_value() ? 1 : 0;

            EXPECT_EQ (reports, step.reportsBefore);
            // Comparing the optionals checks whether a report came at all and, if it did, that it
            // equals the expected one.
            EXPECT_EQ (decision.update (step.candidate), step.lastReport);
        }
    }
}

// Six strong C major updates lock C. After reset, G major at 0.75 reports tentatively on its fifth
// update, like a first key, instead of needing the 22 analyses in a row that replacing a lock
// takes.
TEST (KeyDecision, ResetForgetsTheLock)
{
    KeyDecision decision;
    for (int i = 0; i < 6; ++i)
        decision.update (cMajor);

    decision.reset();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (decision.update (gMajor), std::nullopt);
    EXPECT_EQ (decision.update (gMajor), tentative (gMajor));
}

} // namespace n5
