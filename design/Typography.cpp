/*
 * Loads the compiled-in Inter and JetBrains Mono faces and sizes fonts so that a point size sets
 * the face's em rather than JUCE's ascent-plus-descent height. It also measures, draws, shrinks
 * and truncates single lines of text. A lazily filled singleton keeps one loaded Face per design
 * and weight. Fonts::load uses FreeType to read units per em, ascender and descender and computes
 * heightPerEm from them; Fonts::at multiplies the point size by that value. Tracking is converted
 * to and from JUCE's kerning factor, which is relative to font height. drawFitted shrinks the font
 * first and truncates only afterwards.
 */
#include "design/Typography.h"

#include <N5Resources.h>

#include <ft2build.h>
#include FT_FREETYPE_H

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
    // The weight's enumerator value indexes the table, so each array must list regular, medium,
    // semibold and bold in FontWeight's order.
    return (design == FontDesign::mono ? mono : system)[(std::size_t) weight];
}

// One shared typeface per face (JUCE caches glyphs per typeface object), released when JUCE
// shuts down rather than at static destruction.
class Faces final : private juce::DeletedAtShutdown
{
public:
    ~Faces() override { clearSingletonInstance(); }

    const Fonts::Face& get (FontDesign design, FontWeight weight)
    {
        // System faces take slots 0–3 and mono faces take slots 4–7. For example, mono semibold is
        // slot 4 + 2 = 6.
        auto& face = faces[(design == FontDesign::mono ? weightCount : 0) + (std::size_t) weight];

        // A null typeface marks an empty slot, so each face is loaded only on its first request.
        if (face.typeface == nullptr)
            face = Fonts::load (fontData (design, weight));

        return face;
    }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (Faces)

private:
    std::array<Fonts::Face, 2 * weightCount> faces;
};

JUCE_IMPLEMENT_SINGLETON (Faces)

} // namespace

namespace Fonts
{

Face load (FontData file)
{
    Face face { juce::Typeface::createSystemTypefaceFor (file.data, file.size) };

    // FreeType reads the same ascent and descent that JUCE's typeface scales its height by.
    FT_Library library = nullptr;

    // If FreeType cannot start, the face keeps heightPerEm at 0 and at() falls back to JUCE's
    // point height.
    if (FT_Init_FreeType (&library) != 0)
        return face;

    FT_Face metrics = nullptr;

    if (FT_New_Memory_Face (library, static_cast<const FT_Byte*> (file.data), (FT_Long) file.size, 0, &metrics) == 0)
    {
        // FreeType's descender is usually negative, so subtracting it adds the depth below the
        // baseline. For example, ascender 1900, descender −500 and units_per_EM 2000 give an
        // extent of 2400 and a heightPerEm of 1.2.
        const auto extent = (int) metrics->ascender - (int) metrics->descender;

        if (metrics->units_per_EM > 0 && extent > 0)
            face.heightPerEm = (float) extent / (float) metrics->units_per_EM;

        FT_Done_Face (metrics);
    }

    FT_Done_FreeType (library);
    jassert (face.heightPerEm > 0.0f);
    return face;
}

juce::Font at (const Face& face, float points, float tracking)
{
    const juce::Font base (face.typeface);
    // Without the face's metrics, JUCE's point height (which sets the ascent, not the em) is
    // the nearest guess.
    const auto sized = face.heightPerEm > 0.0f ? base.withHeight (points * face.heightPerEm) : base.withPointHeight (points);
    return withTracking (sized, tracking);
}

juce::Font get (FontDesign design, float points, FontWeight weight, float tracking)
{
    return at (Faces::getInstance()->get (design, weight), points, tracking);
}

juce::Font withTracking (const juce::Font& font, float tracking)
{
    // The factor is stored relative to height, so 1.6 points of tracking on a font 16 high becomes
    // 0.1. trackingOf multiplies it back.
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

    // The box is the measured width by the font height, placed in area. The baseline then sits one
    // ascent below the box's top.
    const auto box = justification.appliedToRectangle (juce::Rectangle<float> (width (font, text), font.getHeight()), area);

    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, box.getX(), box.getY() + font.getAscent());
    glyphs.draw (g);
}

juce::Font shrunkToFit (const juce::Font& font, const juce::String& text, float maxWidth, float minimumScale)
{
    const auto natural = width (font, text);

    // Text that already fits, or that measures zero or less, keeps the font unchanged; this also
    // avoids dividing by zero.
    if (natural <= maxWidth || natural <= 0.0f)
        return font;

    // The scale is the ratio that would fit exactly, limited below by minimumScale (capped at 1).
    // For example, natural 200, maxWidth 150 and minimumScale 0.9 give 0.9, and the text can still
    // be too wide.
    const auto scale = juce::jlimit (juce::jmin (minimumScale, 1.0f), 1.0f, maxWidth / natural);
    // The kerning factor is relative to the height, so the tracking scales with it.
    return font.withHeight (font.getHeight() * scale);
}

juce::String truncated (const juce::Font& font, const juce::String& text, float maxWidth)
{
    if (width (font, text) <= maxWidth)
        return text;

    const auto ellipsis = juce::String::charToString ((juce::juce_wchar) 0x2026);

    // Drops one character at a time from the end, trimming trailing spaces before adding the
    // ellipsis, and returns the longest prefix that fits. If no prefix fits, only the ellipsis is
    // returned.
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
    // Decimals are clamped to 0…100, and a conversion error yields an empty string.
    const auto result = std::to_chars (text.data(), text.data() + text.size(), value, std::chars_format::fixed, juce::jlimit (0, 100, decimals));
    return result.ec == std::errc() ? juce::String (text.data(), static_cast<std::size_t> (result.ptr - text.data())) : juce::String();
}

void drawFitted (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                 juce::Rectangle<float> area, juce::Justification justification, float minimumScale)
{
    const auto fitted = shrunkToFit (font, text, area.getWidth(), minimumScale);
    // Truncation measures with the shrunk font, so text is cut only when even minimumScale leaves
    // it too wide.
    draw (g, truncated (fitted, text, area.getWidth()), fitted, area, justification);
}

} // namespace Text

} // namespace n5
