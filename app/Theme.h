#pragma once

#include <juce_graphics/juce_graphics.h>

namespace n5
{

/** The faceplate's palette. */
struct Theme
{
    static inline const juce::Colour chassis { 19, 20, 23 };
    static inline const juce::Colour chassisHi { 27, 29, 33 };
};

} // namespace n5
