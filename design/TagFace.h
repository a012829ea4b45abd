#pragma once

#include "design/IdealSize.h"
#include "design/Theme.h"

namespace n5
{

/** The face of a chip: its label in a 34-pt-high rounded box, filled with the active colour
    when active and outlined in hairline otherwise. It has no action of its own (Tag adds one);
    its whole rectangle takes clicks, transparent background included.
*/
class TagFace : public juce::Component,
                public IdealSize
{
public:
    static constexpr float height = 34.0f;  ///< fixed height; the width follows the label
    static constexpr float padding = 12.0f; ///< left and right of the label
    static constexpr float cornerRadius = 6.0f;
    static constexpr float outlineWidth = 1.0f;
    static constexpr float fontPoints = 11.0f;
    static constexpr float tracking = 1.5f;

    TagFace (const juce::String& label = {}, bool active = false, juce::Colour activeColour = Theme::brass);

    void setLabel (const juce::String& newLabel);
    void setActive (bool shouldBeActive);
    void setActiveColour (juce::Colour newColour);

    const juce::String& getLabel() const noexcept { return label; }
    bool isActive() const noexcept { return active; }
    juce::Colour getActiveColour() const noexcept { return activeColour; }

    /** The label's font: monospaced, 11 pt, semibold when active and medium otherwise. */
    static juce::Font fontFor (bool active);

    /** A chip's size: label width plus padding by 34, whatever the offer. */
    static Size sizeFor (const juce::String& label, bool active);

    /** Draws a chip face into bounds; what TagFace and Tag paint, and what draggable copies use. */
    static void paintFace (juce::Graphics& g, juce::Rectangle<float> bounds, const juce::String& label,
                           bool active, juce::Colour activeColour);

    Size sizeThatFits (std::optional<float> width) const override;
    void paint (juce::Graphics& g) override;

private:
    juce::String label;
    bool active;
    juce::Colour activeColour;
};

} // namespace n5
