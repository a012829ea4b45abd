#include "views/TextCase.h"

#include <locale.h>
#include <wctype.h>

namespace n5
{

namespace
{
juce::juce_wchar upperCased (juce::juce_wchar c)
{
    // C.UTF-8 carries the Unicode case tables and is built into the C library.
    static const locale_t utf8 = newlocale (LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t> (nullptr));

    if (utf8 == static_cast<locale_t> (nullptr))
        return juce::CharacterFunctions::toUpperCase (c);

    return static_cast<juce::juce_wchar> (towupper_l (static_cast<wint_t> (c), utf8));
}
} // namespace

juce::String upperCased (const juce::String& text)
{
    juce::String upper;
    upper.preallocateBytes (text.getNumBytesAsUTF8());

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        upper += juce::String::charToString (upperCased (*p));

    return upper;
}

} // namespace n5
