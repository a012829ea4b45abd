#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>

namespace n5
{

/** The two type designs the faceplate uses, both compiled into the binary. */
enum class FontDesign
{
    system, ///< the default design (Inter)
    mono    ///< the monospaced design (JetBrains Mono): labels, chips, captions, readouts
};

/** Weights; each maps to the face of the same name. */
enum class FontWeight
{
    regular,
    medium,
    semibold,
    bold
};

namespace Fonts
{

/** The compiled-in font file behind a design and weight. */
struct FontData
{
    const void* data = nullptr;
    std::size_t size = 0;
};
FontData data (FontDesign design, FontWeight weight);

/** A face loaded from its font file, ready to set at sizes in points. */
struct Face
{
    juce::Typeface::Ptr typeface;
    float heightPerEm = 0.0f; ///< the JUCE font height whose em is one point; 0 when unknown
};

/** JUCE fills a font's height with the face's ascent plus descent, while a size in points is
    the face's em: this reads units per em, ascent and descent from the file, once per face. */
Face load (FontData file);

/** The face at a size in points (its em), tracking in points added after every character. */
juce::Font at (const Face& face, float points, float tracking = 0.0f);

/** A font of the faceplate: size in points (the face's em at that size), tracking in points
    added after every character. Measure with the same object you paint with. [message thread]
*/
juce::Font get (FontDesign design, float points, FontWeight weight, float tracking = 0.0f);

/** Shorthands for get(). */
inline juce::Font system (float points, FontWeight weight, float tracking = 0.0f) { return get (FontDesign::system, points, weight, tracking); }
inline juce::Font mono (float points, FontWeight weight, float tracking = 0.0f) { return get (FontDesign::mono, points, weight, tracking); }

/** The same font with tracking in points (JUCE keeps it as a factor of the font height). */
juce::Font withTracking (const juce::Font& font, float tracking);

/** The tracking of a font in points. */
float trackingOf (const juce::Font& font);

} // namespace Fonts

namespace Text
{

/** Advance width of one line of text in this font, tracking after the last character included:
    the width the text occupies in a row. */
float width (const juce::Font& font, const juce::String& text);

/** Draws one line in the current colour. Its box, the measured width by the font's height
    (ascent plus descent), is placed inside area by justification; nothing is clipped. */
void draw (juce::Graphics& g, const juce::String& text, const juce::Font& font,
           juce::Rectangle<float> area, juce::Justification justification);

/** The font scaled evenly (size and tracking together) so that text fits maxWidth, but never
    below minimumScale of its size. Unlike JUCE's fitted text, glyph shapes are never squeezed. */
juce::Font shrunkToFit (const juce::Font& font, const juce::String& text, float maxWidth, float minimumScale);

/** text, cut at the end with "…" so that it fits maxWidth (whole text when it fits). */
juce::String truncated (const juce::Font& font, const juce::String& text, float maxWidth);

/** A number with a fixed count of decimals and a full stop before them, whatever the process's
    locale (a plug-in's host may run in a comma locale): 440.0, 1176. */
juce::String decimal (double value, int decimals);

/** One line that shrinks evenly down to minimumScale to fit area's width, then truncates. */
void drawFitted (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                 juce::Rectangle<float> area, juce::Justification justification, float minimumScale = 1.0f);

} // namespace Text

} // namespace n5
