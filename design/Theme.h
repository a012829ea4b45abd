#pragma once

#include <juce_graphics/juce_graphics.h>

namespace n5
{

/** The faceplate's palette: every colour the faceplate draws comes from here, often at reduced
    opacity. All are opaque sRGB.
*/
struct Theme
{
    static inline const juce::Colour chassis { 19, 20, 23 };     ///< window background, outer gradient colour
    static inline const juce::Colour chassisHi { 27, 29, 33 };   ///< inner (lighter) gradient colour
    static inline const juce::Colour panel { 30, 33, 38 };       ///< panel and tuner card fill
    static inline const juce::Colour hairline { 51, 55, 62 };    ///< 1-pt outlines of panels, chips and buttons
    static inline const juce::Colour ink { 233, 230, 223 };      ///< primary text and marks
    static inline const juce::Colour inkDim { 138, 143, 151 };   ///< secondary text: section labels, inactive chips
    static inline const juce::Colour inkFaint { 86, 91, 99 };    ///< faintest text: chevrons, captions, fret numbers
    static inline const juce::Colour brass { 209, 164, 77 };     ///< the accent: active chips, scale and chord dots
    static inline const juce::Colour onBrass { 23, 24, 26 };     ///< text and marks on a brass (or other accent) fill
    static inline const juce::Colour signal { 92, 204, 120 };    ///< the played note, in-tune marks
    static inline const juce::Colour ledRed { 255, 69, 58 };     ///< out of tune, delete buttons, warnings
    static inline const juce::Colour lcdBg { 5, 13, 7 };         ///< LCD strip and rack label background
    static inline const juce::Colour lcdBorder { 16, 36, 22 };   ///< LCD strip outline
    static inline const juce::Colour lcdGreen { 117, 255, 160 }; ///< LCD text
};

} // namespace n5
