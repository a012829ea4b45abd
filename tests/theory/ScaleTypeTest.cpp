/*
 * Tests the two scale-type catalogues: their order, that every interval list climbs strictly from
 * 0 to at most 11, and that types with equal intervals but different names stay distinct.
 */
#include "theory/ScaleType.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace n5
{

namespace
{
std::vector<std::string> namesOf (const std::vector<ScaleType>& types)
{
    std::vector<std::string> names;
    for (const auto& t : types)
        names.push_back (t.name);
    return names;
}
} // namespace

TEST (ScaleType, CataloguesInChipOrder)
{
    EXPECT_EQ (namesOf (ScaleType::all()),
               (std::vector<std::string> { "Major", "Minor", "Major Pentatonic", "Minor Pentatonic", "Blues", "Tizita",
                                           "Tizita Minor", "Dorian", "Phrygian", "Lydian", "Mixolydian", "Locrian",
                                           "Harmonic Minor" }));
    EXPECT_EQ (namesOf (ScaleType::maqamat()),
               (std::vector<std::string> { "Hijaz", "Hijaz Kar", "Nahawand", "Kurd", "Nikriz", "Athar Kurd", "Ajam" }));
}

TEST (ScaleType, EveryTableEntryIsAscendingFromTheRootWithinAnOctave)
{
    for (const auto* table : { &ScaleType::all(), &ScaleType::maqamat() })
        for (const auto& type : *table)
        {
            SCOPED_TRACE (type.name);
            ASSERT_FALSE (type.intervals.empty());
            EXPECT_EQ (type.intervals.front(), 0);
            EXPECT_LE (type.intervals.back(), 11);
            // greater_equal finds the first neighbouring pair that does not rise, so end() means
            // every step goes up and no interval repeats.
            EXPECT_EQ (std::adjacent_find (type.intervals.begin(), type.intervals.end(), std::greater_equal<>()),
                       type.intervals.end());
        }
}

TEST (ScaleType, SameIntervalsUnderAnotherNameAreAnotherType)
{
    const auto& all = ScaleType::all();
    // Index 5 is Tizita and 2 Major Pentatonic: the same intervals, yet unequal, so the name takes
    // part in equality; Ajam likewise shares Major's intervals.
    EXPECT_EQ (all[5].intervals, all[2].intervals);
    EXPECT_NE (all[5], all[2]);
    EXPECT_EQ (ScaleType::maqamat()[6].intervals, all[0].intervals);
    EXPECT_EQ (all[5].id(), "Tizita");
}

} // namespace n5
