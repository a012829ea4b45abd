/*
 * Builds the manual view: a header row of wordmark, search field and close key above a column of
 * rows that is rebuilt from the book whenever the trimmed query changes. Typing, or setQuery, goes
 * through queryChanged, which rebuilds only when the needle differs from shownNeedle. Without a
 * search, rebuild lays out the thesis, the front view, every chapter with its cards, the colophon
 * and the version line; with a search, it lays out only the matching entries, under a no-match
 * block when there are none. Card links reach follow through callAsync, and follow clears the
 * search before scrolling, because the target entry may be filtered out. Escape and the close key
 * both end in content.close.
 */
#include "manual/HollinManualPages.h"

#include "chrome/HollinManualSheet.h"
#include "chrome/HollinVersionLine.h"
#include "manual/HollinManualEntry.h"
#include "manual/HollinManualType.h"
#include "manual/HollinManualUnicode.h"

#include <unicode/uchar.h>

namespace n5
{

namespace
{

// Header spacing above and below the control row, the gap on each side of the search field, and
// the close key's square size.
constexpr float barTop = 18.0f, barBottom = 10.0f;
constexpr float headerSpacing = 12.0f;
constexpr float closeKeySize = 40.0f;

// Shared by the static says, hits and rebuild, so all three filter entries the same way; an empty
// needle matches nothing.
bool says (const HollinManualBook::Entry& entry, HollinManualNeedle& needle)
{
    // The title first: the plain body is built only when the title does not match.
    return ! needle.isEmpty() && (needle.isIn (entry.title) || needle.isIn (entry.plain()));
}

} // namespace

//==============================================================================
HollinManualPages::Header::Header (const Content& content)
    : wordmark (content.plate, content.ink, content.narrow),
      search (content.ink),
      closeKey ("Close the manual", 10.0f, 2.0f, true)
{
    addAndMakeVisible (wordmark);
    addAndMakeVisible (search);
    addAndMakeVisible (closeKey);
}

float HollinManualPages::Header::rowHeight() const
{
    // The tallest of the three parts, so none is clipped; headerHeight builds on this value.
    return juce::jmax (wordmark.getIdealSize().height, HollinManualSearchField::height, closeKeySize);
}

void HollinManualPages::Header::resized()
{
    // On the column's band, so the wordmark and the close key line up with the cards.
    const auto band = HollinManualColumn::band (getWidth());
    auto row = juce::Rectangle<float> ((float) band.getStart(), barTop, (float) band.getLength(), rowHeight());

    const auto mark = wordmark.getIdealSize();
    // The wordmark takes its ideal width on the left and the close key a 40-unit square on the
    // right. The search field gets what is left, minus 12 on each side, centred at its fixed
    // height.
    wordmark.setBounds (row.removeFromLeft (mark.width).withSizeKeepingCentre (mark.width, mark.height).toNearestInt());
    closeKey.setBounds (row.removeFromRight (closeKeySize).withSizeKeepingCentre (closeKeySize, closeKeySize).toNearestInt());
    row.reduce (headerSpacing, 0.0f);
    search.setBounds (row.withSizeKeepingCentre (row.getWidth(), HollinManualSearchField::height).toNearestInt());
}

//==============================================================================
HollinManualPages::HollinManualPages (Content contentToShow)
    : content (std::move (contentToShow)),
      query (content.query),
      faces (HollinManualType::keep()),
      header (std::make_unique<Header> (content))
{
    setOpaque (true);
    setWantsKeyboardFocus (true);
    setTitle (content.plate + " field manual");

    auto& search = header->search;
    search.showQuery (query);
    search.onQueryChange = [this] (const juce::String& q) { queryChanged (q); };
    // The pages cannot take focus while hidden, so the editor gives its focus away instead.
    search.onSubmit = [this] {
        // Return ends the search's focus; the query and the filter stay.
        if (isShowing())
            grabKeyboardFocus();
        else
            header->search.getEditor().giveAwayKeyboardFocus();
    };
    header->closeKey.onClick = [this] { closeNow(); };

    addAndMakeVisible (*header);
    addAndMakeVisible (column);
    hollinManualSheet (*this);

    // Rows exist before the first scroll, so topId can be found.
    rebuild();
    column.scrollToRow (HollinManualColumn::topId, false);
}

HollinManualPages::~HollinManualPages() = default;

//==============================================================================
juce::String HollinManualPages::trimmed (const juce::String& query)
{
    // Blanks and tabs only: a line break is part of the needle.
    const auto isBlank = [] (juce::juce_wchar c) { return c == '\t' || (c != '\n' && c != '\r' && u_charType ((UChar32) c) == U_SPACE_SEPARATOR); };
    // Example: " \tfoo \n " trims to "foo \n". The last blank goes, then the newline stops the
    // walk. A no-break space counts as blank, since it is a space separator.
    auto start = query.getCharPointer();
    auto end = start.findTerminatingNull();

    while (start != end && isBlank (*start))
        ++start;

    // Steps back one character at a time, because the character pointer may be multi-byte.
    while (end != start)
    {
        auto last = end;
        --last;

        if (! isBlank (*last))
            break;

        end = last;
    }

    return juce::String (start, end);
}

bool HollinManualPages::says (const HollinManualBook::Entry& entry, const juce::String& needle, const icu::Locale& locale)
{
    HollinManualNeedle finder (needle, locale);
    return n5::says (entry, finder);
}

int HollinManualPages::hits() const
{
    // Uses the user's locale, as rebuild does, so the count agrees with the shown cards; an empty
    // needle counts 0.
    HollinManualNeedle finder (needle(), HollinManualNeedle::userLocale());
    auto count = 0;

    for (const auto& group : content.book.groups)
        for (const auto& entry : group.entries)
            if (n5::says (entry, finder))
                ++count;

    return count;
}

//==============================================================================
void HollinManualPages::setQuery (const juce::String& newQuery)
{
    header->search.showQuery (newQuery);
    queryChanged (newQuery);
}

void HollinManualPages::queryChanged (const juce::String& newQuery)
{
    // The raw query is stored even when the needle is unchanged, so getQuery keeps trailing
    // blanks; typing a trailing space neither rebuilds nor scrolls.
    query = newQuery;

    if (needle() == shownNeedle)
        return;

    rebuild();

    // Back to the top block when there is one: the thesis, or the note that nothing matched.
    column.scrollToRow (HollinManualColumn::topId, false);
}

void HollinManualPages::rebuild()
{
    // Recorded first, so queryChanged compares later needles against what these rows show.
    shownNeedle = needle();
    const auto searching = shownNeedle.isNotEmpty();
    HollinManualNeedle finder (shownNeedle, HollinManualNeedle::userLocale());
    std::vector<std::unique_ptr<juce::Component>> rows;

    // A click on a link replaces the paragraph it is in, so it is answered a moment later.
    const auto onLink = [safe = juce::Component::SafePointer<HollinManualPages> (this)] (const juce::String& address) {
        juce::MessageManager::callAsync ([safe, address] {
            if (safe != nullptr)
                safe->follow (address);
        });
    };

    if (! searching)
    {
        rows.push_back (HollinManualBlocks::thesis (content.book.thesis, content.ink, onLink));

        if (content.front)
            if (auto front = content.front ([this] (const juce::String& id) { jump (id); }))
                rows.push_back (std::move (front));
    }
    else if (hits() == 0)
    {
        rows.push_back (HollinManualBlocks::noMatch (shownNeedle, content.hint));
    }

    for (const auto& group : content.book.groups)
    {
        std::vector<const HollinManualBook::Entry*> shown;

        for (const auto& entry : group.entries)
            if (! searching || n5::says (entry, finder))
                shown.push_back (&entry);

        // Empty groups are dropped only while searching; without a search, a group with no entries
        // still gets its chapter heading.
        if (searching && shown.empty())
            continue;

        rows.push_back (HollinManualBlocks::chapter (group.numeral, group.title, content.ink));

        for (const auto* entry : shown)
        {
            const auto id = entry->id;
            // The figure is built through a callback that captures this and the id; an empty
            // figure builder yields nullptr.
            auto card = std::make_unique<HollinManualEntry> (*entry, content.ink, shownNeedle, content.figured.count (id) > 0,
                                                             [this, id]() -> std::unique_ptr<juce::Component> {
                                                                 return content.figure ? content.figure (id) : nullptr;
                                                             });
            card->onLink = onLink;
            rows.push_back (std::move (card));
        }
    }

    if (! searching)
    {
        if (content.book.colophon.has_value())
            rows.push_back (HollinManualBlocks::colophon (*content.book.colophon));

        rows.push_back (std::make_unique<HollinVersionLine> (content.plate));
    }

    column.setRows (std::move (rows));
    header->search.setNeedleShown (searching);
}

//==============================================================================
bool HollinManualPages::follow (const juce::String& address)
{
    const auto separator = address.indexOf ("://");

    if (separator <= 0 || address.substring (0, separator) != HollinManualMarkup::scheme)
        return false;

    const auto host = address.substring (separator + 3).initialSectionNotContaining ("/?#");

    if (host.isEmpty())
        return false;

    // The search ends first, so the whole book is back and the entry is in the column; then the
    // entry is brought to the top.
    setQuery ({});
    // Animated; an id with no row in the column moves nothing.
    column.scrollToRow (host, true);
    return true;
}

void HollinManualPages::jump (const juce::String& id)
{
    column.scrollToRow (id, true);
}

//==============================================================================
float HollinManualPages::headerHeight() const
{
    // Example: with a row of 40, the height is 18 + 40 + 10 + 1 = 69, and the last unit is the
    // hairline.
    return barTop + header->rowHeight() + barBottom + 1.0f;
}

bool HollinManualPages::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        closeNow();
        return true;
    }

    // Keys reach here only when the search field does not have them (it keeps its own arrows,
    // Home, End and Space).
    return column.scrollByKey (key);
}

void HollinManualPages::closeNow()
{
    // Nothing may touch members after this call.
    if (content.close)
        content.close(); // may delete this
}

void HollinManualPages::paint (juce::Graphics& g)
{
    g.fillAll (HollinManualInk::chassis);
    g.setColour (HollinManualInk::hairline);
    // The hairline sits in the header's last unit, so the header component, which is one unit
    // shorter, never covers it.
    g.fillRect (0.0f, headerHeight() - 1.0f, (float) getWidth(), 1.0f);
}

void HollinManualPages::resized()
{
    const auto top = headerHeight();
    header->setBounds (0, 0, getWidth(), (int) (top - 1.0f));
    // Clamped to zero when the view is shorter than the header.
    column.setBounds (0, (int) top, getWidth(), juce::jmax (0, getHeight() - (int) top));
}

} // namespace n5
