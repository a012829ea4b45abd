/*
 * Tests HollinManualPages, the manual's view: a header with wordmark, search field and close key
 * over a scrolling column of rows. The rows are the thesis or no-match note, chapter headings,
 * entry cards and a version line. The fixture builds pages from a Host's content for a book and
 * sizes them, then delivers pending messages so layout settles before any check. The ManualTesting
 * helpers type text, click links, wait for scrolling and read row positions. The Host's counters
 * and its jump callback show what the pages asked of it.
 */
#include "chrome/HollinVersionLine.h"
#include "tests/manual/ManualTesting.h"
#include "tests/support/TextCapture.h"

namespace n5
{

using namespace manualtest;

class HollinManualPagesTest : public ::testing::Test
{
protected:
    HollinManualPages& make (HollinManualBook book = smallBook(), int width = 520, int height = 480)
    {
        // Any earlier pages are replaced; the returned reference is valid until the next make or
        // TearDown.
        pages = std::make_unique<HollinManualPages> (host.content (std::move (book)));
        pages->setSize (width, height);
        testkit::deliverPendingMessages();
        return *pages;
    }

    void TearDown() override
    {
        // Destroys the pages first and then flushes messages, so nothing queued for them is
        // delivered after they are gone.
        pages = nullptr;
        testkit::deliverPendingMessages();
    }

