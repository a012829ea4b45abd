#pragma once

#include <juce_graphics/juce_graphics.h>

/** The colours the application's cards (welcome, updates) share: their own, naming nothing of
    the product they belong to. */
namespace n5::HollinCardInk
{

inline const juce::Colour panel { 30, 33, 38 };    ///< the panel's ground
inline const juce::Colour hairline { 51, 55, 62 }; ///< the panel's border and unlit keys
inline const juce::Colour onAccent { 23, 24, 26 }; ///< titles on a lit key

} // namespace n5::HollinCardInk
