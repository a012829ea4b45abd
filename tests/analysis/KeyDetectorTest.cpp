#include "analysis/KeyDetector.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace n5
{

namespace
{
std::array<double, 12> indicator (std::initializer_list<int> pitchClasses)
{
    std::array<double, 12> chroma {};
    for (int pc : pitchClasses)
        chroma[static_cast<std::size_t> (pc)] = 1.0;
    return chroma;
}

constexpr std::array<double, 12> noBass {};
} // namespace

TEST (KeyCandidate, NameIsPitchNameAndMode)
{
    EXPECT_EQ ((KeyCandidate { 9, true, 0.8 }).name(), "A Minor");
    EXPECT_EQ ((KeyCandidate { 1, false, 0.8 }).name(), "C\u266F Major");
    EXPECT_EQ ((KeyCandidate { -3, true, 0.8 }).name(), "A Minor");
    EXPECT_EQ ((KeyCandidate { 14, false, 0.8 }).name(), "D Major");
}

TEST (KeyDetector, RotatedProfilesFindTheirOwnKey)
{
    const double major[] { 5, 2, 3.5, 2, 4.5, 4, 2, 4.5, 2, 3.5, 1.5, 4 };
    const double minor[] { 5, 2, 3.5, 4.5, 2, 4, 2, 4.5, 3.5, 2, 1.5, 4 };

    for (const bool isMinor : { false, true })
        for (int root = 0; root < 12; ++root)
        {
            SCOPED_TRACE ((KeyCandidate { root, isMinor, 0.0 }).name());
            std::array<double, 12> chroma {};
            for (int i = 0; i < 12; ++i)
                chroma[static_cast<std::size_t> ((i + root) % 12)] = (isMinor ? minor : major)[i];

            const auto key = KeyDetector::bestKey (chroma, noBass);
            ASSERT_TRUE (key.has_value());
            EXPECT_EQ (key->root, root);
            EXPECT_EQ (key->isMinor, isMinor);
            EXPECT_NEAR (key->confidence, 1.0, 1e-12);
        }
}

TEST (KeyDetector, ScalesAndTriads)
{
    struct Case
    {
        const char* what;
        std::array<double, 12> chroma;
        std::array<double, 12> bass;
        KeyCandidate expected;
    };

    const Case cases[] {
        { "C major scale", indicator ({ 0, 2, 4, 5, 7, 9, 11 }), noBass, { 0, false, 0.9365 } },
        { "C-E-G", indicator ({ 0, 4, 7 }), noBass, { 0, false, 0.7131 } },
        { "A-C-E", indicator ({ 9, 0, 4 }), noBass, { 9, true, 0.7131 } },
        // All the bass on C adds 0.7, and the score is capped.
        { "C-E-G over a C bass", indicator ({ 0, 4, 7 }), indicator ({ 0 }), { 0, false, 1.0 } },
        // The bass decides between the relative keys that fit A-C-E-G equally.
        { "A-C-E-G over a C bass", indicator ({ 9, 0, 4, 7 }), indicator ({ 0 }), { 0, false, 1.0 } },
        { "A-C-E-G over an A bass", indicator ({ 9, 0, 4, 7 }), indicator ({ 9 }), { 9, true, 1.0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto key = KeyDetector::bestKey (c.chroma, c.bass);
        ASSERT_TRUE (key.has_value());
        EXPECT_EQ (key->root, c.expected.root);
        EXPECT_EQ (key->isMinor, c.expected.isMinor);
        EXPECT_NEAR (key->confidence, c.expected.confidence, 5e-5);
    }
}

TEST (KeyDetector, NothingForAFlatOrMalformedProfile)
{
    const std::vector<double> eleven (11, 1.0);
    const std::array<double, 12> flat { 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2 };
    const std::array<double, 12> silent {};

    EXPECT_FALSE (KeyDetector::bestKey (eleven, noBass).has_value());
    EXPECT_FALSE (KeyDetector::bestKey (flat, noBass).has_value());
    EXPECT_FALSE (KeyDetector::bestKey (silent, indicator ({ 0 })).has_value());
}

TEST (KeyDetector, TiesKeepTheEarlierKey)
{
    // All pitch classes but B equal: a key's score depends only on its profile's weight at B.
    // Both modes give their weakest weight (1.5) to the degree a tone below the tonic, and their
    // profiles hold the same values, so C♯ Major and C♯ Minor tie exactly: the major comes first.
    auto chroma = indicator ({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 });
    const auto key = KeyDetector::bestKey (chroma, noBass);
    ASSERT_TRUE (key.has_value());
    EXPECT_EQ (key->root, 1);
    EXPECT_FALSE (key->isMinor);
}

} // namespace n5
