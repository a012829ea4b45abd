/*
 * Tests CountingText, which rolls from one text to the next. easeOut shapes time, and layersAt
 * gives the leaving and coming layers at a progress value. An instance plays the roll on the
 * message loop, calling onFrame as it goes, until it rests on a single layer. jumpTo skips the
 * roll.
 */
#include "design/CountingText.h"
#include "tests/support/ComponentTesting.h"

#include <gtest/gtest.h>

namespace n5
{

TEST (CountingText, EasesOutFastFirstThenSettles)
{
    EXPECT_EQ (CountingText::easeOut (0.0f), 0.0f);
    EXPECT_NEAR (CountingText::easeOut (1.0f), 1.0f, 1.0e-5f);

    // At each sampled t the curve lies above the diagonal and still rises 0.05 later.
    for (const auto t : { 0.1f, 0.3f, 0.5f, 0.7f, 0.9f })
    {
        SCOPED_TRACE (t);
        EXPECT_GT (CountingText::easeOut (t), t);
        EXPECT_LT (CountingText::easeOut (t), CountingText::easeOut (t + 0.05f));
    }
}

TEST (CountingText, TheOldTextRisesOutAsTheNewOneRisesIn)
{
    struct Case
    {
        float p;
        float leavingDrop, leavingAlpha, comingDrop, comingAlpha;
    };
    // A negative drop is upward. At p 0.5 the leaving text has risen half of travel at half alpha,
    // while the coming text sits half of travel below rest at half alpha. p 1.5 gives the same
    // layers as 1.0, so progress clamps.
    const auto travel = CountingText::travel;

    for (const auto& c : { Case { 0.0f, 0.0f, 1.0f, travel, 0.0f },
                           Case { 0.5f, -travel / 2, 0.5f, travel / 2, 0.5f },
                           Case { 1.0f, -travel, 0.0f, 0.0f, 1.0f },
                           Case { 1.5f, -travel, 0.0f, 0.0f, 1.0f } })
    {
        SCOPED_TRACE (c.p);
        const auto layers = CountingText::layersAt ("A", "B", c.p);
        ASSERT_EQ (layers.size(), 2u);
        EXPECT_EQ (layers[0].text, "A");
        EXPECT_FLOAT_EQ (layers[0].drop, c.leavingDrop);
        EXPECT_FLOAT_EQ (layers[0].alpha, c.leavingAlpha);
        EXPECT_EQ (layers[1].text, "B");
        EXPECT_FLOAT_EQ (layers[1].drop, c.comingDrop);
        EXPECT_FLOAT_EQ (layers[1].alpha, c.comingAlpha);
    }
}

TEST (CountingText, RollsOnlyOnAChangeAndComesToRestOnTheNewText)
{
    CountingText text ("A");
    int frames = 0;
    text.onFrame = [&] { ++frames; };

    // Setting the text it already shows starts no roll and keeps one layer.
    text.set ("A");
    EXPECT_FALSE (text.isRolling());
    ASSERT_EQ (text.layers().size(), 1u);

    text.set ("B");
    EXPECT_TRUE (text.isRolling());
    EXPECT_EQ (text.text(), "B");
    EXPECT_EQ (text.layers().front().text, "A");

    // A change mid-roll starts again from the text that was coming in.
    testkit::pumpMessages (50);
    // Part way through the roll, C replaces the target, and B (the text that was coming in)
    // becomes the leaving layer.
    text.set ("C");
    EXPECT_EQ (text.layers().front().text, "B");

    // Enough pumping for the roll to finish, leaving C at rest with no drop and full alpha.
    testkit::pumpMessages (300);
    EXPECT_FALSE (text.isRolling());
    EXPECT_GT (frames, 2);
    const auto rest = text.layers();
    ASSERT_EQ (rest.size(), 1u);
    EXPECT_EQ (rest[0].text, "C");
    EXPECT_EQ (rest[0].drop, 0.0f);
    EXPECT_EQ (rest[0].alpha, 1.0f);
}

TEST (CountingText, AJumpEndsARollAtOnce)
{
    CountingText text ("A");
    text.set ("B");
    text.jumpTo ("D");
    EXPECT_FALSE (text.isRolling());
    EXPECT_EQ (text.layers().size(), 1u);
    EXPECT_EQ (text.text(), "D");
}

} // namespace n5
