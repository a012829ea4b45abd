/*
 * Tests SectionLabel, a heading with optional trailing text and an optional juce::Value collapse
 * binding. Without a binding it is a plain heading that ignores clicks. With one, each click flips
 * the value, and the chevron and accessibility text follow the value even when the caller changes
 * it. Layout keeps the label whole and gives the trailing text what is left; painting uses the
 * faint and dim inks.
 */
#include "design/SectionLabel.h"
#include "design/Typography.h"
#include "tests/support/ComponentTesting.h"

#include <gtest/gtest.h>

namespace n5
{

using namespace testkit;

namespace
{

// The expected chevron strings, compared with what chevron() returns.
const auto collapsedChevron = juce::String::fromUTF8 ("\u25B8");
const auto openChevron = juce::String::fromUTF8 ("\u25BE");

} // namespace

TEST (SectionLabel, WithoutABindingIsAPlainHeading)
{
    SectionLabel heading ("THE RACK", juce::String ("THE CHEVRONS WALK THESE"));
    heading.setBounds (0, 0, 400, 14);
    heading.setVisible (true);

    // A click without a binding changes nothing, and the label starts at x 0 with no chevron
    // space.
    click (heading, { 100, 7 });

    EXPECT_FALSE (heading.isCollapsed());
    EXPECT_TRUE (heading.chevron().isEmpty());
    EXPECT_TRUE (heading.chevronBounds().isEmpty());
    EXPECT_EQ (heading.labelBounds().getX(), 0.0f);

    EXPECT_NE (heading.accessibilityRole(), juce::AccessibilityRole::button);
    EXPECT_TRUE (heading.accessibilityHint().isEmpty());
    // The title joins the label and the trailing text with a comma and a space.
    EXPECT_EQ (heading.accessibilityTitle(), "THE RACK, THE CHEVRONS WALK THESE");
}

TEST (SectionLabel, WithABindingEachClickFlipsTheCallersFlag)
{
    juce::Value shut (false);
    SectionLabel heading ("NECK", std::nullopt, shut);
    heading.setBounds (0, 0, 300, 14);
    heading.setVisible (true);

    EXPECT_EQ (heading.chevron(), openChevron);
    EXPECT_EQ (heading.accessibilityRole(), juce::AccessibilityRole::button);
    EXPECT_EQ (heading.accessibilityHint(), "Collapse section");

    // x 290 lies in the empty gap, yet the click still toggles.
    click (heading, { 290, 7 }); // the gap counts too
    EXPECT_TRUE ((bool) shut.getValue());
    EXPECT_EQ (heading.chevron(), collapsedChevron);
    EXPECT_EQ (heading.accessibilityHint(), "Expand section");

    click (heading, { 2, 7 });
    EXPECT_FALSE ((bool) shut.getValue());
    EXPECT_EQ (heading.chevron(), openChevron);

    // The caller's own change shows too.
    shut = true;
    // The label follows the Value itself, not a copy taken at construction.
    EXPECT_EQ (heading.chevron(), collapsedChevron);
}

TEST (SectionLabel, PushesTheTrailingTextToTheRightEdgeAndKeepsTheLabelWhole)
{
    SectionLabel heading ("FIND A KEY", juce::String ("C MAJOR"));
    const auto ideal = heading.getIdealSize();
    const auto labelWidth = Text::width (SectionLabel::labelFont(), "FIND A KEY");
    const auto trailingWidth = Text::width (SectionLabel::trailingFont(), "C MAJOR");
    // The label width plus three gaps of 6 plus the trailing width, within 1.
    EXPECT_NEAR (ideal.width, labelWidth + 6 + 6 + 6 + trailingWidth, 1.0f);
    EXPECT_EQ (heading.getIdealHeight (500.0f), ideal.height);
    EXPECT_EQ (heading.sizeThatFits (500.0f).width, 500.0f); // the gap stretches

    heading.setSize (500, (int) ideal.height);
    EXPECT_NEAR (heading.trailingBounds().getRight(), 500.0f, 0.01f);
    EXPECT_NEAR (heading.trailingBounds().getWidth(), trailingWidth, 0.01f);

    // Too narrow: the trailing text gives way, the label and the minimum gap stay.
    heading.setSize ((int) (labelWidth + 40), (int) ideal.height);
    EXPECT_NEAR (heading.labelBounds().getWidth(), labelWidth, 0.01f);
    EXPECT_LT (heading.trailingBounds().getWidth(), trailingWidth);
    EXPECT_GE (heading.trailingBounds().getX(), heading.labelBounds().getRight() + 18.0f - 0.01f);
}

TEST (SectionLabel, DrawsTheChevronFaintAndTheLabelDim)
{
    juce::Value shut (false);
    SectionLabel heading ("NECK", juce::String ("DROP D"), shut);
    heading.setSize (300, (int) heading.getIdealSize().height);
    // Rendered at scale 4, so each bounds rectangle is scaled by 4 and rounded outward before
    // counting pixels.
    const auto image = render (heading, Theme::panel, 4.0f);
    auto scaled = [] (juce::Rectangle<float> r) { return (r * 4.0f).getSmallestIntegerContainer(); };

    // Minimum counts of pixels near each ink, within a tolerance of 12, in the chevron, label and
    // trailing areas.
    EXPECT_GT (countNear (image, scaled (heading.chevronBounds()), Theme::inkFaint, 12), 20);
    EXPECT_GT (countNear (image, scaled (heading.labelBounds()), Theme::inkDim, 12), 50);
    EXPECT_GT (countNear (image, scaled (heading.trailingBounds()), Theme::inkFaint, 12), 50);
}

} // namespace n5
