#pragma once

#include <juce_core/juce_core.h>

#include <string_view>

namespace n5
{

/** UTF-8 text as a juce::String (a plain const char* would be read as ASCII). */
juce::String fromUtf8 (std::string_view text);

/** Text upper-cased with Unicode's full mappings in the root locale ("ré" gives "RÉ", "straße"
    gives "STRASSE"), the same whatever the process locale. JUCE's own toUpperCase follows the
    process locale, which leaves everything but ASCII alone in the "C" locale programs start in. */
juce::String upperCased (const juce::String& text);

} // namespace n5
