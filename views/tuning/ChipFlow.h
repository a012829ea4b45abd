#pragma once

#include "design/IdealSize.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace n5
{

/** Chips laid out by FlowLayout's rule (spacing 6, line spacing 6) for components the caller
    owns; used where the chips are not children of a FlowLayout component of their own.
*/
namespace ChipFlow
{

inline constexpr float spacing = 6.0f;
inline constexpr float lineSpacing = 6.0f;

/** The rows' size for an offered width (none: one row). */
Size measure (const std::vector<juce::Component*>& chips, std::optional<float> width);

/** Places the chips in bounds, in the chips' parent's coordinates. With animate, chips that were
    laid out before slide to their new places over 0.18 s, easing in and out. */
void place (const std::vector<juce::Component*>& chips, juce::Rectangle<float> bounds, bool animate);

/** Where a chip is, or is heading while it slides. */
juce::Rectangle<int> destination (juce::Component& chip);

/** Fades a chip that is about to be deleted out over 0.18 s (a stand-in image fades). */
void fadeOut (juce::Component& chip);

} // namespace ChipFlow

} // namespace n5
