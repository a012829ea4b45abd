/*
 * Converts between JUCE strings and ICU's UTF-16 text, and searches text without regard to case by
 * running an ICU StringSearch under a collator. A needle builds its collator once, in its
 * constructor. Any failure there leaves the collator null, and every later find then reports
 * nothing. Each find builds a new StringSearch over the given text and returns only the first
 * match at or after the offset.
 */
#include "manual/HollinManualUnicode.h"

#include <unicode/coll.h>
#include <unicode/stsearch.h>
#include <unicode/tblcoll.h>
#include <unicode/ustring.h>

#include <cstring>

namespace n5
{

icu::UnicodeString toIcu (const juce::String& text)
{
    const auto utf16 = text.toUTF16();
    // The UTF-16 byte count includes the terminating null, so one unit is dropped: "ab" gives 6
    // bytes, 3 units, then 2.
    const auto units = static_cast<int32_t> (utf16.sizeInBytes() / sizeof (UChar)) - 1;
    return { reinterpret_cast<const UChar*> (utf16.getAddress()), units };
}

juce::String fromIcu (const icu::UnicodeString& text, int32_t start, int32_t end)
{
    // Out-of-range positions are clamped rather than rejected. For a text of length 5, start -3
    // and end 99 become 0 and 5, and an end before start yields the empty string.
    start = juce::jlimit (0, text.length(), start);
    end = juce::jlimit (start, text.length(), end);

    if (start == end)
        return {};

    using Utf16 = juce::CharPointer_UTF16;
    const auto* begin = reinterpret_cast<const Utf16::CharType*> (text.getBuffer());
    return juce::String (Utf16 (begin + start), Utf16 (begin + end));
}

juce::String lowerCased (const juce::String& text)
{
    auto s = toIcu (text);
    s.toLower (icu::Locale::getRoot());
    return fromIcu (s);
}

//==============================================================================
HollinManualNeedle::HollinManualNeedle (const juce::String& needle, const icu::Locale& locale)
    : pattern (toIcu (needle))
{
    if (pattern.isEmpty())
        return;

    auto status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> made (icu::Collator::createInstance (locale, status));

    if (U_FAILURE (status) || made == nullptr)
        return;

    // Secondary strength: letters and accents count, case does not.
    made->setStrength (icu::Collator::SECONDARY);
    made->setAttribute (UCOL_NORMALIZATION_MODE, UCOL_ON, status);

    // The collator is kept only if it is rule-based and setup succeeded. Otherwise `made` deletes
    // it and collator stays null, so the needle finds nothing. release() comes before reset() so
    // the object has one owner.
    if (auto* rules = dynamic_cast<icu::RuleBasedCollator*> (made.get()); rules != nullptr && U_SUCCESS (status))
    {
        made.release();
        collator.reset (rules);
    }
}

HollinManualNeedle::~HollinManualNeedle() = default;

icu::Locale HollinManualNeedle::userLocale()
{
    // With no language set ICU takes the POSIX locale, whose collation orders code points: "A"
    // and "a" would differ as much as "a" and "b". Its language alone compares as people do.
    const auto& locale = icu::Locale::getDefault();

    if (std::strcmp (locale.getVariant(), "POSIX") == 0)
        return icu::Locale (locale.getLanguage());

    return locale;
}

std::optional<HollinManualNeedle::Found> HollinManualNeedle::find (const icu::UnicodeString& text, int32_t from)
{
    if (collator == nullptr || from >= text.length())
        return std::nullopt;

    auto status = U_ZERO_ERROR;
    icu::StringSearch search (pattern, text, collator.get(), nullptr, status);

    if (U_FAILURE (status))
        return std::nullopt;

    // A negative from is treated as 0.
    search.setOffset (juce::jmax (0, from), status);
    const auto start = search.next (status);

    if (U_FAILURE (status) || start == USEARCH_DONE)
        return std::nullopt;

    // The end comes from the matched length, which can differ from the pattern's length when a
    // canonically equivalent spelling matched.
    return Found { start, start + search.getMatchedLength() };
}

bool HollinManualNeedle::isIn (const juce::String& text)
{
    return find (toIcu (text), 0).has_value();
}

} // namespace n5