    // Declared before pages, so on destruction of the fixture the pages are also destroyed before
    // the host they were built from.
    Host host;
    std::unique_ptr<HollinManualPages> pages;
};

TEST_F (HollinManualPagesTest, WithoutASearchTheWholeBookShowsInOrder)
{
    auto& p = make();
    const auto rows = p.getColumn().getRows();

    ASSERT_FALSE (rows.empty());
    EXPECT_EQ (rows.front()->getComponentID(), "manual-top") << "the thesis first";
    // All seven cards appear in book order between the thesis row and the version line.
    EXPECT_EQ (cardIds (p), (std::vector<juce::String> { "layout", "signal", "needle", "detect", "key", "capo", "last" }));
    EXPECT_NE (dynamic_cast<HollinVersionLine*> (rows.back()), nullptr) << "the version line last";
    EXPECT_EQ (host.frontBuilds, 1);

    const auto painted = testkit::paintedText (p);
    EXPECT_TRUE (testkit::paints (painted, "START HERE"));
    EXPECT_TRUE (testkit::paints (painted, "TUNE IT"));
    EXPECT_TRUE (testkit::paints (painted, "FIELD MANUAL"));
    EXPECT_TRUE (testkit::paints (painted, "1.1"));
    EXPECT_TRUE (testkit::paints (painted, "HOW IT IS LAID OUT"));
    EXPECT_TRUE (testkit::paints (painted, "FACEPLATE"));

    // Rows 14 apart, inside a stack inset 16, at most 720 wide.
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_NEAR (rows[i]->getY() - rows[i - 1]->getBottom(), 14, 1) << i;

    EXPECT_EQ (rows.front()->getX(), 16);
    EXPECT_EQ (top (p), 0);
}

TEST_F (HollinManualPagesTest, TypingFiltersToTheEntriesThatSayTheNeedleAndTheirChapters)
{
    auto& p = make();
    // "needle" matches the body word "needles" and the title "needle", but not capo's link target,
    // which is not visible text.
    type (p, "needle");

    EXPECT_EQ (p.getQuery(), "needle");
    EXPECT_EQ (cardIds (p), (std::vector<juce::String> { "signal", "needle" })) << "\"needles\" in a body, \"needle\" in a title; not the link target in capo";
    // While searching, the top row is neither the thesis nor, since there are hits, the no-match
    // note.
    EXPECT_EQ (p.getColumn().findRow ("manual-top"), nullptr) << "no thesis, no no-match note";
    EXPECT_EQ (p.hits(), 2);

    const auto painted = testkit::paintedText (p);
    EXPECT_TRUE (testkit::paints (painted, "FACEPLATE"));
    EXPECT_TRUE (testkit::paints (painted, "TUNER"));
    EXPECT_FALSE (testkit::paints (painted, "MAP")) << "a chapter without matches is left out";
    EXPECT_FALSE (testkit::paints (painted, "Tune by ear.")) << "no colophon while searching";

    // The needle is highlighted in the upper-cased title and in the body.
    auto* needleCard = cards (p)[1];
    // Gathers the text of fragments that carry a background, which is the highlighted text.
    const auto highlighted = [] (HollinManualProse& prose) {
        juce::String s;
        for (const auto& f : prose.getLayout().fragments)
            if (f.background.has_value())
                s << f.text;
        return s;
    };
    // The hit is highlighted upper-cased in the title and in its original case in the paragraph.
    EXPECT_EQ (highlighted (needleCard->getTitle()), "NEEDLE");
    EXPECT_EQ (highlighted (*cards (p)[0]->getParagraphs()[1]), "needle");
}

TEST_F (HollinManualPagesTest, ASearchWithoutHitsShowsTheNoteAndJumpsToIt)
{
    auto& p = make();
    // The column is scrolled away first, so returning to 0 shows the search without hits moved it.
    p.getColumn().setViewPosition (0, 200);
    type (p, "zzz");

    EXPECT_TRUE (cards (p).empty());
    EXPECT_NE (p.getColumn().findRow ("manual-top"), nullptr);
    EXPECT_EQ (top (p), 0);

    // The note row holds two texts: a heading with the needle upper-cased in quotes, and a hint.
    EXPECT_EQ (textsIn (*p.getColumn().findRow ("manual-top")),
               (std::vector<juce::String> { juce::String::fromUTF8 ("NOTHING IN THE BOOK SAYS \xe2\x80\x9cZZZ\xe2\x80\x9d"),
                                            "Try a name off the faceplate: Needle, Capo, Detect, Chords." }));
    EXPECT_TRUE (testkit::paints (testkit::paintedText (p), "Try a name off the faceplate: Needle, Capo, Detect, Chords."));
}

TEST_F (HollinManualPagesTest, BlanksAloneAreNoSearchButShowTheClearButton)
{
    auto& p = make();
    auto& field = p.getSearchField();
    type (p, "  ");

    // needle is the query with blanks trimmed: "  " is no search, so all seven cards stay. The
    // query text is not empty, though, so the clear button shows.
    EXPECT_EQ (p.needle(), "");
    EXPECT_EQ (cards (p).size(), 7u);
    EXPECT_TRUE (field.getClearButton().isVisible());
    EXPECT_EQ (field.magnifierColour(), HollinManualInk::inkDim) << "unfocused, no needle";
    EXPECT_EQ (field.outlineColour(), HollinManualInk::hairline);

    type (p, "capo");
    EXPECT_EQ (p.needle(), "capo");
    EXPECT_EQ (field.magnifierColour(), ink.accent) << "a needle lights the magnifier";

    // Clicking clear empties both the query and the editor and hides the button; the button never
    // takes keyboard focus.
    testkit::click (field.getClearButton(), field.getClearButton().getLocalBounds().getCentre().toFloat());
    testkit::deliverPendingMessages();
    EXPECT_EQ (p.getQuery(), "");
    EXPECT_EQ (field.getEditor().getText(), "");
    EXPECT_FALSE (field.getClearButton().isVisible());
    EXPECT_EQ (cards (p).size(), 7u);
    EXPECT_FALSE (field.getClearButton().getWantsKeyboardFocus());
}

TEST_F (HollinManualPagesTest, FollowingALinkDuringASearchClearsItAndBringsTheEntryToTheTop)
{
    auto& p = make();
    type (p, "flat");
    // "flat" appears only in the needle entry; that card's link to capo is followed from inside
    // the search.
    ASSERT_EQ (cardIds (p), (std::vector<juce::String> { "needle" }));

    clickLink (*cards (p)[0], "hollinmanual://capo");

    EXPECT_EQ (p.getQuery(), "");
    EXPECT_EQ (p.getSearchField().getEditor().getText(), "");
    EXPECT_EQ (cards (p).size(), 7u) << "the whole book is back";
    // The scroll animates; scrollSettles waits for it to stop before positions are compared.
    ASSERT_TRUE (scrollSettles (p));
    EXPECT_EQ (top (p), rowTop (p, "capo")) << "the linked entry at the top";
}

TEST_F (HollinManualPagesTest, ALinkWithoutASearchScrollsAndLeavesTheQueryEmpty)
{
    auto& p = make();
    clickLink (*cards (p)[5], "hollinmanual://needle");
    ASSERT_TRUE (scrollSettles (p));
    EXPECT_EQ (top (p), rowTop (p, "needle"));
    EXPECT_EQ (p.getQuery(), "");
}

TEST_F (HollinManualPagesTest, OnlyInBookLinksAreFollowed)
{
    auto& p = make();
    // setQuery sets a search directly without typing.
    p.setQuery ("frets");
    const auto at = top (p);

    // A link to no entry still ends the search and moves nothing.
    EXPECT_TRUE (p.follow ("hollinmanual://nowhere"));
    EXPECT_EQ (p.getQuery(), "");
    EXPECT_FALSE (p.getColumn().isScrolling());

    p.setQuery ("frets");

    // Refused: other schemes, the scheme in other letter case, an empty target, a missing "//",
    // bare words and an empty string. Each returns false and leaves the query as it was.
    for (const auto* address : { "https://example.com", "HollinManual://capo", "hollinmanual://", "hollinmanual:capo", "capo", "", "file:///etc/passwd" })
    {
        SCOPED_TRACE (address);
        EXPECT_FALSE (p.follow (address));
        EXPECT_EQ (p.getQuery(), "frets") << "refused: nothing changes";
    }

    EXPECT_EQ (top (p), at);

    // The paragraph shows the web address as plain text: there is nothing to click.
    auto* capo = cards (p)[0];
    // linkIn finds the fragment carrying an address; the web address is plain text in the capo
    // card, and only the in-book one is a link.
    EXPECT_EQ (linkIn (*capo, "https://example.com").first, nullptr);
    EXPECT_NE (linkIn (*capo, "hollinmanual://nowhere").first, nullptr);
}

TEST_F (HollinManualPagesTest, TheJumpScrollsAndLeavesTheQueryAlone)
{
    auto& p = make();
    ASSERT_TRUE (host.jump);
    // The pages give the host a jump callback; jumping scrolls to the entry without touching the
    // query.
    host.jump ("key");
    ASSERT_TRUE (scrollSettles (p));
    EXPECT_EQ (top (p), rowTop (p, "key"));
}

TEST_F (HollinManualPagesTest, EscapeAndTheCloseKeyClose)
{
    auto& p = make();
    // Escape and a click on the close key each call the host's close once.
    EXPECT_TRUE (p.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (host.closes, 1);

    testkit::click (p.getCloseKey(), { 20.0f, 20.0f });
    EXPECT_EQ (host.closes, 2);

    // The search field passes Escape on to the pages rather than keeping it.
    EXPECT_FALSE (p.getSearchField().getEditor().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (p.keyPressed (juce::KeyPress ('a', {}, 'a')));
}

TEST_F (HollinManualPagesTest, TheKeysScrollTheColumnAsADocument)
{
    using Key = juce::KeyPress;
    auto& p = make();
    auto& column = p.getColumn();
    const auto page = column.getViewHeight();
    const auto end = column.getViewedComponent()->getHeight() - page;
    // More than two pages of content keeps 40 + page and end - page inside the scroll range
    // without clamping.
    ASSERT_GT (end, 2 * page) << "the book must be long enough to page through";

    const auto press = [&] (int from, const Key& key) {
        column.setViewPosition (0, from);
        p.keyPressed (key);
        testkit::deliverPendingMessages();
        return top (p);
    };

    struct Case
    {
        const char* name;
        Key key;
        int from, to;
    };

    // Each case starts from a set position: paging and space move by one view height, shift+space
    // goes back, End and Home go to the ends, and paging past an end stays there.
    const Case cases[] {
        { "Page Down", Key (Key::pageDownKey), 40, 40 + page },
        { "Page Up", Key (Key::pageUpKey), end, end - page },
        { "Space", Key (' ', {}, ' '), 40, 40 + page },
        { "Shift+Space", Key (' ', juce::ModifierKeys::shiftModifier, ' '), end, end - page },
        { "End", Key (Key::endKey), 40, end },
        { "Home", Key (Key::homeKey), end, 0 },
        { "Page Down at the end", Key (Key::pageDownKey), end, end },
        { "Page Up at the top", Key (Key::pageUpKey), 0, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (press (c.from, c.key), c.to);
    }

    // The arrows move by a line's step, and back.
    const auto down = press (100, Key (Key::downKey));
    EXPECT_GT (down, 100);
    EXPECT_LT (down, 100 + page / 4);
    EXPECT_EQ (press (down, Key (Key::upKey)), 100);

    // Keys the column has no use for go on to the pages' host.
    EXPECT_FALSE (p.keyPressed (Key (Key::leftKey)));
    EXPECT_FALSE (p.keyPressed (Key (' ', juce::ModifierKeys::ctrlModifier, ' ')));
}

TEST_F (HollinManualPagesTest, TheColumnAndTheHeaderBarAreCentredOnOneLine)
{
    for (const auto width : { 360, 520, 735, 736, 737, 800, 1001, 1280 })
    {
        SCOPED_TRACE (width);
        auto& p = make (smallBook(), width);
        const auto in = [&] (juce::Component& c) { return p.getLocalArea (&c, c.getLocalBounds()); };
        // The wordmark's left edge and the close key's right edge define the header line, and
        // every row must share both.
        const auto left = in (p.getWordmark()).getX();
        const auto right = in (p.getCloseKey()).getRight();

        for (auto* row : p.getColumn().getRows())
        {
            EXPECT_EQ (in (*row).getX(), left);
            EXPECT_EQ (in (*row).getRight(), right);
        }

        // At most 720 with the inset of 16 on both sides, centred to the pixel; the scroll bar
        // clear of the rows.
        EXPECT_EQ (right - left, juce::jmin (width, 720) - 32);
        EXPECT_LE (std::abs (left - (width - right)), 1);
        EXPECT_LE (right, in (p.getColumn().getVerticalScrollBar()).getX());
    }
}

TEST_F (HollinManualPagesTest, ClearingTheSearchBringsTheThesisBackAtTheTop)
{
    auto& p = make();
    type (p, "the");
    p.getColumn().setViewPosition (0, 100);
    eraseAll (p);
    // After a search and a scroll, erasing the query puts the thesis back as the first row and
    // returns the column to the top.
    EXPECT_EQ (p.getColumn().findRow ("manual-top"), p.getColumn().getRows().front());
    EXPECT_EQ (top (p), 0);
}

TEST_F (HollinManualPagesTest, TypingAQueryThatMatchesDoesNotMoveTheColumnOnItsOwn)
{
    auto& p = make();
    type (p, "e");
    p.getColumn().setViewPosition (0, 40);
    const auto at = top (p);
    // Extending a query that still matches keeps the view where the reader left it.
    type (p, "n");
    EXPECT_EQ (p.needle(), "en");
    EXPECT_EQ (top (p), at);
}

TEST_F (HollinManualPagesTest, FiguresShowOnlyForFiguredEntriesButAreBuiltForEveryCard)
{
    auto& p = make();
    // The host is asked for a figure for every card in book order, even for cards that end up with
    // none.
    EXPECT_EQ (host.figuresAskedFor, (std::vector<juce::String> { "layout", "signal", "needle", "detect", "key", "capo", "last" }));

    for (auto* card : cards (p))
    {
        const auto figured = card->getEntry().id == "needle" || card->getEntry().id == "capo";
        // In smallBook only needle and capo carry a figure; each is 30 high and sits below the
        // last paragraph.
        ASSERT_EQ (card->getFigure() != nullptr, figured) << card->getEntry().id;

        if (figured)
        {
            EXPECT_EQ (card->getFigure()->getHeight(), 30);
            EXPECT_GT (card->getFigure()->getY(), card->getParagraphs().back()->getBottom());
        }
    }
}

TEST_F (HollinManualPagesTest, TheFallbackBookShowsItsThesisAndTheVersionLineOnly)
{
    auto& p = make (HollinManualBook::fallback());
    const auto rows = p.getColumn().getRows();
    // The fallback book has no groups, so only the thesis and the version line are rows.
    ASSERT_EQ (rows.size(), 2u);
    EXPECT_EQ (rows[0]->getComponentID(), "manual-top");
    EXPECT_NE (dynamic_cast<HollinVersionLine*> (rows[1]), nullptr);

    const auto painted = testkit::paintedText (p);
    EXPECT_TRUE (testkit::paints (painted, "THE BOOK IS MISSING"));

    type (p, "needle");
    // With no cards, any needle gives the no-match note in the top row.
    EXPECT_NE (p.getColumn().findRow ("manual-top"), nullptr) << "every search finds nothing";
    EXPECT_TRUE (cards (p).empty());
}

TEST (HollinManualWordmark, ThePlateSplitsAtItsFirstDashAfterAPiece)
{
    using Split = HollinManualWordmark::Split;
    const struct
    {
        const char* plate;
        Split split;
    } cases[] = {
        { "N-5", { "N", juce::String ("5") } },
        { "N5", { "N5", std::nullopt } },
        { "A-B-C", { "A", juce::String ("B-C") } },
        { "-5", { "5", std::nullopt } },
        { "--N-5", { "N", juce::String ("5") } },
        { "N-", { "N", std::nullopt } },
        { "N--5", { "N", juce::String ("-5") } },
        { "", { "", std::nullopt } },
        { "---", { "---", std::nullopt } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.plate);
        EXPECT_EQ (HollinManualWordmark::split (c.plate), c.split);
    }
}

TEST (HollinManualWordmark, TheCaptionIsSmallerWhenNarrow)
{
    // The narrow caption (true) has tracking 1.3 instead of 2.5 and a smaller height.
    EXPECT_FLOAT_EQ (Fonts::trackingOf (HollinManualWordmark::captionFont (false)), 2.5f);
    EXPECT_FLOAT_EQ (Fonts::trackingOf (HollinManualWordmark::captionFont (true)), 1.3f);
    EXPECT_LT (HollinManualWordmark::captionFont (true).getHeight(), HollinManualWordmark::captionFont (false).getHeight());
}

} // namespace n5
