/*
 * Tests HollinVersionLine: the stamp is built from version and build with "?" standing in for an
 * empty part, and the process's own stamp is one cached object. The line's text is the plate, the
 * separator and the stamp, and its accessible title is the lower-cased stamp. Drawing is checked
 * by scanning a snapshot for the drawn pixels.
 */
#include "chrome/HollinVersionLine.h"

#include <gtest/gtest.h>

namespace n5
{

namespace
{
// Built with fromUTF8 so the bytes are read as UTF-8 and the expected strings match the separator
// the stamp uses.
const auto dot = juce::String::fromUTF8 ("\xc2\xb7");
}

TEST (HollinVersionLine, StampFromVersionAndBuildWithQuestionMarksForWhatIsMissing)
{
    const struct
    {
        juce::String version, build, stamp;
    } cases[] {
        { "1.0.0", "23", "VERSION 1.0.0 " + dot + " BUILD 23" },
        { "2.1", "", "VERSION 2.1 " + dot + " BUILD ?" },
        { "", "7", "VERSION ? " + dot + " BUILD 7" },
        { "", "", "VERSION ? " + dot + " BUILD ?" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.stamp.toStdString());
        EXPECT_EQ (HollinVersionLine::stampFor (c.version, c.build), c.stamp);
    }
}

TEST (HollinVersionLine, ThisBuildsStampCarriesItsVersionAndBuild)
{
    const auto& stamp = HollinVersionLine::stamp();
    const auto prefix = "VERSION " + juce::String (N5_VERSION) + " " + dot + " BUILD ";
    const auto build = stamp.fromFirstOccurrenceOf (prefix, false, false);

    EXPECT_TRUE (stamp.startsWith (prefix)) << stamp;
    // A number, or "?" for a build made outside a checkout without one given.
    EXPECT_TRUE (build == "?" || (build.isNotEmpty() && build.containsOnly ("0123456789"))) << stamp;
    // stamp() hands back the same object every time, so comparing addresses proves it is built
    // once.
    EXPECT_EQ (&HollinVersionLine::stamp(), &stamp);
}

TEST (HollinVersionLine, ReadsPlateDotStampAndSpeaksItInLowerCase)
{
    const HollinVersionLine line ("N-5");

    EXPECT_EQ (line.getText(), "N-5 " + dot + " " + HollinVersionLine::stamp());
    // The title joins plate and stamp with a comma, and lower-casing turns "VERSION" into
    // "version".
    EXPECT_EQ (line.getTitle(), "N-5, " + HollinVersionLine::stamp().toLowerCase());
    EXPECT_TRUE (line.getTitle().startsWith ("N-5, version "));
}

TEST (HollinVersionLine, DrawsOneCentredLineBelowItsTopInset)
{
    HollinVersionLine line ("N-5");
    const auto size = line.sizeThatFits (500.0f);
    EXPECT_EQ (size.width, 500.0f);
    line.setSize (500, (int) std::ceil (size.height));

    const auto image = line.createComponentSnapshot (line.getLocalBounds(), true, 1.0f);
    int left = image.getWidth(), right = -1, top = image.getHeight();

    // Finds the bounding box of every pixel with alpha over 40, which treats faint antialiasing as
    // blank.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 40)
            {
                left = std::min (left, x);
                right = std::max (right, x);
                top = std::min (top, y);
            }

    ASSERT_GE (right, 0) << "nothing drawn";
    EXPECT_GE (top, (int) HollinVersionLine::topInset);
    // Centred means the box's midpoint lies within 3 px of 250, half the 500 width; the width
    // check rules out a tiny mark passing.
    EXPECT_NEAR ((left + right) / 2.0, 250.0, 3.0);
    EXPECT_GT (right - left, 150);
}

} // namespace n5
