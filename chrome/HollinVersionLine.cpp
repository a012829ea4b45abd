/*
 * Builds and paints a one-line stamp: the plate, a separator, then the version and build. That
 * stamp is read once from the build and cached for the process. The line sizes itself from its
 * font and paints centred below a fixed top inset, and it reads to accessibility as static text.
 */
#include "chrome/HollinVersionLine.h"

#include "design/Typography.h"

namespace n5
{

// From the build: the generated HollinBuildNumber.cpp.
const char* hollinBuildNumber() noexcept;

namespace
{
const auto separator = juce::String::fromUTF8 (" \xc2\xb7 ");
const juce::Colour lineColour = juce::Colour (138, 143, 151).withAlpha (0.75f);
} // namespace

HollinVersionLine::HollinVersionLine (juce::String plate)
    : text (plate + separator + stamp())
{
    // The accessible title uses a comma in place of the separator and lower-cases the stamp.
    setTitle (plate + ", " + stamp().toLowerCase());
}

const juce::String& HollinVersionLine::stamp()
{
    // A function-local static, made on the first call and shared by every line.
    static const juce::String made = stampFor (N5_VERSION, hollinBuildNumber());
    return made;
}

juce::String HollinVersionLine::stampFor (const juce::String& version, const juce::String& build)
{
    // An empty value shows as "?"; for example, an empty build gives "BUILD ?".
    const auto orUnknown = [] (const juce::String& s) { return s.isEmpty() ? juce::String ("?") : s; };
    return "VERSION " + orUnknown (version) + separator + "BUILD " + orUnknown (build);
}

juce::Font HollinVersionLine::font()
{
    return Fonts::mono (9.0f, FontWeight::medium, 1.5f);
}

Size HollinVersionLine::sizeThatFits (std::optional<float> width) const
{
    // Without a width it asks for the text's own width. The height is the inset plus one line of
    // the font.
    return { width.value_or (Text::width (font(), text)), topInset + font().getHeight() };
}

void HollinVersionLine::paint (juce::Graphics& g)
{
    g.setColour (lineColour);
    Text::draw (g, text, font(), getLocalBounds().toFloat().withTrimmedTop (topInset), juce::Justification::centredTop);
}

std::unique_ptr<juce::AccessibilityHandler> HollinVersionLine::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::staticText);
}

} // namespace n5
