// Collects the areas a component and everything inside it ask to repaint, as a window would
// receive them, without a window.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

namespace n5::testkit
{

/** Put on a top-level component (one with no parent and no window): every repaint asked for
    inside it arrives here, in its coordinates. The component owns it once set, and is made
    visible, since JUCE passes repaints up only through visible components. */
class RepaintRecorder final : public juce::CachedComponentImage
{
public:
    static RepaintRecorder& attachTo (juce::Component& top)
    {
        auto* recorder = new RepaintRecorder (top);
        top.setCachedComponentImage (recorder);
        top.setVisible (true);
        return *recorder;
    }

    /** The areas asked for since the last call. */
    juce::RectangleList<int> take() { return std::exchange (areas, {}); }

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return invalidate (owner.getLocalBounds()); }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.add (area);
        return false;
    }
    void releaseResources() override {}

private:
    explicit RepaintRecorder (juce::Component& top) : owner (top) {}

    juce::Component& owner;
    juce::RectangleList<int> areas;
};

} // namespace n5::testkit
