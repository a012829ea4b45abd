#include "analysis/AnalysisHandOff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace n5
{

namespace
{
constexpr int slotSize = 8;

// Fills the next slot with `value` everywhere, side value included, and publishes it.
void publishFilled (AnalysisHandOff& h, float value)
{
    const std::vector<float> samples (slotSize, value);
    h.write (0, samples.data(), slotSize);
    h.writeSide (0, value);
    h.publish();
}

struct Taken
{
    bool ok;
    std::vector<float> samples;
    float side;
};

Taken take (AnalysisHandOff& h)
{
    Taken t { false, std::vector<float> (slotSize), 0.0f };
    t.ok = h.takeNewest (t.samples, std::span (&t.side, 1));
    return t;
}

bool allEqual (const std::vector<float>& v, float value)
{
    return std::all_of (v.begin(), v.end(), [value] (float x) { return x == value; });
}
} // namespace

TEST (AnalysisHandOff, ReaderTakesOnlyTheNewestSlot)
{
    AnalysisHandOff h (slotSize, 1);
    EXPECT_FALSE (take (h).ok);

    for (int published = 1; published <= 9; ++published)
    {
        SCOPED_TRACE (published);
        for (int i = 0; i < published; ++i)
            publishFilled (h, static_cast<float> (h.writeCount() + 1));

        const auto t = take (h);
        ASSERT_TRUE (t.ok);
        EXPECT_TRUE (allEqual (t.samples, static_cast<float> (h.writeCount())));
        EXPECT_EQ (t.side, static_cast<float> (h.writeCount()));
        EXPECT_EQ (h.readCount(), h.writeCount());
        EXPECT_FALSE (take (h).ok);
    }
}

TEST (AnalysisHandOff, SlotsAreWrittenInPieces)
{
    AnalysisHandOff h (slotSize, 0);
    const float first[] { 1, 2, 3 };
    const float rest[] { 4, 5, 6, 7, 8 };
    h.write (0, first, 3);
    h.write (3, rest, 5);
    h.publish();

    std::vector<float> out (slotSize);
    ASSERT_TRUE (h.takeNewest (out));
    EXPECT_EQ (out, (std::vector<float> { 1, 2, 3, 4, 5, 6, 7, 8 }));
}

// The writer refills the reader's slot (a - 1) when it writes its (a + 4)-th slot, which it
// starts as soon as it has published a + 3: from three publishes during the copy on, the copy
// may be torn and is thrown away.
TEST (AnalysisHandOff, CopyIsDiscardedFromTheThirdPublishDuringIt)
{
    for (int duringCopy = 0; duringCopy <= 6; ++duringCopy)
    {
        SCOPED_TRACE (duringCopy);
        AnalysisHandOff h (slotSize, 1);
        publishFilled (h, 1.0f);

        int copies = 0;
        h.afterCopyForTesting = [&] {
            if (++copies > 1)
                return;
            for (int i = 0; i < duringCopy; ++i)
                publishFilled (h, static_cast<float> (h.writeCount() + 1));
        };

        const auto t = take (h);
        ASSERT_TRUE (t.ok);

        const bool discarded = duringCopy >= 3;
        EXPECT_EQ (copies, discarded ? 2 : 1);
        const float expected = discarded ? static_cast<float> (1 + duringCopy) : 1.0f;
        EXPECT_TRUE (allEqual (t.samples, expected));
        EXPECT_EQ (t.side, expected);
        EXPECT_EQ (h.readCount(), discarded ? 1 + duringCopy : 1);
    }
}

TEST (AnalysisHandOff, ACopyLappedWhileTheSlotIsRefilledIsRetriedOnTheNewestWholeSlot)
{
    AnalysisHandOff h (slotSize, 1);
    publishFilled (h, 1.0f);

    // Three publishes, then the writer is half-way through refilling the reader's slot.
    bool lapped = false;
    h.afterCopyForTesting = [&] {
        if (std::exchange (lapped, true))
            return;
        for (float v : { 2.0f, 3.0f, 4.0f })
            publishFilled (h, v);
        const float partial[] { 5, 5, 5 };
        h.write (0, partial, 3);
        h.writeSide (0, 5.0f);
    };

    const auto t = take (h);
    ASSERT_TRUE (t.ok);
    EXPECT_TRUE (allEqual (t.samples, 4.0f));
    EXPECT_EQ (t.side, 4.0f);
}

} // namespace n5
