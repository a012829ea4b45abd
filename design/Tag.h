#pragma once

#include "design/TagFace.h"

#include <functional>

namespace n5
{

/** A chip button: its TagFace, and an action run on every click. No button chrome of its own,
    and it does not take keyboard focus from text fields when clicked.
*/
class Tag final : public juce::Button,
                  public IdealSize,
                  public LayoutHost
{
public:
    Tag (const juce::String& label = {}, bool active = false, juce::Colour activeColour = Theme::brass,
         std::function<void()> action = {});

    void setLabel (const juce::String& newLabel);
    void setActive (bool shouldBeActive) { face.setActive (shouldBeActive); }
    void setActiveColour (juce::Colour newColour) { face.setActiveColour (newColour); }

    const juce::String& getLabel() const noexcept { return face.getLabel(); }
    bool isActive() const noexcept { return face.isActive(); }
    juce::Colour getActiveColour() const noexcept { return face.getActiveColour(); }

    /** Runs on every click. [message thread] */
    std::function<void()> action;

    /** The face's size. */
    Size sizeThatFits (std::optional<float> width) const override { return face.sizeThatFits (width); }

    void resized() override { face.setBounds (getLocalBounds()); }
    void childIdealSizeChanged (juce::Component&) override { idealSizeChanged(); }

private:
    void paintButton (juce::Graphics&, bool, bool) override {}
    void clicked() override;

    TagFace face;
};

} // namespace n5
