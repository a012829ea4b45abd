// Helpers for the manual's view tests: a small book, pages made of it, typing and link clicks.
#pragma once

#include "manual/HollinManualEntry.h"
#include "manual/HollinManualPages.h"
#include "tests/support/ComponentTesting.h"

#include <gtest/gtest.h>

namespace n5::manualtest
{

inline const HollinManualInk ink { juce::Colour (209, 164, 77), juce::Colour (209, 164, 77), juce::Colour (23, 24, 26) };

/** Three chapters, long enough to scroll in a short window, with links between entries. */
inline HollinManualBook smallBook()
{
    const std::string json = R"({
      "thesis": {"heading": "Start here", "body": ["The top tunes. See [[capo|the capo]].", "**Two** paragraphs."], "line": "Tune it"},
      "groups": [
        {"numeral": "I", "title": "Faceplate", "entries": [
          {"id": "layout", "title": "How it is laid out", "where": "Window", "body": ["Blocks, top to bottom. Filler text to make the card tall enough to need several lines when the column is narrow, and then some more."]},
          {"id": "signal", "title": "The lamps", "body": ["MIC glows green.", "Nothing here about needles."]}]},
        {"numeral": "II", "title": "Tuner", "entries": [
          {"id": "needle", "title": "The needle", "where": "", "body": ["Fifteen segments.", "Flat is left; see [[capo|the capo]] for the other thing.", "A third paragraph to take room."]},
          {"id": "detect", "title": "Detect", "body": ["Key and tempo. {{detect}} listens."]}]},
        {"numeral": "III", "title": "Map", "entries": [
          {"id": "key", "title": "Finding a key", "body": ["Pick a root."]},
          {"id": "capo", "title": "The capo", "where": "Neck", "body": ["Frets 1 to 9. Back to [[needle|the meter]] or [[nowhere|a missing entry]] or [[https://example.com|the web]]."]},
          {"id": "last", "title": "Last words", "body": ["The end of the book, so that the capo can come to the top.", "More.", "And more.", "Still more.", "Nearly done.", "Done."]}]}],
      "colophon": "Tune by ear."
    })";
    return HollinManualBook::decode (json.data(), json.size())->numbered().onThisFace();
}

/** Content for pages of a book; closes counts the close key and Escape. */
struct Host
{
    int closes = 0;
    int frontBuilds = 0;
    std::vector<juce::String> figuresAskedFor;
    HollinManualPages::Jump jump;

    HollinManualPages::Content content (HollinManualBook book = smallBook())
    {
        return { "N-5", ink, "NEEDLE, CAPO, DETECT, CHORDS", { "needle", "capo" }, [this] { ++closes; }, [this] (HollinManualPages::Jump j) {
                     ++frontBuilds;
                     jump = std::move (j);
                     return std::unique_ptr<juce::Component>(); }, [this] (const juce::String& id) -> std::unique_ptr<juce::Component> {
                     figuresAskedFor.push_back (id);
                     auto figure = std::make_unique<juce::Component> ("figure " + id);
                     figure->setSize (10, 30);
                     return figure; }, std::move (book), {}, false };
    }
};

/** Types text into the search field as key presses do. */
inline void type (HollinManualPages& pages, const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        pages.getSearchField().getEditor().keyPressed (juce::KeyPress ((int) c, {}, c));
    }

    testkit::deliverPendingMessages(); // the field tells of changes a moment later
}

/** Deletes what is typed, one backspace at a time. */
inline void eraseAll (HollinManualPages& pages)
{
    auto& editor = pages.getSearchField().getEditor();
    editor.moveCaretToEnd();

    while (editor.getText().isNotEmpty())
        editor.keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey));

    testkit::deliverPendingMessages();
}

/** The cards in the column, in order. */
inline std::vector<HollinManualEntry*> cards (HollinManualPages& pages)
{
    std::vector<HollinManualEntry*> result;

    for (auto* row : pages.getColumn().getRows())
        if (auto* card = dynamic_cast<HollinManualEntry*> (row))
            result.push_back (card);

    return result;
}

inline std::vector<juce::String> cardIds (HollinManualPages& pages)
{
    std::vector<juce::String> ids;

    for (auto* card : cards (pages))
        ids.push_back (card->getEntry().id);

    return ids;
}

/** The paragraph of a card that shows a link, and the middle of that link in it. */
inline std::pair<HollinManualProse*, juce::Point<float>> linkIn (HollinManualEntry& card, const juce::String& address)
{
    for (const auto& p : card.getParagraphs())
        for (const auto& f : p->getLayout().fragments)
            if (f.link == address)
                return { p.get(), f.box.getCentre() };

    return { nullptr, {} };
}

/** Clicks a link of a card as the mouse does, then lets the pages answer it. */
inline void clickLink (HollinManualEntry& card, const juce::String& address)
{
    const auto [paragraph, at] = linkIn (card, address);
    ASSERT_NE (paragraph, nullptr) << "no link to " << address;
    testkit::click (*paragraph, at);
    testkit::deliverPendingMessages();
}

/** The texts of the paragraphs in a row, in order. */
inline std::vector<juce::String> textsIn (juce::Component& row)
{
    std::vector<juce::String> texts;

    for (auto* child : row.getChildren())
        if (auto* prose = dynamic_cast<HollinManualProse*> (child))
            texts.push_back (prose->getText());

    return texts;
}

/** Waits for an animated scroll to end. */
inline bool scrollSettles (HollinManualPages& pages)
{
    return testkit::runMessagesUntil ([&] { return ! pages.getColumn().isScrolling(); }, std::chrono::seconds (10));
}

/** Where the column's top is now, and where a row sits in it. */
inline int top (HollinManualPages& pages) { return pages.getColumn().getViewPositionY(); }

inline int rowTop (HollinManualPages& pages, const juce::String& id)
{
    auto* row = pages.getColumn().findRow (id);
    return row != nullptr ? row->getY() : -1;
}

} // namespace n5::manualtest
