/*
 * Checks Wordmark's layout and drawing. There are two forms: a full mark with letters and a
 * caption, and a compact one with only smaller letters, both fixed at their ideal size. A render
 * at four times scale then has its pixels counted in bands across the letters, to find each colour
 * where it belongs.
 */
#include "design/Wordmark.h"
#include "design/Typography.h"
#include "tests/support/ComponentTesting.h"

#include <gtest/gtest.h>

namespace n5
{

using namespace testkit;

TEST (Wordmark, TheCompactMarkHasNoCaptionAndSmallerLetters)
{
    const Wordmark full (false), compact (true);

    EXPECT_NEAR (full.lettersFont().getHeight(), Fonts::system (22.0f, FontWeight::bold).getHeight(), 0.001f);
    EXPECT_NEAR (compact.lettersFont().getHeight(), Fonts::system (18.0f, FontWeight::bold).getHeight(), 0.001f);

    EXPECT_TRUE (compact.captionBounds().isEmpty());
    // Without a caption, the height is just the letters' height.
    EXPECT_EQ (compact.getIdealSize().height, compact.lettersBounds().getHeight());

    // The caption sits one point under the letters, left-aligned.
    EXPECT_EQ (full.captionBounds().getY(), full.lettersBounds().getBottom() + 1.0f);
    EXPECT_EQ (full.captionBounds().getX(), 0.0f);
    // The full mark's ideal height ends at the caption's bottom.
    EXPECT_EQ (full.getIdealSize().height, full.captionBounds().getBottom());

    // Fixed at its ideal size whatever it is offered.
    EXPECT_EQ (full.sizeThatFits (5.0f), full.getIdealSize());
}

TEST (Wordmark, DrawsTheDashInBrassBetweenInkLettersAndTheCaptionDim)
{
    Wordmark mark (false);
    const auto size = mark.getIdealSize();
    mark.setSize ((int) std::ceil (size.width), (int) std::ceil (size.height));
    // Scale 4 gives thick enough strokes for the colour counts below; every bound is multiplied by
    // 4 to match.
    const auto image = render (mark, Theme::chassis, 4.0f);

    const auto font = mark.lettersFont();
    const auto letters = mark.lettersBounds() * 4.0f;
    const auto n = Text::width (font, "N") * 4.0f;
    const auto dash = Text::width (font, "-") * 4.0f;
    // A band is the letters' box narrowed to one horizontal span and rounded out to whole pixels:
    // first the N, then the dash, then the rest.
    auto band = [&] (float from, float width) { return letters.withX (from).withWidth (width).getSmallestIntegerContainer(); };

    EXPECT_GT (countNear (image, band (letters.getX(), n), Theme::ink, 10), 200);
    // No brass at all in the N band, so the dash colour does not bleed left.
    EXPECT_EQ (countNear (image, band (letters.getX(), n), Theme::brass, 10), 0);
    EXPECT_GT (countNear (image, band (letters.getX() + n, dash), Theme::brass, 10), 50);
    EXPECT_GT (countNear (image, band (letters.getX() + n + dash, letters.getWidth() - n - dash), Theme::ink, 10), 200);
    EXPECT_GT (countNear (image, (mark.captionBounds() * 4.0f).getSmallestIntegerContainer(), Theme::inkDim, 10), 30);
}

} // namespace n5
