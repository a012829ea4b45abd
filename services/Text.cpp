#include "services/Text.h"

#include <unicode/ustring.h>

#include <vector>

namespace n5
{

juce::String fromUtf8 (std::string_view text)
{
    return juce::String::fromUTF8 (text.data(), static_cast<int> (text.size()));
}

juce::String upperCased (const juce::String& text)
{
    if (text.isEmpty())
        return text;

    const auto utf16 = text.toUTF16();
    const auto* source = reinterpret_cast<const UChar*> (utf16.getAddress());
    // Code units, not characters: a character outside the basic plane takes two.
    const auto length = static_cast<int32_t> (utf16.sizeInBytes() / sizeof (UChar) - 1);

    // Full mappings may lengthen the text ("ß" gives "SS"); a first pass that overflows says how much.
    std::vector<UChar> upper (static_cast<std::size_t> (length) + 16);
    auto status = U_ZERO_ERROR;
    auto needed = u_strToUpper (upper.data(), static_cast<int32_t> (upper.size()), source, length, "", &status);

    if (status == U_BUFFER_OVERFLOW_ERROR)
    {
        upper.resize (static_cast<std::size_t> (needed) + 1);
        status = U_ZERO_ERROR;
        needed = u_strToUpper (upper.data(), static_cast<int32_t> (upper.size()), source, length, "", &status);
    }

    if (U_FAILURE (status))
        return text;

    using Utf16 = juce::CharPointer_UTF16;
    const auto* begin = reinterpret_cast<const Utf16::CharType*> (upper.data());
    return juce::String (Utf16 (begin), Utf16 (begin + needed));
}

} // namespace n5
