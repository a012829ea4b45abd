#pragma once

#include <array>
#include <optional>

namespace n5
{

/** Turns a stream of tempo estimates into steady reports. The last 16 estimates are clustered
    across octaves (80 and 160 belong together); the best-supported cluster gives the estimate,
    which a shown tempo follows slowly and only abandons after 12 estimates in a row elsewhere
    with a clear majority. The first report waits for a confidence of 0.5; after it, a report is
    made whenever the whole tempo changes or the confidence moves by 0.05. */
class TempoTracker
{
public:
    struct Report
    {
        double bpm;        ///< Whole beats per minute.
        double confidence; ///< 0 to 1.

        bool operator== (const Report&) const = default;
    };

    /** Takes one estimate (beats per minute, 64 to 165) with its autocorrelation strength and
        returns the report it brings, if any. */
    std::optional<Report> track (double bpm, float strength);

    /** The smoothed tempo shown, 0 while there is none: estimates near it are favoured. */
    double shownBPM() const noexcept { return shown; }

    /** Forgets every estimate and report. */
    void reset();

private:
    static constexpr int histLen = 16;

    std::array<double, histLen> histBPM {};
    std::array<float, histLen> histStr {};
    int histWrite = 0;
    int histCount = 0;
    double shown = 0.0;
    int shownInt = 0;
    double lastConf = -1.0;
    int changeStreak = 0;
    bool committed = false;
};

} // namespace n5
