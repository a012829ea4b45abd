#include "services/Text.h"

#include <gtest/gtest.h>

namespace n5
{

TEST (TextCase, UpperCasesAnyScriptWithFullMappingsWhateverTheLocale)
{
    struct Case
    {
        const char* in;
        const char* out;
    };

    for (const auto& c : { Case { "", "" },
                           Case { "drop d", "DROP D" },
                           Case { "ré ouvert", "RÉ OUVERT" },
                           Case { "straße", "STRASSE" }, // one letter becomes two
                           Case { "ﬁddle", "FIDDLE" },   // a ligature opens up
                           Case { "ούτι", "ΟΎΤΙ" },
                           Case { "саз", "САЗ" },
                           Case { "i", "I" }, // root locale, not Turkish
                           Case { "c♯ · open – 7", "C♯ · OPEN – 7" },
                           Case { "عود", "عود" },         // no case: unchanged
                           Case { "🎸 tune", "🎸 TUNE" } }) // outside the basic plane
    {
        SCOPED_TRACE (c.in);
        EXPECT_EQ (upperCased (juce::String::fromUTF8 (c.in)).toStdString(), std::string (c.out));
    }
}

} // namespace n5
