#pragma once

#include "manual/HollinManualBook.h"
#include "manual/HollinManualColumn.h"
#include "manual/HollinManualHeader.h"
#include "manual/HollinManualUnicode.h"

#include <unicode/locid.h>

#include <functional>
#include <memory>
#include <set>

namespace n5
{

/** The whole field manual as one view: a header bar (wordmark, search field, close key) over the
    scrolling reading column of the book. It knows nothing of its host beyond what the host
    hands in. Nothing is saved: the query and the focus live as long as the pages.

    Links are followed only inside the book: an address "hollinmanual://" + an entry id ends
    any search and scrolls to that entry; the pages open nothing else.
    [message thread]
*/
class HollinManualPages final : public juce::Component
{
public:
    /** Scrolls the column to an entry (0.25 s) and leaves the query alone. */
    using Jump = std::function<void (const juce::String& id)>;
    /** The view under the thesis; nullptr for none. */
    using FrontBuilder = std::function<std::unique_ptr<juce::Component> (Jump jump)>;
    /** An entry's figure; nullptr for none. */
    using FigureBuilder = std::function<std::unique_ptr<juce::Component> (const juce::String& id)>;

    struct Content
    {
        juce::String plate;             ///< "N-5": the wordmark and the version line
        HollinManualInk ink;            ///< the host's three colours
        juce::String hint;              ///< names off the faceplate, for a search without hits
        std::set<juce::String> figured; ///< ids of the entries that carry a figure
        std::function<void()> close;    ///< closes the manual
        FrontBuilder front;
        FigureBuilder figure;
        HollinManualBook book;
        juce::String query;  ///< the search field's text to start with
        bool narrow = false; ///< the smaller caption under the wordmark
    };

    explicit HollinManualPages (Content content);
    ~HollinManualPages() override;

    //==============================================================================
    /** The query without leading and trailing blanks and tabs (line breaks stay). */
    static juce::String trimmed (const juce::String& query);

    /** Whether an entry says the needle: its title as written, or else its plain body, holds it
        (case ignored, accents not, under the locale). Never for an empty needle. */
    static bool says (const HollinManualBook::Entry& entry, const juce::String& needle,
                      const icu::Locale& locale = HollinManualNeedle::userLocale());

    /** The search text now, trimmed; empty when no search is active. */
    juce::String needle() const { return trimmed (query); }

    /** How many entries of the book say the needle. */
    int hits() const;

    //==============================================================================
    const juce::String& getQuery() const noexcept { return query; }

    /** Changes the query as typing does: the field shows it and the column follows. */
    void setQuery (const juce::String& newQuery);

    /** Whether the search field has the keyboard focus. */
    bool isSearching() const { return header->search.isSearching(); }

    /** Answers a link: an in-book address clears the search and, once the whole book is back,
        brings the entry to the top (0.25 s, ease-in-out); an id that names no entry moves
        nothing. Anything else is refused and nothing is opened. True when handled. */
    bool follow (const juce::String& address);

    /** The jump handed to the front view: scrolls to the entry (0.25 s), the query untouched. */
    void jump (const juce::String& id);

    //==============================================================================
    HollinManualSearchField& getSearchField() noexcept { return header->search; }
    juce::Button& getCloseKey() noexcept { return header->closeKey; }
    HollinManualWordmark& getWordmark() noexcept { return header->wordmark; }
    HollinManualColumn& getColumn() noexcept { return column; }

    /** The header bar's height, hairline included. */
    float headerHeight() const;

    bool keyPressed (const juce::KeyPress& key) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    struct Header final : juce::Component
    {
        Header (const Content& content);
        float rowHeight() const;
        void resized() override;

        HollinManualWordmark wordmark;
        HollinManualSearchField search;
        HollinManualGlyphButton closeKey;
    };

    void queryChanged (const juce::String& newQuery);
    void rebuild();
    void closeNow();

    Content content;
    juce::String query, shownNeedle;
    std::shared_ptr<void> faces;
    std::unique_ptr<Header> header;
    HollinManualColumn column;

    JUCE_DECLARE_NON_COPYABLE (HollinManualPages)
};

} // namespace n5
