// Every face the product draws, the faceplate's and the manual's, set at a size in points has
// that size as its em: a sentence drawn in it is as wide as the font file's own advance widths
// at a true em.
#include "manual/HollinManualType.h"
#include "design/Typography.h"

#include <N5Resources.h>

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <functional>

namespace n5
{

namespace
{

const auto sentence = juce::String ("N-5 is two instruments on one faceplate.");

/** The text's advance in ems by FreeType: advance widths and kerning in font units. */
float emsWide (Fonts::FontData file, const juce::String& text)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    if (FT_Init_FreeType (&library) != 0)
        return 0.0f;

    if (FT_New_Memory_Face (library, static_cast<const FT_Byte*> (file.data), (FT_Long) file.size, 0, &face) != 0)
    {
        FT_Done_FreeType (library);
        return 0.0f;
    }

    FT_Pos units = 0;
    FT_UInt previous = 0;

    for (auto c = text.getCharPointer(); ! c.isEmpty();)
    {
        const auto glyph = FT_Get_Char_Index (face, (FT_ULong) c.getAndAdvance());
        EXPECT_EQ (FT_Load_Glyph (face, glyph, FT_LOAD_NO_SCALE), 0);
        units += face->glyph->advance.x;
        FT_Vector kerning {};

        if (previous != 0 && FT_HAS_KERNING (face) && FT_Get_Kerning (face, previous, glyph, FT_KERNING_UNSCALED, &kerning) == 0)
            units += kerning.x;

        previous = glyph;
    }

    const auto ems = (float) units / (float) face->units_per_EM;
    FT_Done_Face (face);
    FT_Done_FreeType (library);
    return ems;
}

/** From the first glyph's left to the last glyph's advance, as the text is drawn. */
float drawnWidth (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    return glyphs.getNumGlyphs() == 0 ? 0.0f : glyphs.getGlyph (glyphs.getNumGlyphs() - 1).getRight() - glyphs.getGlyph (0).getLeft();
}

Fonts::FontData file (const char* data, int size) { return { data, (std::size_t) size }; }

} // namespace

TEST (Type, EveryFaceDrawsASizeInPointsAsItsEmAndTracksInPoints)
{
    const auto keep = HollinManualType::keep();

    struct Case
    {
        const char* face;
        Fonts::FontData file;
        std::function<juce::Font (float)> at;
        float points;
    };

    const auto system = [] (float p) { return Fonts::system (p, FontWeight::regular); };
    const auto mono = [] (float p) { return Fonts::mono (p, FontWeight::medium); };
    const auto serif = [] (float p) { return HollinManualType::serif (p); };
    const auto heavy = [] (float p) { return HollinManualType::heavy (p); };
    const auto systemFile = Fonts::data (FontDesign::system, FontWeight::regular);
    const auto monoFile = Fonts::data (FontDesign::mono, FontWeight::medium);
    const auto serifFile = file (N5Resources::P052Roman_otf, N5Resources::P052Roman_otfSize);
    const auto heavyFile = file (N5Resources::InterExtraBold_otf, N5Resources::InterExtraBold_otfSize);

    const Case cases[] {
        { "Inter", systemFile, system, 11.0f },
        { "Inter", systemFile, system, 22.0f },
        { "JetBrains Mono", monoFile, mono, 9.0f },
        { "JetBrains Mono", monoFile, mono, 13.0f },
        { "P052", serifFile, serif, 15.0f },
        { "P052", serifFile, serif, 22.0f },
        { "Inter ExtraBold", heavyFile, heavy, 15.0f },
        { "Inter ExtraBold", heavyFile, heavy, 19.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.face) + " at " + juce::String (c.points) + " pt");
        const auto font = c.at (c.points);
        const auto expected = emsWide (c.file, sentence) * c.points;
        ASSERT_GT (expected, 0.0f);
        EXPECT_NEAR (drawnWidth (font, sentence), expected, 0.01f * expected);

        // Tracking is points after every character, whatever the face's proportions.
        const auto tracked = Fonts::withTracking (font, 1.2f);
        EXPECT_NEAR (drawnWidth (tracked, sentence) - drawnWidth (font, sentence), 1.2f * (float) sentence.length(), 0.02f);
        EXPECT_NEAR (Fonts::trackingOf (tracked), 1.2f, 0.001f);
    }
}

} // namespace n5
