/*
 * Reads the field manual from JSON with nlohmann::json, strictly. text, optionalText and
 * paragraphs each read one field, entryFrom and groupFrom build entries and chapters, and bookFrom
 * assembles the whole book, so a failure at any level gives none for the book. load tries each
 * Source in order, and the first that yields bytes that decode is numbered and then stripped of
 * phone-only entries. If none decodes, it gives the fallback book. shelf keeps the bundled book in
 * a function-local static, so decoding happens once.
 */
#include "manual/HollinManualBook.h"

#include "manual/HollinManualMarkup.h"
#include "manual/HollinManualUnicode.h"

#include <N5Resources.h>

#include <nlohmann/json.hpp>

namespace n5
{

namespace
{

using Json = nlohmann::json;

// Strict readers: each gives none for a value that is missing, null or of another type.
std::optional<juce::String> text (const Json& object, const char* key)
{
    const auto found = object.find (key);

    if (found == object.end() || ! found->is_string())
        return std::nullopt;

    return juce::String::fromUTF8 (found->get_ref<const std::string&>().c_str());
}

// An optional text: absent or null gives an empty optional; another type fails (false).
bool optionalText (const Json& object, const char* key, std::optional<juce::String>& into)
{
    const auto found = object.find (key);

    // Null is treated like an absent key, and into is left as it was.
    if (found == object.end() || found->is_null())
        return true;

    if (! found->is_string())
        return false;

    into = juce::String::fromUTF8 (found->get_ref<const std::string&>().c_str());
    return true;
}

std::optional<std::vector<juce::String>> paragraphs (const Json& object, const char* key)
{
    const auto found = object.find (key);

    if (found == object.end() || ! found->is_array())
        return std::nullopt;

    std::vector<juce::String> result;

    for (const auto& p : *found)
    {
        // A single non-string paragraph fails the whole list, and with it the entry or thesis.
        if (! p.is_string())
            return std::nullopt;

        result.push_back (juce::String::fromUTF8 (p.get_ref<const std::string&>().c_str()));
    }

    return result;
}

std::optional<HollinManualBook::Entry> entryFrom (const Json& json)
{
    if (! json.is_object())
        return std::nullopt;

    HollinManualBook::Entry entry;
    const auto id = text (json, "id");
    const auto title = text (json, "title");
    auto body = paragraphs (json, "body");

    // where is read straight into the entry. Any missing required field discards the entry, and
    // the group and book along with it.
    if (! id || ! title || ! body || ! optionalText (json, "where", entry.where))
        return std::nullopt;

    entry.id = *id;
    entry.title = *title;
    entry.body = std::move (*body);
    return entry;
}

std::optional<HollinManualBook::Group> groupFrom (const Json& json)
{
    if (! json.is_object())
        return std::nullopt;

    const auto numeral = text (json, "numeral");
    const auto title = text (json, "title");
    const auto entries = json.find ("entries");

    if (! numeral || ! title || entries == json.end() || ! entries->is_array())
        return std::nullopt;

    HollinManualBook::Group group { *numeral, *title, {} };

    for (const auto& e : *entries)
    {
        auto entry = entryFrom (e);

        // One bad entry rejects its whole group, and bookFrom then rejects the book.
        if (! entry)
            return std::nullopt;

        group.entries.push_back (std::move (*entry));
    }

    return group;
}

std::optional<HollinManualBook> bookFrom (const Json& json)
{
    if (! json.is_object())
        return std::nullopt;

    const auto thesis = json.find ("thesis");
    const auto groups = json.find ("groups");

    if (thesis == json.end() || ! thesis->is_object() || groups == json.end() || ! groups->is_array())
        return std::nullopt;

    HollinManualBook book;
    const auto heading = text (*thesis, "heading");
    auto body = paragraphs (*thesis, "body");

    // line belongs to the thesis object, but colophon is read from the top level of the book.
    if (! heading || ! body || ! optionalText (*thesis, "line", book.thesis.line) || ! optionalText (json, "colophon", book.colophon))
        return std::nullopt;

    book.thesis.heading = *heading;
    book.thesis.body = std::move (*body);

    for (const auto& g : *groups)
    {
        auto group = groupFrom (g);

        if (! group)
            return std::nullopt;

        book.groups.push_back (std::move (*group));
    }

    return book;
}

bool forThePhone (const HollinManualBook::Entry& entry)
{
    // "Phone", "phone face" and "PHONE" all match. A missing where reads as empty and never
    // matches.
    return lowerCased (entry.where.value_or (juce::String())).startsWith ("phone");
}

} // namespace

//==============================================================================
juce::String HollinManualBook::Entry::plain() const
{
    juce::StringArray texts;

    for (const auto& paragraph : body)
        texts.add (HollinManualMarkup::visibleText (HollinManualMarkup::runs (paragraph)));

    return texts.joinIntoString (" ");
}

HollinManualBook HollinManualBook::numbered() const
{
    auto copy = *this;

    // Numbers are given before onThisFace filters in load, so they reflect the full book. If 2.2
    // is phone-only, this face shows 2.1 and then 2.3.
    for (std::size_t g = 0; g < copy.groups.size(); ++g)
        for (std::size_t e = 0; e < copy.groups[g].entries.size(); ++e)
            copy.groups[g].entries[e].n = juce::String (g + 1) + "." + juce::String (e + 1);

    return copy;
}

HollinManualBook HollinManualBook::onThisFace() const
{
    HollinManualBook copy { thesis, {}, colophon };

    for (const auto& group : groups)
    {
        Group kept { group.numeral, group.title, {} };

        for (const auto& entry : group.entries)
            if (! forThePhone (entry))
                kept.entries.push_back (entry);

        // A group whose entries were all for the phone is dropped entirely.
        if (! kept.entries.empty())
            copy.groups.push_back (std::move (kept));
    }

    return copy;
}

std::optional<HollinManualBook> HollinManualBook::decode (const void* data, std::size_t size)
{
    // Null data is refused only when a nonzero size is claimed.
    if (data == nullptr && size > 0)
        return std::nullopt;

    const auto* begin = static_cast<const char*> (data);
    // With no callback and exceptions off, malformed input yields a discarded value instead of
    // throwing.
    const auto json = Json::parse (begin, begin + size, nullptr, false);

    if (json.is_discarded())
        return std::nullopt;

    return bookFrom (json);
}

HollinManualBook HollinManualBook::fallback()
{
    return { { "The book is missing", { "This build was made without its field manual." }, std::nullopt }, {}, std::nullopt };
}

HollinManualBook HollinManualBook::load (const std::vector<Source>& sources)
{
    for (const auto& source : sources)
    {
        if (! source)
            continue;

        const auto bytes = source();

        if (! bytes)
            continue;

        if (auto book = decode (bytes->getData(), bytes->getSize()))
            return book->numbered().onThisFace();
    }

    return fallback();
}

HollinManualBook::Source HollinManualBook::bundled()
{
    // The MemoryBlock is built from the compiled resource's pointer and size, copying the bytes.
    return [] { return std::optional<juce::MemoryBlock> (std::in_place, N5Resources::FieldManual_json, (std::size_t) N5Resources::FieldManual_jsonSize); };
}

const HollinManualBook& HollinManualBook::shelf()
{
    // Function-local static initialisation runs once even when threads race on the first call.
    static const HollinManualBook book = load ({ bundled() });
    return book;
}

} // namespace n5
