#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

namespace n5
{

/** The faces the manual sets beyond the faceplate's: a serif (upright, italic and bold) for the
    thesis, the chapter numerals and the colophon, and the heaviest weight of the default design
    for headings. Both are compiled into the binary.

    The typefaces live while someone holds keep() (the open pages do) or a font made from them;
    nothing of them stays behind once the manual closes. [message thread]
*/
namespace HollinManualType
{

enum class Serif
{
    regular,
    italic,
    bold
};

/** The serif at a size in points. */
juce::Font serif (float points, Serif style = Serif::regular);

/** The default design's heavy weight at a size in points, tracking in points. */
juce::Font heavy (float points, float tracking = 0.0f);

/** Keeps the typefaces loaded while held, so fonts made meanwhile share them. */
std::shared_ptr<void> keep();

} // namespace HollinManualType

} // namespace n5
