#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace n5
{

/** The figure drawn under the entry with this id ("layout", "signal", "needle", "lcd", "strings",
    "rack", "idea", "key", "chords", "map", "practice", "folds"; exact, case matters), or nullptr
    for any other id, which shows nothing and takes no room. Every figure is also an IdealSize:
    its height for a width. [message thread] */
std::unique_ptr<juce::Component> makeFieldManualFigure (const juce::String& id);

} // namespace n5
