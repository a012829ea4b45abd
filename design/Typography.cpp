#include "design/Typography.h"

#include <N5Resources.h>

#include <array>
#include <charconv>

namespace n5
{

namespace
{

constexpr std::size_t weightCount = 4;

Fonts::FontData fontData (FontDesign design, FontWeight weight)
{
    using namespace N5Resources;

    static const std::array<Fonts::FontData, weightCount> system {
        Fonts::FontData { InterRegular_otf, (std::size_t) InterRegular_otfSize },
        Fonts::FontData { InterMedium_otf, (std::size_t) InterMedium_otfSize },
        Fonts::FontData { InterSemiBold_otf, (std::size_t) InterSemiBold_otfSize },
        Fonts::FontData { InterBold_otf, (std::size_t) InterBold_otfSize },
    };
    static const std::array<Fonts::FontData, weightCount> mono {
        Fonts::FontData { JetBrainsMonoRegular_ttf, (std::size_t) JetBrainsMonoRegular_ttfSize },
        Fonts::FontData { JetBrainsMonoMedium_ttf, (std::size_t) JetBrainsMonoMedium_ttfSize },
        Fonts::FontData { JetBrainsMonoSemiBold_ttf, (std::size_t) JetBrainsMonoSemiBold_ttfSize },
        Fonts::FontData { JetBrainsMonoBold_ttf, (std::size_t) JetBrainsMonoBold_ttfSize },
    };
    return (design == FontDesign::mono ? mono : system)[(std::size_t) weight];
}

// One shared typeface per face (JUCE caches glyphs per typeface object), released when JUCE
// shuts down rather than at static destruction.
class Faces final : private juce::DeletedAtShutdown
{
public:
    ~Faces() override { clearSingletonInstance(); }

    juce::Typeface::Ptr get (FontDesign design, FontWeight weight)
    {
        auto& face = faces[(design == FontDesign::mono ? weightCount : 0) + (std::size_t) weight];

        if (face == nullptr)
        {
            const auto file = fontData (design, weight);
            face = juce::Typeface::createSystemTypefaceFor (file.data, file.size);
        }

        return face;
    }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (Faces)

private:
    std::array<juce::Typeface::Ptr, 2 * weightCount> faces;
};

JUCE_IMPLEMENT_SINGLETON (Faces)

} // namespace

namespace Fonts
{

juce::Font get (FontDesign design, float points, FontWeight weight, float tracking)
{
    const juce::Font base (Faces::getInstance()->get (design, weight));
    return withTracking (base.withPointHeight (points), tracking);
}

juce::Font withTracking (const juce::Font& font, float tracking)
{
    return font.withExtraKerningFactor (tracking / font.getHeight());
}

float trackingOf (const juce::Font& font)
{
    return font.getExtraKerningFactor() * font.getHeight();
}

FontData data (FontDesign design, FontWeight weight)
{
    return fontData (design, weight);
}

} // namespace Fonts

namespace Text
{

float width (const juce::Font& font, const juce::String& text)
{
    return font.getStringWidthFloat (text);
}

void draw (juce::Graphics& g, const juce::String& text, const juce::Font& font,
           juce::Rectangle<float> area, juce::Justification justification)
{
    if (text.isEmpty())
        return;

    const auto box = justification.appliedToRectangle (juce::Rectangle<float> (width (font, text), font.getHeight()), area);

    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, box.getX(), box.getY() + font.getAscent());
    glyphs.draw (g);
}

juce::Font shrunkToFit (const juce::Font& font, const juce::String& text, float maxWidth, float minimumScale)
{
    const auto natural = width (font, text);

    if (natural <= maxWidth || natural <= 0.0f)
        return font;

    const auto scale = juce::jlimit (juce::jmin (minimumScale, 1.0f), 1.0f, maxWidth / natural);
    // The kerning factor is relative to the height, so the tracking scales with it.
    return font.withHeight (font.getHeight() * scale);
}

juce::String truncated (const juce::Font& font, const juce::String& text, float maxWidth)
{
    if (width (font, text) <= maxWidth)
        return text;

    const auto ellipsis = juce::String::charToString ((juce::juce_wchar) 0x2026);

    for (auto length = text.length() - 1; length > 0; --length)
    {
        auto candidate = text.substring (0, length).trimEnd() + ellipsis;

        if (width (font, candidate) <= maxWidth)
            return candidate;
    }

    return ellipsis;
}

juce::String decimal (double value, int decimals)
{
    // to_chars ignores the locale, unlike printf; room for the longest double in fixed notation.
    std::array<char, 512> text {};
    const auto result = std::to_chars (text.data(), text.data() + text.size(), value, std::chars_format::fixed, juce::jlimit (0, 100, decimals));
    return result.ec == std::errc() ? juce::String (text.data(), static_cast<std::size_t> (result.ptr - text.data())) : juce::String();
}

void drawFitted (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                 juce::Rectangle<float> area, juce::Justification justification, float minimumScale)
{
    const auto fitted = shrunkToFit (font, text, area.getWidth(), minimumScale);
    draw (g, truncated (fitted, text, area.getWidth()), fitted, area, justification);
}

} // namespace Text

} // namespace n5
