#include "design/ToggleAnimation.h"
#include "tests/support/ComponentTesting.h"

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
        EXPECT_NEAR (ToggleAnimation::easeInOut (t) + ToggleAnimation::easeInOut (1.0f - t), 1.0f, 1.0e-4f);
        EXPECT_LT (ToggleAnimation::easeInOut (t), ToggleAnimation::easeInOut (t + 0.05f));
    }

    EXPECT_EQ (ToggleAnimation::easeInOut (-1.0f), 0.0f);
    EXPECT_NEAR (ToggleAnimation::easeInOut (2.0f), 1.0f, 1.0e-5f);
}

TEST (ToggleAnimation, ReachesItsTargetAfterOneToggleAndReportsTheLastFrame)
{
    ToggleAnimation animation (1.0f);
    std::vector<float> frames;
    animation.onFrame = [&] { frames.push_back (animation.value()); };

    animation.animateTo (0.0f);
    EXPECT_TRUE (animation.isAnimating());
    EXPECT_EQ (animation.value(), 1.0f);

    testkit::pumpMessages (350);

    EXPECT_FALSE (animation.isAnimating());
    ASSERT_FALSE (frames.empty());
    EXPECT_EQ (frames.back(), 0.0f);
    EXPECT_TRUE (std::is_sorted (frames.rbegin(), frames.rend()));
}

} // namespace n5
