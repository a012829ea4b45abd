#pragma once

#include <juce_core/juce_core.h>

namespace n5
{

/** Text upper-cased letter by letter with the full Unicode tables ("ré" gives "RÉ"), the same in
    every locale. JUCE's own toUpperCase follows the process locale, which leaves everything but
    ASCII alone in the "C" locale programs start in. */
juce::String upperCased (const juce::String& text);

} // namespace n5
