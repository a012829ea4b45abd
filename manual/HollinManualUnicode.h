#pragma once

#include <juce_core/juce_core.h>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>
#include <optional>

U_NAMESPACE_BEGIN
class RuleBasedCollator;
U_NAMESPACE_END

namespace n5
{

/** Text as ICU takes it (UTF-16) and back. ICU's positions count UTF-16 code units. */
icu::UnicodeString toIcu (const juce::String& text);
juce::String fromIcu (const icu::UnicodeString& text, int32_t start, int32_t end);
inline juce::String fromIcu (const icu::UnicodeString& text) { return fromIcu (text, 0, text.length()); }

/** The characters from start up to end of a text, as a string of their own. */
inline icu::UnicodeString substring (const icu::UnicodeString& text, int32_t start, int32_t end)
{
    return icu::UnicodeString (text, start, end - start);
}

/** Text lower-cased with Unicode's full mappings in the root locale, whatever the process's. */
juce::String lowerCased (const juce::String& text);

/** A search text, found in other texts without regard to case: accents count ("e" does not
    find "é"), and canonically equivalent spellings of a character match. It is matched as one
    run of characters, blanks included. Under a locale, its letters compare as that language has
    them (in Turkish "I" is not the capital of "i").
*/
class HollinManualNeedle
{
public:
    /** locale: the locale to compare under; the root locale compares as no language in particular. */
    HollinManualNeedle (const juce::String& needle, const icu::Locale& locale);
    ~HollinManualNeedle();

    /** The locale of the user's environment. */
    static icu::Locale userLocale();

    /** A found stretch of text, in UTF-16 code units. */
    struct Found
    {
        int32_t start = 0, end = 0;
        bool operator== (const Found&) const = default;
    };

    /** The first occurrence that starts at or after from; none for an empty needle. */
    std::optional<Found> find (const icu::UnicodeString& text, int32_t from);

    /** Whether the text holds the needle; never for an empty needle. */
    bool isIn (const juce::String& text);

    bool isEmpty() const noexcept { return pattern.isEmpty(); }

private:
    icu::UnicodeString pattern;
    std::unique_ptr<icu::RuleBasedCollator> collator;

    JUCE_DECLARE_NON_COPYABLE (HollinManualNeedle)
};

} // namespace n5
