#include "analysis/TempoTracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace n5
{

namespace
{
constexpr float full = 0.4f; // strength that counts fully

struct Step
{
    double bpm;
    int times;
    std::optional<TempoTracker::Report> lastReport; // what the last of the `times` brings
    std::vector<double> reportedBefore = {};        // tempos reported by the ones before it
    float strength = full;
};

TempoTracker::Report report (double bpm, double confidence)
{
    return { bpm, confidence };
}
} // namespace

TEST (TempoTracker, ClustersFoldsCommitsAndSwitches)
{
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
    };

    const Case cases[] {
        { "commits at confidence 0.5, then reports every 0.05 of confidence",
          { { 120.0, 4, std::nullopt }, { 120.0, 1, report (120, 0.5) }, { 120.0, 1, report (120, 0.6) }, { 120.0, 4, report (120, 1.0), { 120, 120, 120 } }, { 120.0, 20, std::nullopt } } },

        { "weak estimates commit only once ten are in",
          { { 120.0, 9, std::nullopt, {}, 0.2f }, { 120.0, 1, report (120, 0.5), {}, 0.2f } } },

        { "estimates too weak never commit",
          { { 120.0, 40, std::nullopt, {}, 0.15f } } },

        { "80 and 160 are one tempo",
          { { 80.0, 1, std::nullopt }, { 160.0, 1, std::nullopt }, { 80.0, 1, std::nullopt }, { 160.0, 1, std::nullopt }, { 80.0, 1, report (80, 0.5) }, { 160.0, 1, report (80, 0.6) } } },

        { "a drift within 0.75 of the reported tempo keeps it",
          { { 120.0, 10, report (120, 1.0), { 120, 120, 120, 120, 120 } }, { 120.6, 60, std::nullopt }, { 119.4, 60, std::nullopt } } },

        { "a drift past 0.75 reports the new whole tempo",
          { { 120.0, 10, report (120, 1.0), { 120, 120, 120, 120, 120 } }, { 121.5, 200, std::nullopt, { 121 } } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TempoTracker tracker;

        for (std::size_t s = 0; s < c.steps.size(); ++s)
        {
            SCOPED_TRACE ("step " + std::to_string (s));
            const auto& step = c.steps[s];

            std::vector<double> reported;
            for (int i = 1; i < step.times; ++i)
                if (const auto r = tracker.track (step.bpm, step.strength))
                    reported.push_back (r->bpm);

            EXPECT_EQ (reported, step.reportedBefore);
            const auto last = tracker.track (step.bpm, step.strength);
            ASSERT_EQ (last.has_value(), step.lastReport.has_value());
            if (last.has_value())
            {
                EXPECT_EQ (last->bpm, step.lastReport->bpm);
                EXPECT_NEAR (last->confidence, step.lastReport->confidence, 1e-9);
            }
        }
    }
}

TEST (TempoTracker, AClearNewTempoTakesOverAtItsTwelfthEstimateInARow)
{
    TempoTracker tracker;
    for (int i = 0; i < 16; ++i)
        tracker.track (100.0, full);

    // 104.5 is more than 4 % away. Its cluster wins from its eighth estimate on (a tie, which the
    // cluster met first in the history wins); that and eleven more in a row switch the shown
    // tempo, by then with at least 0.65 of the history behind it.
    int switchedAt = 0;
    for (int i = 1; i <= 40 && switchedAt == 0; ++i)
        if (const auto r = tracker.track (104.5, full); r && r->bpm != 100.0)
        {
            switchedAt = i;
            EXPECT_EQ (r->bpm, 105.0);
        }

    EXPECT_EQ (switchedAt, 19);
}

TEST (TempoTracker, WithoutAClearMajorityTheShownTempoStays)
{
    TempoTracker tracker;
    for (int i = 0; i < 16; ++i)
        tracker.track (100.0, full);

    // 104.5 holds 60 % of the history, and every estimate is away from 100, but never 65 %.
    const double pattern[] { 104.5, 104.5, 100.0, 100.0, 104.5 };
    int reports = 0;
    for (int i = 0; i < 200; ++i)
        if (const auto r = tracker.track (pattern[i % 5], full))
        {
            ++reports;
            EXPECT_EQ (r->bpm, 100.0);
        }

    EXPECT_GT (reports, 0); // the confidence fell, and that is reported
    EXPECT_NEAR (tracker.shownBPM(), 100.0, 0.01);
}

TEST (TempoTracker, ConfidenceStaysWithinOne)
{
    TempoTracker tracker;
    std::optional<TempoTracker::Report> last;
    for (int i = 0; i < 40; ++i)
    {
        const bool stray = i % 4 == 3; // another tempo, with a negative autocorrelation
        if (const auto r = tracker.track (stray ? 90.0 : 120.0, stray ? -0.4f : full))
            last = r;
    }

    ASSERT_TRUE (last.has_value());
    EXPECT_EQ (last->bpm, 120.0);
    EXPECT_LE (last->confidence, 1.0);
}

TEST (TempoTracker, ResetStartsOver)
{
    TempoTracker tracker;
    for (int i = 0; i < 10; ++i)
        tracker.track (120.0, full);

    tracker.reset();
    EXPECT_EQ (tracker.shownBPM(), 0.0);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE (tracker.track (90.0, full).has_value());
    EXPECT_EQ (tracker.track (90.0, full), report (90, 0.5));
}

} // namespace n5
