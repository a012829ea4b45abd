#include "manual/HollinManualPages.h"
#include "services/Text.h"

#include <gtest/gtest.h>

namespace n5
{

namespace
{

HollinManualBook::Entry entry (const char* id, const char* title, std::vector<juce::String> body, std::optional<juce::String> where = {})
{
    HollinManualBook::Entry e;
    e.id = id;
    e.title = fromUtf8 (title);
    e.body = std::move (body);
    e.where = std::move (where);
    e.n = "3.1";
    return e;
}

} // namespace

TEST (HollinManualSearch, TheNeedleIsTheQueryWithoutBlanksAround)
{
    const struct
    {
        const char* query;
        const char* needle;
    } cases[] = {
        { "capo", "capo" },
        { "\tcapo  ", "capo" },
        { "   ", "" },
        { "", "" },
        { "two words ", "two words" },
        { "\xc2\xa0\xe2\x80\x83"
          "capo\xe3\x80\x80",
          "capo" },                 // no-break, em and ideographic spaces
        { "\ncapo\n", "\ncapo\n" }, // line breaks are not blanks
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.query);
        EXPECT_EQ (HollinManualPages::trimmed (fromUtf8 (c.query)), fromUtf8 (c.needle));
    }
}

TEST (HollinManualSearch, AnEntrySaysTheNeedleInItsTitleOrItsVisibleText)
{
    const auto capo = entry ("capo", "The capo", { "Pick {{off}} or a fret.", "See [[needle|the tuner]] and **strong** words." }, fromUtf8 ("Neck heading"));
    const icu::Locale english ("en");

    const struct
    {
        const char* needle;
        bool says;
    } cases[] = {
        { "CAPO", true },          // title, any case
        { "the CaPo", true },      // blanks inside must match too
        { "OFF", true },           // a label's text
        { "the tuner", true },     // a link's shown text
        { "strong words", true },  // strong text without its stars
        { "needle", false },       // only in a link's target
        { "neck heading", false }, // only in `where`
        { "3.1", false },          // only in the number
        { "{{off}}", false },      // markup characters are not in the visible text
        { "capo fret", false },    // not one run of characters
        { "caf\xc3\xa9", false },
        { "", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.needle);
        EXPECT_EQ (HollinManualPages::says (capo, fromUtf8 (c.needle), english), c.says);
    }
}

TEST (HollinManualSearch, AccentsCountAndTheUsersLanguageDecidesCase)
{
    const auto fermata = entry ("f", "Ferm\xc3\xa1ta", { "A hint, then INFO." });
    const icu::Locale english ("en"), turkish ("tr");

    EXPECT_TRUE (HollinManualPages::says (fermata, fromUtf8 ("FERM\xc3\x81TA"), english));
    EXPECT_FALSE (HollinManualPages::says (fermata, "fermata", english)) << "diacritics are not ignored";
    EXPECT_TRUE (HollinManualPages::says (fermata, fromUtf8 ("ferma\xcc\x81ta"), english)) << "canonically equivalent";
    EXPECT_TRUE (HollinManualPages::says (fermata, "HINT", english));
    EXPECT_FALSE (HollinManualPages::says (fermata, "HINT", turkish)) << "in Turkish I is the capital of dotless i";
    EXPECT_TRUE (HollinManualPages::says (fermata, fromUtf8 ("H\xc4\xb0NT"), turkish));
}

TEST (HollinManualSearch, WithoutALanguageSetCaseIsStillIgnored)
{
    // ICU's locale when the environment names none: its collation orders code points.
    const auto before = icu::Locale::getDefault();
    auto status = U_ZERO_ERROR;
    icu::Locale::setDefault (icu::Locale ("en_US_POSIX"), status);

    const auto capo = entry ("capo", "The capo", {});
    EXPECT_TRUE (HollinManualPages::says (capo, "CAPO"));

    icu::Locale::setDefault (before, status);
}

} // namespace n5
