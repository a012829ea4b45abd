#pragma once

#include "design/IdealSize.h"

namespace n5
{

/** One centred line with the product's plate, version and build: "N-5 · VERSION 1.0.0 · BUILD 42".
    The field manual places it at the foot of the book. It takes the full width offered.
*/
class HollinVersionLine final : public juce::Component,
                                public IdealSize
{
public:
    /** plate: the product's name as shown ("N-5"). */
    explicit HollinVersionLine (juce::String plate);

    /** "VERSION " + version + " · BUILD " + build, from this deliverable's build; made once per
        process. */
    static const juce::String& stamp();

    /** The stamp for a version and a build; a missing one shows as "?". */
    static juce::String stampFor (const juce::String& version, const juce::String& build);

    /** The whole line: the plate, " · ", the stamp. */
    const juce::String& getText() const noexcept { return text; }

    /** Monospaced, medium, 9 pt, tracking 1.5. */
    static juce::Font font();

    /** Space above the text, in points. */
    static constexpr float topInset = 6.0f;

    /** The width offered (or the text's), by the top inset and one line. */
    Size sizeThatFits (std::optional<float> width) const override;

    void paint (juce::Graphics& g) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    juce::String text;
};

} // namespace n5
