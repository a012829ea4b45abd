/*
 * Checks ToggleAnimation's easing curves as pure functions, then its running behaviour under a
 * pumped message loop. animateTo starts a move from the current value. onFrame is called on each
 * step, so value() can be sampled, and isAnimating turns false once the target is reached. Curve
 * values carry four control numbers that ease takes directly.
 */
#include "design/ToggleAnimation.h"
#include "tests/support/ComponentTesting.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

namespace n5
{

TEST (ToggleAnimation, EasesInAndOutSymmetrically)
{
    EXPECT_EQ (ToggleAnimation::easeInOut (0.0f), 0.0f);
    EXPECT_NEAR (ToggleAnimation::easeInOut (1.0f), 1.0f, 1.0e-5f);
    EXPECT_NEAR (ToggleAnimation::easeInOut (0.5f), 0.5f, 1.0e-4f);

    for (const auto t : { 0.05f, 0.1f, 0.2f, 0.3f })
    {
        SCOPED_TRACE (t);
        EXPECT_LT (ToggleAnimation::easeInOut (t), t); // slow start
        // Symmetry: e(t) + e(1 - t) = 1, so the slow start is mirrored by a slow end.
        EXPECT_NEAR (ToggleAnimation::easeInOut (t) + ToggleAnimation::easeInOut (1.0f - t), 1.0f, 1.0e-4f);
        EXPECT_LT (ToggleAnimation::easeInOut (t), ToggleAnimation::easeInOut (t + 0.05f));
    }

    // Inputs outside 0 to 1 are held at the ends.
    EXPECT_EQ (ToggleAnimation::easeInOut (-1.0f), 0.0f);
    EXPECT_NEAR (ToggleAnimation::easeInOut (2.0f), 1.0f, 1.0e-5f);
}

TEST (ToggleAnimation, ReachesItsTargetAfterOneToggleAndReportsTheLastFrame)
{
    // Starts at 1, so animating to 0 should give frames that never rise.
    ToggleAnimation animation (1.0f);
    std::vector<float> frames;
    animation.onFrame = [&] { frames.push_back (animation.value()); };

    animation.animateTo (0.0f);
    EXPECT_TRUE (animation.isAnimating());
    // Right after animateTo the value has not moved; it changes only as messages run.
    EXPECT_EQ (animation.value(), 1.0f);

    testkit::pumpMessages (350);

    EXPECT_FALSE (animation.isAnimating());
    ASSERT_FALSE (frames.empty());
    EXPECT_EQ (frames.back(), 0.0f);
    // Frames sorted when read backwards means they never rose.
    EXPECT_TRUE (std::is_sorted (frames.rbegin(), frames.rend()));
}

// A card's fade: fast then coming to rest on the way in, slow then quick on the way out.
TEST (ToggleAnimation, OtherCurvesAndTimesForFades)
{
    const auto at = [] (ToggleAnimation::Curve c, float t) { return ToggleAnimation::ease (t, c.x1, c.y1, c.x2, c.y2); };

    for (const auto t : { 0.1f, 0.3f, 0.5f, 0.7f, 0.9f })
    {
        SCOPED_TRACE (t);
        EXPECT_GT (at (ToggleAnimation::easeOutCurve, t), t);
        EXPECT_LT (at (ToggleAnimation::easeInCurve, t), t);
        // The ease-out curve is the ease-in curve mirrored through the centre.
        EXPECT_NEAR (at (ToggleAnimation::easeOutCurve, t) + at (ToggleAnimation::easeInCurve, 1.0f - t), 1.0f, 1.0e-4f);
    }

    ToggleAnimation fade;
    std::vector<float> frames;
    fade.onFrame = [&] { frames.push_back (fade.value()); };

    fade.animateTo (1.0f, 0.25, ToggleAnimation::easeOutCurve);
    ASSERT_TRUE (testkit::runMessagesUntil ([&] { return ! fade.isAnimating(); }, std::chrono::seconds (5)));
    EXPECT_EQ (fade.value(), 1.0f);
    EXPECT_TRUE (std::is_sorted (frames.begin(), frames.end()));

    // Called without a duration or curve, so the defaults apply, starting from 1 where the fade
    // ended.
    fade.animateTo (0.0f); // the default toggle again, from where the fade ended
    ASSERT_TRUE (testkit::runMessagesUntil ([&] { return ! fade.isAnimating(); }, std::chrono::seconds (5)));
    EXPECT_EQ (fade.value(), 0.0f);
}

} // namespace n5
