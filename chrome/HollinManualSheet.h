#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace n5
{

/** The hook the field manual's pages apply to their content. It leaves the view exactly as it
    is: no change of layout, look or behaviour. */
inline juce::Component& hollinManualSheet (juce::Component& pages) noexcept
{
    return pages;
}

} // namespace n5
