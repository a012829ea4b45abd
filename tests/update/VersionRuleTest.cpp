#include "update/VersionRule.h"

#include <gtest/gtest.h>

namespace n5::HollinUpdate
{

TEST (VersionRule, ComparesDottedPiecesAsNumbers)
{
    const struct
    {
        const char* first;
        const char* second;
        bool newer;
    } cases[] = {
        { "1.10", "1.9", true },
        { "1.9", "1.10", false },
        { "2", "2.0", false },
        { "2.0", "2", false },
        { "1.0.1", "1", true },
        { "1.b", "1.0", false }, // a letter counts 0
        { "1.0", "1.b", false },
        { "1", "", true },
        { "", "0", false },
        { "", "", false },
        { "-1", "0", false },
        { "0", "-1", true },
        { "1..2", "1.2", false }, // the empty piece is dropped: equal
        { "1.2", "1..2", false },
        { ".1", "0.1", true },                 // ".1" is "1"
        { "9223372036854775808", "0", false }, // does not fit: 0
        { "9223372036854775807", "9223372036854775806", true },
        { "12abc", "0", false },
        { "12abc", "1", false },
        { "+3", "2", true }, // an explicit plus is a sign
        { "+-3", "0", false },
        { "0", "+-3", false }, // a second sign is no number: 0, not -3
        { "-+3", "0", false },
        { "0", "-+3", false },
        { "0", "--3", false },
        { "-", "0", false },
        { " 3", "0", false }, // blanks are not digits
        { "13", "12", true },
        { "12", "12", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.first) + " vs " + c.second);
        EXPECT_EQ (newer (c.first, c.second), c.newer);
    }
}

} // namespace n5::HollinUpdate
