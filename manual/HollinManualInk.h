#pragma once

#include <juce_graphics/juce_graphics.h>

namespace n5
{

/** The field manual's palette: three colours its host chooses and eight fixed ones that every
    part of the manual draws with. All are opaque sRGB.
*/
struct HollinManualInk
{
    juce::Colour accent;     ///< entry titles, the wordmark's dash and caption, the focused search field
    juce::Colour accentSoft; ///< behind search highlights; the colour of links
    juce::Colour onAccent;   ///< text over a search highlight

    static inline const juce::Colour chassis { 19, 20, 23 };   ///< the pages and their header bar
    static inline const juce::Colour panel { 30, 33, 38 };     ///< an entry card
    static inline const juce::Colour well { 10, 11, 13 };      ///< the search field
    static inline const juce::Colour hairline { 51, 55, 62 };  ///< borders and rules
    static inline const juce::Colour ink { 233, 230, 223 };    ///< main text, labels and strong text
    static inline const juce::Colour inkDim { 138, 143, 151 }; ///< secondary text and glyphs
    static inline const juce::Colour inkFaint { 86, 91, 99 };  ///< entry numbers, the search prompt
    static inline const juce::Colour read { 164, 169, 177 };   ///< reading text
};

} // namespace n5
