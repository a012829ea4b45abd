/*
 * Tests Panel, a framed section with a SectionLabel heading and content made by a ContentBuilder.
 * Its ideal size pads heading and content by 12 at the edges and 7 between them. A juce::Value
 * binding collapses the panel, which drops the content and shrinks over an animation, and
 * reopening builds the content anew. Content size changes pass on through onIdealSizeChanged, and
 * painting draws the panel fill inside a rounded hairline.
 */
#include "design/Panel.h"
#include "design/Tag.h"
#include "tests/support/ComponentTesting.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace n5
{

using namespace testkit;

namespace
{

// A body of a fixed size that counts how often the panel builds it.
struct Body final : juce::Component, IdealSize
{
    // Reports the same size for any offered width.
    explicit Body (Size wanted) : size (wanted) {}
    Size sizeThatFits (std::optional<float>) const override { return size; }
    Size size;
};

class PanelTest : public ::testing::Test
{
protected:
    // Each built body bumps builds, so tests can tell whether and how often the panel built its
    // content.
    Panel::ContentBuilder counting (Size size = { 120, 40 })
    {
        return [this, size] {
            ++builds;
            return std::make_unique<Body> (size);
        };
    }

    // The height of a fresh label, used as the panel heading's height in every expected size.
    float headingHeight() const { return SectionLabel ("KEY").getIdealSize().height; }

    int builds = 0;
};

} // namespace

TEST_F (PanelTest, PadsTheHeadingAndTheContentInsideTheFrame)
{
    // Heading text, two optional arguments left empty, the filling flag and the builder. Later
    // tests pass the collapse binding as the third argument.
    Panel panel ("FIND A KEY", std::nullopt, std::nullopt, false, counting());
    const auto size = panel.getIdealSize();
    panel.setSize ((int) size.width, (int) size.height);

    ASSERT_NE (panel.getContentAs<Body>(), nullptr);
    EXPECT_EQ (builds, 1);
    // With a 40-high body: 12 above, the heading, 7 below it, 40 of content and 12 at the bottom.
    EXPECT_EQ (size.height, 12 + headingHeight() + 7 + 40 + 12);
    EXPECT_EQ (panel.getHeading().getBounds(), juce::Rectangle<int> (12, 12, (int) size.width - 24, (int) headingHeight()));
    EXPECT_EQ (panel.contentArea().getPosition(), juce::Point<int> (12, 12 + (int) headingHeight() + 7));
    // The content's bounds are relative to the content area, so the body sits at (0, 0) at its own
    // 120 by 40.
    EXPECT_EQ (panel.getContent()->getBounds(), juce::Rectangle<int> (0, 0, 120, 40));
}

TEST_F (PanelTest, AWideningOfferSpansOnlyWhenItFills)
{
    // Offered a width, the heading's gap stretches either way; with nothing offered a panel that
    // does not fill is as wide as its widest part.
    Panel hugging ("KEY", std::nullopt, std::nullopt, false, counting ({ 300, 40 }));
    Panel filling ("KEY", std::nullopt, std::nullopt, true, counting ({ 300, 40 }));

    // A 300-wide body plus 12 on each side gives 324 for both. Offered 600, both take the full
    // 600.
    EXPECT_EQ (hugging.getIdealSize().width, 324.0f);
    EXPECT_EQ (filling.getIdealSize().width, 324.0f);
    EXPECT_EQ (hugging.sizeThatFits (600.0f).width, 600.0f);
    EXPECT_EQ (filling.sizeThatFits (600.0f).width, 600.0f);
    EXPECT_EQ (filling.widthIn (600.0f), 600.0f);

    // With a tiny body the heading sets the width: the label's ideal width plus 24 of padding.
    Panel headingOnly ("A VERY LONG HEADING INDEED", std::nullopt, std::nullopt, false, counting ({ 10, 10 }));
    EXPECT_EQ (headingOnly.getIdealSize().width, SectionLabel ("A VERY LONG HEADING INDEED").getIdealSize().width + 24.0f);
}

TEST_F (PanelTest, ACollapsedPanelDoesNotBuildItsContent)
{
    juce::Value shut (true);
    // Shut from the start: the builder is never called, and the height is 12 + heading + 12 with
    // no gap or content.
    Panel panel ("CHORDS", std::nullopt, shut, false, counting());

    EXPECT_EQ (builds, 0);
    EXPECT_EQ (panel.getContent(), nullptr);
    EXPECT_EQ (panel.getIdealSize().height, 12 + headingHeight() + 12);
    EXPECT_EQ (panel.getIdealSize().width, panel.getHeading().getIdealSize().width + 24.0f);
}

TEST_F (PanelTest, TheHeadingCollapsesAndReopensItOverAToggle)
{
    juce::Value shut (false);
    Panel panel ("CHORDS", std::nullopt, shut, false, counting());
    // Sized at its ideal height for width 300 and made visible, so the click below reaches the
    // heading.
    panel.setBounds (0, 0, 300, (int) panel.getIdealHeight (300.0f));
    panel.setVisible (true);
    std::vector<float> heights;
    // Records every height the panel reports while it animates.
    panel.onIdealSizeChanged = [&] { heights.push_back (panel.getIdealHeight (300.0f)); };

    click (panel.getHeading(), { 5, 5 });
    EXPECT_TRUE ((bool) shut.getValue());
    // Long enough for the collapse to finish; by then the content has been released.
    pumpMessages (400);

    EXPECT_EQ (panel.getContent(), nullptr);
    EXPECT_EQ (panel.openness(), 0.0f);
    ASSERT_FALSE (heights.empty());
    EXPECT_EQ (heights.back(), 12 + headingHeight() + 12);
    // Sorted in reverse means no reported height ever grew.
    EXPECT_TRUE (std::is_sorted (heights.rbegin(), heights.rend())); // shrinking all the way

    click (panel.getHeading(), { 5, 5 });
    pumpMessages (400);

    // The first content was dropped on collapse, so reopening calls the builder a second time.
    EXPECT_EQ (builds, 2); // built again on opening
    EXPECT_NE (panel.getContent(), nullptr);
    EXPECT_EQ (panel.getIdealHeight (300.0f), 12 + headingHeight() + 7 + 40 + 12);
}

TEST_F (PanelTest, PassesOnItsContentsSizeChanges)
{
    Panel panel ("RACK", std::nullopt, std::nullopt, true, [] { return std::make_unique<Tag> ("GUITAR"); });
    int changes = 0;
    panel.onIdealSizeChanged = [&] { ++changes; };

    // The Tag's new label changes its ideal size, and the panel reports exactly one change.
    panel.getContentAs<Tag>()->setLabel (juce::String::fromUTF8 ("GUITAR \u00B7 DADGAD"));

    EXPECT_EQ (changes, 1);
}

TEST_F (PanelTest, DrawsThePanelFillInsideAHairlineWithRoundedCorners)
{
    Panel panel ("KEY", std::nullopt, std::nullopt, true, counting());
    panel.setSize (200, 120);
    const auto image = render (panel);

    // The bottom middle is panel fill, and the left, right and bottom edges are hairline. The
    // corner pixel shows the chassis because the rounding cuts it off; (1, 1) allows a tolerance
    // of 12.
    EXPECT_TRUE (near (image.getPixelAt (100, 110), Theme::panel));
    EXPECT_TRUE (near (image.getPixelAt (0, 60), Theme::hairline));
    EXPECT_TRUE (near (image.getPixelAt (199, 60), Theme::hairline));
    EXPECT_TRUE (near (image.getPixelAt (100, 119), Theme::hairline));
    EXPECT_TRUE (near (image.getPixelAt (0, 0), Theme::chassis));
    EXPECT_TRUE (near (image.getPixelAt (1, 1), Theme::chassis, 12));
}

} // namespace n5
