/*
 * Tests HollinManualMarkup's three forms: {{label}}, [[target|shown]] link and **strong**. runs
 * splits a paragraph into Runs, and anything that does not form a complete form stays literal
 * text. lit turns a paragraph into styled Pieces with a face, colour, highlight background and
 * link address, highlighting a needle in the visible text. visibleText joins only the text a
 * reader sees. The helpers build expected Runs and Pieces, and marked renders highlighted
 * stretches in brackets so their extent can be compared as a plain string.
 */
#include "manual/HollinManualMarkup.h"
#include "services/Text.h"

#include <gtest/gtest.h>

namespace n5
{

namespace
{

using MarkupRun = HollinManualMarkup::Run;
using Kind = MarkupRun::Kind;
using Piece = HollinManualMarkup::Piece;
using PieceFace = Piece::Face;

MarkupRun text (const juce::String& s) { return { Kind::text, s, {} }; }
MarkupRun label (const juce::String& s) { return { Kind::label, s, {} }; }
// Takes the target first but stores the shown text in the text field and the target last, the
// order a Run holds them in.
MarkupRun link (const juce::String& target, const juce::String& shown) { return { Kind::link, shown, target }; }
MarkupRun strong (const juce::String& s) { return { Kind::strong, s, {} }; }

Piece piece (const juce::String& s, PieceFace face = PieceFace::plain, std::optional<juce::Colour> colour = {},
             std::optional<juce::Colour> background = {}, const juce::String& address = {})
{
    return { s, face, colour, background, address };
}

// A fixed ink, so highlight colours can be compared against its accentSoft and onAccent members.
const HollinManualInk markupInk { juce::Colour (209, 164, 77), juce::Colour (200, 150, 60), juce::Colour (23, 24, 26) };

/** The pieces' texts joined, with the highlighted stretches in brackets. */
juce::String marked (const std::vector<Piece>& pieces)
{
    juce::String s;

    for (const auto& p : pieces)
        s << (p.background.has_value() ? "[" + p.text + "]" : p.text);

    // A highlight that spans several pieces leaves "][" between them; removing it shows one
    // stretch, as in "HOL[D i]t" below.
    return s.replace ("][", "");
}

} // namespace

TEST (HollinManualMarkup, RunsSplitTheThreeFormsAndLeaveEverythingElseLiteral)
{
    const struct
    {
        const char* paragraph;
        std::vector<MarkupRun> runs;
    } cases[] = {
        { "Tap [[tuner|the tuner]] or {{detect}}.", { text ("Tap "), link ("tuner", "the tuner"), text (" or "), label ("detect"), text (".") } },
        { "[[one|two|three]]", { link ("one", "two|three") } },
        { "[[lonely]]", { text ("[[lonely]]") } },
        { "**{{x}}**", { strong ("{{x}}") } },
        { "{{a **b** c}}", { label ("a **b** c") } },
        { "{{a\nb}}", { text ("{{a\nb}}") } },
        { "{{a\xe2\x80\xa8"
          "b}}",
          { text (fromUtf8 ("{{a\xe2\x80\xa8"
                            "b}}")) } },
        { "**a\rb**", { text ("**a\rb**") } },
        { "[[a\nb|c]]", { link ("a\nb", "c") } }, // a target is a set, so it may hold a break
        { "{{x}}{{y}}", { label ("x"), label ("y") } },
        { "*****", { strong ("*") } },
        { "****", { text ("****") } },
        { "{{}}", { text ("{{}}") } },
        { "{{open", { text ("{{open") } },
        { "plain words", { text ("plain words") } },
        { "", {} },
        { "\xe2\x99\xaf {{F\xe2\x99\xaf}} \xf0\x9d\x84\x9e", { text (fromUtf8 ("\xe2\x99\xaf ")), label (fromUtf8 ("F\xe2\x99\xaf")), text (fromUtf8 (" \xf0\x9d\x84\x9e")) } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.paragraph);
        // Paragraphs and expected strings both go through fromUtf8, so the multi-byte cases
        // compare as Unicode text.
        EXPECT_EQ (HollinManualMarkup::runs (fromUtf8 (c.paragraph)), c.runs);
    }
}

TEST (HollinManualMarkup, LinksAreInBookAddressesOnly)
{
    const struct
    {
        const char* paragraph;
        const char* link; // empty: shown as plain text
    } cases[] = {
        { "[[capo|the capo]]", "hollinmanual://capo" },
        { "[[A-z0.9_~x|ok]]", "hollinmanual://A-z0.9_~x" },
        { "[[a:b|see]]", "" },
        { "[[https://example.com|see]]", "" },
        { "[[a b|see]]", "" },
        { "[[a/b|see]]", "" },
        { "[[a?b|see]]", "" },
        { "[[$(reboot)|see]]", "" },
        { "[[caf\xc3\xa9|see]]", "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.paragraph);
        // An empty needle means nothing is highlighted; each paragraph yields exactly one piece,
        // whether or not its target was accepted.
        const auto pieces = HollinManualMarkup::lit (fromUtf8 (c.paragraph), {}, markupInk, true);
        ASSERT_EQ (pieces.size(), 1u);
        EXPECT_EQ (pieces[0].link, juce::String (c.link));
        EXPECT_TRUE (pieces[0].text == "see" || pieces[0].text == "the capo" || pieces[0].text == "ok") << "the shown text, never the target";
        EXPECT_FALSE (pieces[0].colour.has_value()) << "a link takes the paragraph's tint";
    }
}

TEST (HollinManualMarkup, LitStylesEachFormAndUpperCasesLabels)
{
    // With labels on: {{hold}} becomes HOLD in the label face and ink colour, the link keeps its
    // shown text as a plain piece with an address, and strong text takes the strong face and ink
    // colour.
    const auto pieces = HollinManualMarkup::lit (fromUtf8 ("{{hold}} the [[key|Key]] **now** {{stra\xc3\x9f"
                                                           "e}}"),
                                                 {}, markupInk, true);
    // Seven pieces: HOLD, " the ", Key, " ", now, " ", and the last label.
    ASSERT_EQ (pieces.size(), 7u);

    EXPECT_EQ (pieces[0], (piece ("HOLD", PieceFace::label, HollinManualInk::ink, {}, {})));
    EXPECT_EQ (pieces[1], (piece (" the ")));
    EXPECT_EQ (pieces[2], (piece ("Key", PieceFace::plain, {}, {}, "hollinmanual://key")));
    EXPECT_EQ (pieces[4], (piece ("now", PieceFace::strong, HollinManualInk::ink, {}, {})));
    // Upper-casing can change the length of the text, as the expected "STRASSE" shows.
    EXPECT_EQ (pieces[6].text, "STRASSE") << "full Unicode upper-casing";

    // Without labels (titles): a label is only upper-cased, strong text only bold.
    const auto plain = HollinManualMarkup::lit ("{{hold}} **now**", {}, markupInk, false);
    ASSERT_EQ (plain.size(), 3u);
    EXPECT_EQ (plain[0], (piece ("HOLD")));
    EXPECT_EQ (plain[2], (piece ("now", PieceFace::strong, {}, {}, {})));
}

TEST (HollinManualMarkup, HighlightsEveryOccurrenceOfTheNeedleWithoutRegardToCase)
{
    const struct
    {
        const char* paragraph;
        const char* needle;
        const char* marked;
    } cases[] = {
        { "aaa", "aa", "[aa]a" },
        { "the tuner", "TUNER", "the [tuner]" },
        { "Tuner, tuner", "tUnEr", "[Tuner], [tuner]" },
        { "caf\xc3\xa9", "e", "caf\xc3\xa9" },                         // accents count
        { "cafe\xcc\x81 cafe", "caf\xc3\xa9", "[cafe\xcc\x81] cafe" }, // canonically equivalent spellings match
        { "{{hold}} it", "d i", "HOL[D i]t" },                         // across runs, in the visible text
        { "no match", "zz", "no match" },
        { "anything", "", "anything" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.paragraph);
        EXPECT_EQ (marked (HollinManualMarkup::lit (fromUtf8 (c.paragraph), fromUtf8 (c.needle), markupInk, true)), fromUtf8 (c.marked));
    }
}

TEST (HollinManualMarkup, AHighlightKeepsTheLinkAndTheFaceAndTakesTheHighlightColours)
{
    // "capo" is found in the link's shown text and in the label; the link target is not visible
    // text, so it is not searched.
    const auto pieces = HollinManualMarkup::lit ("see [[capo|the capo]] and {{capo}}", "capo", markupInk, true);
    std::vector<Piece> lit;

    for (const auto& p : pieces)
        if (p.background.has_value())
            lit.push_back (p);

    ASSERT_EQ (lit.size(), 2u);
    // The highlighted slice is split off the link's shown text but still carries the link's
    // address, and takes onAccent on accentSoft.
    EXPECT_EQ (lit[0], (piece ("capo", PieceFace::plain, markupInk.onAccent, markupInk.accentSoft, "hollinmanual://capo"))) << "still a link";
    EXPECT_EQ (lit[1], (piece ("CAPO", PieceFace::label, markupInk.onAccent, markupInk.accentSoft, {})));
}

TEST (HollinManualMarkup, VisibleTextLeavesTargetsAndDelimitersOut)
{
    // Targets, bars, braces and asterisks are dropped, leaving only what a reader sees.
    EXPECT_EQ (HollinManualMarkup::visibleText (HollinManualMarkup::runs ("Tap [[tuner|the tuner]] or {{detect}}.")), "Tap the tuner or detect.");
    EXPECT_EQ (HollinManualMarkup::visibleText (HollinManualMarkup::runs ("**Hold** it.")), "Hold it.");
}

} // namespace n5
