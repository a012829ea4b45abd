#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace n5
{

/** A horizontal scroll area without scroll bars, like the neck and the chip rows: it scrolls by
    dragging, by horizontal wheel movement and by a vertical wheel with shift held. A plain
    vertical wheel passes on to the page around it, which scrolls vertically.
*/
class SidewaysViewport final : public juce::Viewport
{
public:
    SidewaysViewport();

    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
};

} // namespace n5
