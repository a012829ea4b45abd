#pragma once

#include "design/IdealSize.h"

namespace n5
{

/** The product's mark, "N-5" with a brass dash, and (unless compact) the caption "TUNER"
    beneath it. Always drawn at its ideal size from its top-left corner; it never wraps,
    truncates or stretches.
*/
class Wordmark final : public juce::Component,
                       public IdealSize
{
public:
    /** compact: the smaller mark without caption (the header uses the full one). */
    explicit Wordmark (bool compact = false);

    /** Switches between the compact and the full mark. */
    void setCompact (bool shouldBeCompact);
    bool isCompact() const noexcept { return compact; }

    /** Always the ideal size, whatever the offer. */
    Size sizeThatFits (std::optional<float> width) const override;

    /** Where the letters and the caption are drawn (the caption's is empty when compact). */
    juce::Rectangle<float> lettersBounds() const;
    juce::Rectangle<float> captionBounds() const;

    /** The letter mark's font: the default design, bold, 18 pt compact or 22 pt full. */
    juce::Font lettersFont() const;

    /** The caption's font: monospaced, medium, 7 pt, tracking 1.6. */
    static juce::Font captionFont();

    void paint (juce::Graphics& g) override;

private:
    bool compact;
};

} // namespace n5
