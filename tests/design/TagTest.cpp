/*
 * Checks TagFace, the drawn chip, and Tag, its clickable wrapper. A chip's width is its label's
 * measured width plus 24, and its height is fixed at 34. Colours change between active and
 * inactive, and clicks land anywhere in the rectangle. Faces are rendered with testkit::render and
 * read pixel by pixel, some at three times scale so the letters give solid pixels.
 */
#include "design/Tag.h"
#include "design/Typography.h"
#include "tests/support/ComponentTesting.h"

#include <gtest/gtest.h>

namespace n5
{

using namespace testkit;

TEST (TagFace, IsThirtyFourHighAndAsWideAsItsLabelPlusPadding)
{
    for (const auto active : { false, true })
    {
        SCOPED_TRACE (active ? "active" : "inactive");
        const TagFace face ("MINOR PENTATONIC", active);
        // The expected width comes from the same font the face uses for that state, so it holds
        // even if the active and inactive fonts differ in width.
        const auto text = Text::width (TagFace::fontFor (active), "MINOR PENTATONIC");

        EXPECT_EQ (face.getIdealSize().height, 34.0f);
        EXPECT_NEAR (face.getIdealSize().width, text + 24.0f, 1.0f);
        // The width follows the text whatever is offered.
        EXPECT_EQ (face.sizeThatFits (20.0f), face.getIdealSize());
    }

    // Tracking 1.5 pt after each of the extra characters.
    EXPECT_GT (TagFace::sizeFor ("DORIAN", false).width, TagFace::sizeFor ("C", false).width + 5 * 1.5f);
}

TEST (TagFace, ActiveChipsAreFilledAndInactiveOnesOnlyOutlined)
{
    struct Case
    {
        bool active;
        juce::Colour colour;
        juce::Colour fill, outline, label;
    };

    // Active chips take the given colour for both fill and outline, with onBrass text, whatever
    // that colour is; inactive ones ignore it.
    const Case cases[] {
        { true, Theme::brass, Theme::brass, Theme::brass, Theme::onBrass },
        { true, Theme::signal, Theme::signal, Theme::signal, Theme::onBrass },
        { false, Theme::brass, Theme::chassis, Theme::hairline, Theme::inkDim },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.active ? "active " + c.colour.toDisplayString (false) : juce::String ("inactive"));
        TagFace face ("MAJOR", c.active, c.colour);
        const auto size = face.getIdealSize();
        // Ideal sizes can be fractional and are truncated to whole pixels here.
        face.setSize ((int) size.width, (int) size.height);
        const auto image = render (face);

        EXPECT_TRUE (near (image.getPixelAt (4, 17), c.fill));    // inside the padding
        EXPECT_TRUE (near (image.getPixelAt (0, 17), c.outline)); // left edge, inside
        EXPECT_TRUE (near (image.getPixelAt (face.getWidth() / 2, 0), c.outline));
        // The top-left pixel lies outside the rounded corner, so it shows the background, checked
        // with a tolerance of 40.
        EXPECT_TRUE (near (image.getPixelAt (0, 0), Theme::chassis, 40)); // rounded corner

        const auto large = render (face, Theme::chassis, 3.0f); // stems thick enough for solid pixels
        // At scale 3 the box starts 36 = 3 × 12 in from each side, half of the 24 of padding, and
        // covers rows 24 to 78, which are points 8 to 26 of the 34-point height.
        EXPECT_GT (countNear (large, { 36, 24, 3 * face.getWidth() - 72, 54 }, c.label, 30), 50);
    }
}

TEST (TagFace, TheWholeRectangleTakesClicksEvenWhereItIsTransparent)
{
    TagFace face ("MAJOR", false);
    face.setSize (80, 34);

    // Corners count too: the transparent corner of an inactive chip still returns true.
    EXPECT_TRUE (face.hitTest (0, 0));
    EXPECT_TRUE (face.hitTest (40, 17));
    EXPECT_TRUE (face.hitTest (79, 33));
}

TEST (Tag, RunsItsActionOnEveryClickAnywhereOnTheChip)
{
    int clicks = 0;
    Tag tag ("MAJOR", false, Theme::brass, [&] { ++clicks; });
    tag.setBounds (0, 0, 80, 34);
    tag.setVisible (true);

    click (tag, { 1, 1 }); // the transparent corner of an inactive chip
    click (tag, { 40, 17 });
    tag.setActive (true);
    // setActive changes only the look; the action runs again and nothing is toggled back.
    click (tag, { 40, 17 }); // an active chip still acts (choices are not toggled here)

    EXPECT_EQ (clicks, 3);
    // After setActive (true) the ideal size is the active face's size.
    EXPECT_EQ (tag.getIdealSize(), TagFace::sizeFor ("MAJOR", true));
}

} // namespace n5
