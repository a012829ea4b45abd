/*
 * Checks the font helpers in Fonts and the text helpers in Text. Tracking adds a fixed number of
 * points after each character at any size, sizes are in points, and each weight is its own
 * typeface. shrunkToFit scales size and tracking together down to a floor, and truncated adds an
 * ellipsis only when needed. The last test opens the embedded font data with FreeType and asks it
 * directly for each character the faceplate uses.
 */
#include "design/Typography.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace n5
{

TEST (Fonts, TrackingAddsTheSamePointsAfterEveryCharacterAtAnySize)
{
    for (const auto points : { 7.0f, 10.0f, 22.0f })
    {
        SCOPED_TRACE (points);
        const auto plain = Fonts::mono (points, FontWeight::medium);
        const auto tracked = Fonts::mono (points, FontWeight::medium, 2.5f);

        // TUNER has five characters, so five gaps of 2.5 points, 12.5 in all.
        EXPECT_NEAR (Text::width (tracked, "TUNER") - Text::width (plain, "TUNER"), 5 * 2.5f, 0.01f);
        EXPECT_NEAR (Fonts::trackingOf (tracked), 2.5f, 0.001f);
    }
}

TEST (Fonts, SizesAreInPointsAndWeightsAreDistinctFaces)
{
    // JetBrains Mono's advance is 0.6 em at every weight: ten characters at 10 pt are 60 points
    // wide.
    EXPECT_NEAR (Text::width (Fonts::mono (10.0f, FontWeight::medium), "0123456789"), 60.0f, 3.0f);
    // All weights share the same advance, so the width does not change between medium and
    // semibold.
    EXPECT_EQ (Text::width (Fonts::mono (11.0f, FontWeight::medium), "MAJOR"),
               Text::width (Fonts::mono (11.0f, FontWeight::semibold), "MAJOR"));

    EXPECT_NE (Fonts::mono (10.0f, FontWeight::medium).getTypefacePtr(), Fonts::mono (10.0f, FontWeight::bold).getTypefacePtr());
    // One typeface per weight, shared by every size.
    EXPECT_EQ (Fonts::mono (10.0f, FontWeight::bold).getTypefacePtr(), Fonts::mono (12.0f, FontWeight::bold).getTypefacePtr());
    EXPECT_EQ (Fonts::system (22.0f, FontWeight::bold).getTypefaceName(), "Inter");
    EXPECT_EQ (Fonts::mono (9.0f, FontWeight::semibold).getTypefaceName(), "JetBrains Mono");
}

TEST (Text, ShrinkToFitScalesSizeAndTrackingEvenly)
{
    const auto font = Fonts::mono (10.0f, FontWeight::medium, 1.0f);
    const juce::String line ("C D E F G A B");
    const auto natural = Text::width (font, line);

    // Asking for 80% of the natural width, with a floor of 0.7, scales everything by 0.8.
    const auto fitted = Text::shrunkToFit (font, line, natural * 0.8f, 0.7f);
    EXPECT_NEAR (Text::width (fitted, line), natural * 0.8f, 0.01f);
    EXPECT_NEAR (fitted.getHeight(), font.getHeight() * 0.8f, 0.01f);
    // Tracking set at 1.0 scales to 0.8 along with the size.
    EXPECT_NEAR (Fonts::trackingOf (fitted), 0.8f, 0.001f);
    EXPECT_EQ (fitted.getHorizontalScale(), 1.0f); // glyphs keep their shape

    // Never below the minimum scale; nothing changes when the text fits.
    EXPECT_NEAR (Text::shrunkToFit (font, line, natural * 0.2f, 0.7f).getHeight(), font.getHeight() * 0.7f, 0.01f);
    EXPECT_EQ (Text::shrunkToFit (font, line, natural, 0.7f).getHeight(), font.getHeight());
}

TEST (Text, TruncatesWithAnEllipsisOnlyWhenItMustAndDrawsNothingForEmptyText)
{
    const auto font = Fonts::mono (10.0f, FontWeight::medium);
    const juce::String line ("THE CHEVRONS WALK THESE");
    const auto ellipsis = juce::String::fromUTF8 ("\u2026");

    // Exactly the natural width still fits, so the line comes back unchanged.
    EXPECT_EQ (Text::truncated (font, line, Text::width (font, line)), line);

    const auto cut = Text::truncated (font, line, 60.0f);
    EXPECT_TRUE (cut.endsWith (ellipsis));
    EXPECT_LE (Text::width (font, cut), 60.0f);
    // With room for almost nothing, only the ellipsis is left.
    EXPECT_EQ (Text::truncated (font, line, 1.0f), ellipsis);

    juce::Image image (juce::Image::ARGB, 20, 20, true);
    juce::Graphics g (image);
    // Drawing an empty string must leave the transparent image untouched.
    Text::draw (g, {}, font, { 0, 0, 20, 20 }, juce::Justification::centred);
    EXPECT_EQ (image.getPixelAt (10, 10).getAlpha(), 0);
}

// JUCE draws a missing character as an empty box (no fallback font on Linux), so every symbol
// the faceplate draws must be in the face that draws it.
TEST (Fonts, EverySymbolTheFaceplateDrawsHasAGlyph)
{
    const auto symbols = juce::String::fromUTF8 ("\u266F\u266D\u2715\u25B8\u25BE\u2212\u00B7\u2014\u2013\u2192\u2026\u00B0\u2039\u203A"
                                                 "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-+:%.()'");

    FT_Library library = nullptr;
    // FreeType returns 0 on success.
    ASSERT_EQ (FT_Init_FreeType (&library), 0);

    auto missingFrom = [&] (FontDesign design, FontWeight weight, const juce::String& text) {
        const auto file = Fonts::data (design, weight);
        FT_Face face = nullptr;
        // The face is read from the font bytes held in memory, face index 0, rather than from a
        // file.
        EXPECT_EQ (FT_New_Memory_Face (library, static_cast<const FT_Byte*> (file.data), (FT_Long) file.size, 0, &face), 0);
        juce::String missing;

        for (auto c = text.getCharPointer(); ! c.isEmpty();)
        {
            const auto character = c.getAndAdvance();

            // Glyph index 0 is FreeType's missing-glyph slot, so any character mapped to it is
            // collected.
            if (FT_Get_Char_Index (face, (FT_ULong) character) == 0)
                missing << juce::String::charToString (character);
        }

        FT_Done_Face (face);
        return missing;
    };

    for (const auto weight : { FontWeight::regular, FontWeight::medium, FontWeight::semibold, FontWeight::bold })
    {
        SCOPED_TRACE ((int) weight);
        // Comparing with an empty string makes a failure print exactly the missing characters.
        EXPECT_EQ (missingFrom (FontDesign::mono, weight, symbols), juce::String());
        // The default design draws only the wordmark.
        EXPECT_EQ (missingFrom (FontDesign::system, weight, "N-5"), juce::String());
    }

    // The library is released only after every face opened from it has been closed by missingFrom.
    FT_Done_FreeType (library);
}

} // namespace n5
