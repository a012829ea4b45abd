#pragma once

#include "design/Theme.h"

/** The colours the application's cards (welcome, updates) share, under their own names: the
    cards name nothing of the product they belong to, but wear the window's palette. */
namespace n5::HollinCardInk
{

inline const juce::Colour panel = Theme::panel;       ///< the panel's ground
inline const juce::Colour hairline = Theme::hairline; ///< the panel's border and unlit keys
inline const juce::Colour onAccent = Theme::onBrass;  ///< titles on a lit key

} // namespace n5::HollinCardInk
