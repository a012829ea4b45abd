/*
 * Tests HollinWelcome::Card's word layout and panel geometry. layoutWords is checked as a flat
 * list of texts, with each empty-text piece stood in for by "<rule>", so sections, their order and
 * the asks section can be compared as strings. Wrapping is checked at a narrow width. A fixture
 * then attaches a real card to a host of a given size to check the panel's width and centring,
 * when the words scroll, and where the two keys sit.
 */
#include "tests/support/FakeLater.h"

#include "chrome/HollinWelcomeCard.h"
#include "chrome/N5Welcome.h"

#include <gtest/gtest.h>

namespace n5
{

namespace
{
// A piece with empty text is a rule, so it becomes "<rule>" and the sections can be read apart.
juce::StringArray textsOf (const std::vector<HollinWelcome::Card::Piece>& pieces)
{
    juce::StringArray texts;
    for (auto& p : pieces)
        texts.add (p.text.isEmpty() ? juce::String ("<rule>") : p.text);
    return texts;
}

/** The texts after the last rule: the asks section and the manual hint. */
juce::StringArray tailOf (const juce::StringArray& texts)
{
    juce::StringArray tail;
    // Walks back from the end until the first rule, inserting at the front to keep the order; with
    // no rule at all, the whole list is returned.
    for (int i = texts.size(); --i >= 0 && texts[i] != "<rule>";)
        tail.insert (0, texts[i]);
    return tail;
}

// Keeps the application's content and swaps in only the asks.
HollinWelcome::Card::Content withAsks (std::vector<HollinAsk> asks)
{
    auto c = n5WelcomeContent();
    c.asks = std::move (asks);
    return c;
}
} // namespace

TEST (HollinWelcomeCardWords, TheApplicationsWordsInOrder)
{
    const auto texts = textsOf (HollinWelcome::Card::layoutWords (n5WelcomeContent(), 324.0f));

    EXPECT_EQ (texts, (juce::StringArray {
                          "WELCOME TO MAKING MUSIC",
                          "N-5",
                          "TUNER",
                          "TWO THINGS IN ONE: A TUNER, AND A MAP OF ANY KEY.",
                          "<rule>",
                          "TO START",
                          "THE TOP TUNES. PLAY ONE NOTE AND THE NEEDLE SHOWS FLAT OR SHARP.",
                          "THE REST IS THE MAP. PICK A KEY AND FIND ITS NOTES, SCALES AND CHORDS.",
                          "GUITAR, BASS OR PIANO: THE SWITCH IS ABOVE THE NECK.",
                          "<rule>",
                          "WHEN YOU PRESS START IT ASKS FOR",
                          "MICROPHONE. TO HEAR THE NOTE YOU PLAY. NOTHING IS RECORDED, KEPT OR SENT.",
                          "THE FIELD MANUAL IS BEHIND THE N-5 MARK.",
                      }));
}

TEST (HollinWelcomeCardWords, TheAsksSectionFollowsTheAsks)
{
    const HollinAsk mic { HollinAsk::Kind::microphone, "MICROPHONE", "TO HEAR YOU.", std::nullopt };
    const HollinAsk files { HollinAsk::Kind::other, "FILES", "TO SAVE A TAKE.", "WHEN YOU SAVE" };

    const struct
    {
        const char* what;
        std::vector<HollinAsk> asks;
        juce::StringArray section;
    } cases[] {
        { "no asks", {}, { "WHAT IT ASKS FOR", "NOTHING. NO MICROPHONE, NO ACCOUNT, NO NETWORK." } },
        { "an ask without when", { mic }, { "WHEN YOU PRESS START IT ASKS FOR", "MICROPHONE. TO HEAR YOU." } },
        { "an ask with when", { files }, { "WHEN YOU PRESS START IT ASKS FOR", "FILES. TO SAVE A TAKE. ASKED WHEN YOU SAVE." } },
        { "two asks in order", { files, mic }, { "WHEN YOU PRESS START IT ASKS FOR", "FILES. TO SAVE A TAKE. ASKED WHEN YOU SAVE.", "MICROPHONE. TO HEAR YOU." } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto section = tailOf (textsOf (HollinWelcome::Card::layoutWords (withAsks (c.asks), 324.0f)));
        // The manual hint always follows the asks, so removing it leaves just the asks section to
        // compare.
        section.removeString ("THE FIELD MANUAL IS BEHIND THE N-5 MARK.");
        EXPECT_EQ (section, c.section);
    }
}

TEST (HollinWelcomeCardWords, NoStarterLinesLeaveTheLabelAndListeningAddsTheHearingNote)
{
    auto c = n5WelcomeContent();
    // With no starter lines, "TO START" is followed at once by a rule, and listening adds its own
    // section between rules.
    c.lines.clear();
    c.listening = true;
    const auto texts = textsOf (HollinWelcome::Card::layoutWords (c, 324.0f));

    const auto start = texts.indexOf ("TO START");
    ASSERT_GE (start, 0);
    EXPECT_EQ (texts[start + 1], "<rule>");
    EXPECT_EQ (texts[start + 2], "HOW TO HEAR IT");
    EXPECT_EQ (texts[start + 3], "USE GOOD HEADPHONES OR STUDIO MONITORS. BUILT-IN SPEAKERS CANNOT PLAY THE BASS OR THE DETAIL IN THESE SOUNDS.");
    EXPECT_EQ (texts[start + 4], "<rule>");
}

TEST (HollinWelcomeCardWords, LongTextsWrapToTheirFullHeightAndNothingOverlaps)
{
    auto c = n5WelcomeContent();
    c.what = juce::String::repeatedString ("A SUMMARY LONG ENOUGH TO WRAP ", 6);
    const auto narrow = HollinWelcome::Card::layoutWords (c, 160.0f);

    for (size_t i = 0; i < narrow.size(); ++i)
    {
        SCOPED_TRACE (narrow[i].text.toStdString());
        // The narrow 160 width must hold every piece. Each text piece must lay out at least one
        // line, and each piece must start at or below the previous piece's bottom.
        EXPECT_LE (narrow[i].area.getRight(), 160.0f);

        if (narrow[i].text.isNotEmpty())
        {
            EXPECT_GT (narrow[i].layout.getNumLines(), 0);
        }

        if (i > 0)
        {
            EXPECT_GE (narrow[i].area.getY(), narrow[i - 1].area.getBottom());
        }
    }

    const auto summary = std::find_if (narrow.begin(), narrow.end(), [&] (auto& p) { return p.text == c.what; });
    ASSERT_NE (summary, narrow.end());
    EXPECT_GT (summary->layout.getNumLines(), 3);
    const auto& last = summary->layout.getLine (summary->layout.getNumLines() - 1);
    // The last line's baseline plus its descent must fit inside the area, which allows 0.01 for
    // float rounding, so the full wrapped height was reserved.
    EXPECT_LE (summary->area.getY() + last.lineOrigin.y + last.runs.getFirst()->font.getDescent(), summary->area.getBottom() + 0.01f);
}

/** The card over a window of a given size. */
class HollinWelcomeCardLayout : public ::testing::Test
{
protected:
    MemoryKeyValueStore settings;
    NotificationCenter centre;
    testkit::FakeLater clock;
    juce::Component host;

    // The host is sized before the card is attached. The permission callback never answers and
    // clock.later() only moves when a test advances it, so nothing happens behind the test.
    std::unique_ptr<HollinWelcome::Card> cardOver (int width, int height)
    {
        host.setSize (width, height);
        auto card = std::make_unique<HollinWelcome::Card> (
            n5WelcomeContent(), HollinWelcome::Services { settings, centre, false }, [] (auto) {}, clock.later());
        card->attachTo (host);
        return card;
    }
};

TEST_F (HollinWelcomeCardLayout, ThePanelIsCentredAndAtMost360Wide)
{
    const struct
    {
        int width, height, panelWidth;
    } cases[] {
        { 919, 642, 360 },
        { 2400, 1400, 360 },
        { 400, 642, 360 },
        { 300, 642, 260 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        auto card = cardOver (c.width, c.height);
        const auto panel = card->getPanelBounds();

        EXPECT_EQ (panel.getWidth(), c.panelWidth);
        EXPECT_NEAR (panel.getCentreX(), c.width / 2, 1);
        EXPECT_NEAR (panel.getCentreY(), c.height / 2, 1);
    }
}

TEST_F (HollinWelcomeCardLayout, TallWordsScrollWhileBothKeysStayInView)
{
    const struct
    {
        int height;
        bool scrolls;
    } cases[] {
        { 900, false },
        { 642, false },
        { 420, true },
        { 300, true },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.height);
        auto card = cardOver (919, c.height);
        const auto panel = card->getPanelBounds();
        auto& view = card->getWordsViewport();
        const auto wordsHeight = view.getViewedComponent()->getHeight();

        // At 900 and 642 the words fit, while at 420 and 300 they scroll, yet no scroll bar is
        // ever shown.
        EXPECT_EQ (view.getHeight() < wordsHeight, c.scrolls);
        EXPECT_FALSE (view.isVerticalScrollBarShown());
        EXPECT_TRUE (view.canScrollVertically() == c.scrolls);

        for (auto* key : { &card->getStartKey(), &card->getManualKey() })
        {
            // Key bounds are relative to the panel, so the panel's position is added to compare
            // them in card coordinates.
            const auto inCard = key->getBounds() + panel.getPosition();
            EXPECT_EQ (key->getHeight(), 38);
            EXPECT_EQ (key->getWidth(), panel.getWidth() - 36);
            EXPECT_TRUE (card->getLocalBounds().contains (inCard));
            EXPECT_LE (inCard.getBottom(), panel.getBottom() - 18);
        }

        // Both keys stay 38 tall and 36 narrower than the panel, at least 18 above its bottom,
        // with 14 from the words to START and 8 from START to the manual key.
        EXPECT_LE (panel.getHeight(), c.height - 24);
        EXPECT_EQ (card->getManualKey().getY() - card->getStartKey().getBottom(), 8);
        EXPECT_EQ (card->getStartKey().getY() - view.getBottom(), 14);
    }
}

} // namespace n5
