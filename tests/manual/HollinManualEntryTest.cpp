/*
 * Tests HollinManualEntry, the card that shows one book entry: a number, an upper-cased title, a
 * capsule holding the where text, paragraphs, and an optional figure. entry builds an Entry with a
 * fixed id and number. card builds a card with the shared ink from ManualTesting, an optional
 * needle and a callback that returns nullptr. It then sizes the card to its ideal height for the
 * given width. layout(width) returns the rectangles that the tests measure against that width.
 */
#include "tests/manual/ManualTesting.h"
#include "tests/support/TextCapture.h"

namespace n5
{

using namespace manualtest;

namespace
{

HollinManualBook::Entry entry (const char* title, std::optional<juce::String> where, std::vector<juce::String> body)
{
    HollinManualBook::Entry e;
    e.id = "e";
    e.n = "2.3";
    e.title = title;
    e.where = std::move (where);
    e.body = std::move (body);
    return e;
}

std::unique_ptr<HollinManualEntry> card (const HollinManualBook::Entry& e, int width, const juce::String& needle = {})
{
    auto c = std::make_unique<HollinManualEntry> (e, ink, needle, false, [] { return nullptr; });
    // Sizing to getIdealHeight gives the card the height a column would give it, so height checks
    // below compare real layouts.
    c->setSize (width, juce::roundToInt (c->getIdealHeight ((float) width)));
    return c;
}

} // namespace

TEST (HollinManualEntry, TheCapsuleSitsAtTheRightEdgeOnlyWhenThereIsAWhere)
{
    const auto with = card (entry ("Short", juce::String ("Header"), { "One." }), 400);
    const auto empty = card (entry ("Short", juce::String(), { "One." }), 400);
    const auto without = card (entry ("Short", std::nullopt, { "One." }), 400);

    const auto l = with->layout (400.0f);
    // The capsule's right edge sits 16 in from the card's edge (400 - 16 = 384), and holding text
    // makes it wider than its bare 16.
    EXPECT_NEAR (l.capsule.getRight(), 400 - 16, 0.5);
    EXPECT_GT (l.capsule.getWidth(), 16.0f);
    // An empty where still draws a capsule 16 wide, while nullopt gives an empty rectangle: the
    // two are handled as different cases.
    EXPECT_FLOAT_EQ (empty->layout (400.0f).capsule.getWidth(), 16.0f) << "an empty where: an empty outlined capsule";
    EXPECT_TRUE (without->layout (400.0f).capsule.isEmpty());

    // The where text is painted upper-cased, so "Header" appears as "HEADER".
    EXPECT_TRUE (testkit::paints (testkit::paintedText (*with), "HEADER"));
}

TEST (HollinManualEntry, ALongTitleWrapsBesideTheNumberAndTheCardGrows)
{
    const auto e = entry ("A title long enough to need more than one line in a narrow card", juce::String ("Neck"), { "Body." });
    const auto narrow = card (e, 260), wide = card (e, 900);

    // The same title needs several lines at 260 wide and one at 900, and the extra lines make the
    // narrow card taller.
    EXPECT_GT (narrow->getTitle().getLayout().lines, 1);
    EXPECT_EQ (wide->getTitle().getLayout().lines, 1);
    EXPECT_GT (narrow->getHeight(), wide->getHeight());

    const auto l = narrow->layout (260.0f);
    // Wrapped lines start right of the number rather than under it, and the title ends at least 10
    // short of the capsule.
    EXPECT_GT (l.title.getX(), l.number.getRight()) << "the title wraps under itself, beside the number";
    EXPECT_LE (l.title.getRight() + 10.0f, l.capsule.getX());
    // The number's baseline (its top plus ascent) and the title's first baseline (its top plus
    // firstBaseline) must agree within half a pixel.
    EXPECT_NEAR (l.number.getY() + HollinManualEntry::numberFont().getAscent(),
                 l.title.getY() + narrow->getTitle().getLayout().firstBaseline, 0.5)
        << "one first baseline";
}

TEST (HollinManualEntry, AnEntryWithoutParagraphsShowsOnlyItsHeaderRow)
{
    const auto bare = card (entry ("Title", std::nullopt, {}), 400);
    EXPECT_TRUE (bare->getParagraphs().empty());
    // With no paragraphs the height is 15 above the title, the title itself, 1, and 17 below,
    // within 2 pixels.
    EXPECT_NEAR (bare->getHeight(), 15 + bare->getTitle().getHeight() + 1 + 17, 2);
}

TEST (HollinManualEntry, TheTitleIsUpperCasedMarkupIncluded)
{
    const auto c = card (entry ("see [[capo|the capo]]", std::nullopt, {}), 400, "CAPO");
    // Upper-casing is applied to the title with its markup, so the link's shown text is
    // upper-cased along with the rest of the title.
    EXPECT_EQ (c->getTitle().getText(), "SEE THE CAPO");

    bool linked = false;
    // Scans every title fragment for the upper-cased address, which shows the link target is
    // upper-cased too.
    for (const auto& f : c->getTitle().getLayout().fragments)
        linked = linked || f.link == "hollinmanual://CAPO";
    EXPECT_TRUE (linked) << "the target is upper-cased with the title";
}

TEST (HollinManualEntry, TheCardIsAPanelWithAHairline)
{
    const auto c = card (entry ("Title", std::nullopt, { "Words." }), 300);
    const auto image = testkit::render (*c);
    // A pixel 6 above the bottom edge shows the panel fill, and the top row shows the hairline
    // within a tolerance of 12.
    EXPECT_TRUE (testkit::near (image.getPixelAt (150, c->getHeight() - 6), HollinManualInk::panel));
    EXPECT_TRUE (testkit::near (image.getPixelAt (150, 0), HollinManualInk::hairline, 12));
}

} // namespace n5
