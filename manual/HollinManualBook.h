#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>
#include <vector>

namespace n5
{

/** The field manual's book: an opening statement (the thesis), chapters (groups) of entries and
    an optional closing text (the colophon). Paragraphs are written in HollinManualMarkup.

    It is read from JSON, strictly: a required key that is missing or null, or any value of the
    wrong JSON type, fails the whole book; optional keys may be null or absent; other keys (an
    entry's "n" among them) are ignored. A book that cannot be read gives the fallback book.
*/
struct HollinManualBook
{
    struct Thesis
    {
        juce::String heading;
        std::vector<juce::String> body;
        std::optional<juce::String> line;
    };

    struct Entry
    {
        juce::String id;    ///< the target of in-book links and the key of its figure
        juce::String title; ///< as written, markup included
        std::vector<juce::String> body;
        std::optional<juce::String> where; ///< a short location tag
        juce::String n;                    ///< the number shown ("2.3"); set by numbered(), never read

        /** The body without markup: each paragraph's visible text (labels as written, links'
            shown text, strong text), the paragraphs joined by one blank. */
        juce::String plain() const;
    };

    struct Group
    {
        juce::String numeral; ///< the chapter's own label, its identity
        juce::String title;
        std::vector<Entry> entries;
    };

    Thesis thesis;
    std::vector<Group> groups;
    std::optional<juce::String> colophon;

    /** A copy with every entry numbered group.entry, both counted from 1 in book order. */
    HollinManualBook numbered() const;

    /** A copy without the entries for the phone face (a `where` that begins with "phone" in any
        case) and without the groups left empty. */
    HollinManualBook onThisFace() const;

    /** The book in UTF-8 JSON, or none when it breaks any rule of the format. */
    static std::optional<HollinManualBook> decode (const void* data, std::size_t size);

    /** "The book is missing": what the manual shows when it has no book. */
    static HollinManualBook fallback();

    /** Gives a book's bytes, or none when it has none (missing or unreadable). */
    using Source = std::function<std::optional<juce::MemoryBlock>()>;

    /** The first source whose bytes decode, numbered and then filtered for this face; the
        fallback book when none does. Failures are passed over silently. */
    static HollinManualBook load (const std::vector<Source>& sources);

    /** The book compiled into this deliverable. */
    static Source bundled();

    /** The deliverable's book, loaded once per process on first use. [any thread] */
    static const HollinManualBook& shelf();
};

} // namespace n5
