/*
 * Tests HollinManualBook's JSON decoding, its loader over an ordered list of Sources, numbering
 * and hiding of entries, Entry::plain, and the shelf. The helpers build Sources: bytes wraps a
 * JSON string and can count its reads, missing yields no data, and unreadable goes through the
 * real file API on a folder. decode returns an empty optional for any broken rule. load never
 * fails: it falls back to a book headed "The book is missing". numbers flattens a book's entry
 * numbers and ids into one string, so a whole numbering can be compared in a single check.
 */
#include "manual/HollinManualBook.h"

#include <gtest/gtest.h>

namespace n5
{

namespace
{

std::optional<HollinManualBook> decode (const std::string& json)
{
    // Passes the string's own size rather than relying on a terminator, so byte cases such as the
    // invalid "\xff" reach the decoder intact.
    return HollinManualBook::decode (json.data(), json.size());
}

HollinManualBook::Source bytes (const std::string& json, int* calls = nullptr)
{
    // json is captured by value, so the Source outlives its argument; calls is a raw pointer and
    // must outlive every call of the Source.
    return [json, calls] {
        if (calls != nullptr)
            ++*calls;
        // Each invocation copies the captured text into a fresh MemoryBlock and bumps the counter
        // first, so a test can prove a Source was never invoked.
        return std::optional<juce::MemoryBlock> (std::in_place, json.data(), json.size());
    };
}

// Behaves like an absent book file: the Source is callable but returns an empty optional.
const HollinManualBook::Source missing = [] { return std::optional<juce::MemoryBlock>(); };

/** A file that cannot be read as a book's bytes (a folder). */
HollinManualBook::Source unreadable()
{
    return [] {
        juce::MemoryBlock data;
        const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory);
        // A folder does not load as file data, so this yields nullopt through the real loading
        // path rather than a hand-made empty result.
        return folder.loadFileAsData (data) ? std::optional<juce::MemoryBlock> (data) : std::nullopt;
    };
}

// The smallest book decode accepts: a thesis with a heading and a one-paragraph body, and an empty
// groups array.
const std::string minimal = R"({"thesis": {"heading": "H", "body": ["p"]}, "groups": []})";

/** The numbers and ids of every entry, in order: "1.1 a, 2.1 c". */
std::string numbers (const HollinManualBook& book)
{
    std::string s;

    for (const auto& g : book.groups)
        for (const auto& e : g.entries)
            s += (s.empty() ? "" : ", ") + e.n.toStdString() + " " + e.id.toStdString();

    return s;
}

} // namespace

TEST (HollinManualBook, AnyBrokenRuleFailsTheWholeBook)
{
    const std::string good_entry = R"({"id": "a", "title": "A", "body": ["x"]})";
    // group puts its text inside the groups array of an otherwise valid book, and entry puts its
    // text inside one otherwise valid group, so each case below breaks exactly one value at the
    // level it names.
    const auto group = [] (const std::string& inner) { return R"({"thesis": {"heading": "H", "body": []}, "groups": [)" + inner + "]}"; };
    const auto entry = [&] (const std::string& e) { return group (R"({"numeral": "I", "title": "T", "entries": [)" + e + "]}"); };

    // The cases cover malformed or truncated JSON, the wrong top-level type, required keys that
    // are missing or null, wrong types for heading, body items, line, groups, colophon, numeral,
    // title, entries, id and where, a second group without a title, and a heading that is not
    // valid UTF-8.
    const std::string cases[] = {
        "",
        "not json",
        R"({"thesis": {"heading": "H", "body": []}, "groups": [)", // cut short
        "[]",
        "null",
        R"({"groups": []})",
        R"({"thesis": null, "groups": []})",
        R"({"thesis": "H", "groups": []})",
        R"({"thesis": {"body": []}, "groups": []})",
        R"({"thesis": {"heading": null, "body": []}, "groups": []})",
        R"({"thesis": {"heading": 1, "body": []}, "groups": []})",
        R"({"thesis": {"heading": "H"}, "groups": []})",
        R"({"thesis": {"heading": "H", "body": "p"}, "groups": []})",
        R"({"thesis": {"heading": "H", "body": ["p", 2]}, "groups": []})",
        R"({"thesis": {"heading": "H", "body": [null]}, "groups": []})",
        R"({"thesis": {"heading": "H", "body": [], "line": 3}, "groups": []})",
        R"({"thesis": {"heading": "H", "body": []}})",
        R"({"thesis": {"heading": "H", "body": []}, "groups": null})",
        R"({"thesis": {"heading": "H", "body": []}, "groups": {}})",
        R"({"thesis": {"heading": "H", "body": []}, "groups": [], "colophon": 7})",
        R"({"thesis": {"heading": "H", "body": []}, "groups": [], "colophon": ["c"]})",
        group ("3"),
        group (R"({"numeral": "I", "title": "T", "entries": []}, {"numeral": "II", "entries": []})"), // the second group lacks its title
        group (R"({"numeral": 1, "title": "T", "entries": []})"),
        group (R"({"numeral": "I", "title": "T"})"),
        group (R"({"numeral": "I", "title": "T", "entries": null})"),
        group (R"({"numeral": "I", "title": "T", "entries": "a"})"),
        entry ("null"),
        entry (good_entry + R"(, {"title": "B", "body": []})"),
        entry (R"({"id": null, "title": "A", "body": []})"),
        entry (R"({"id": 1, "title": "A", "body": []})"),
        entry (R"({"id": "a", "title": ["A"], "body": []})"),
        entry (R"({"id": "a", "title": "A"})"),
        entry (R"({"id": "a", "title": "A", "body": [true]})"),
        entry (R"({"id": "a", "title": "A", "body": [], "where": 5})"),
        entry (R"({"id": "a", "title": "A", "body": [], "where": {}})"),
        std::string (R"({"thesis": {"heading": "H)") + "\xff" + R"(", "body": []}, "groups": []})", // not UTF-8
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c);
        EXPECT_FALSE (decode (c).has_value());
        // A single bad source must not produce a partial book; load gives the fallback heading for
        // every case.
        EXPECT_EQ (HollinManualBook::load ({ bytes (c) }).thesis.heading, "The book is missing");
    }

    // Without this check, a good entry that failed to decode would make every case above pass for
    // the wrong reason.
    ASSERT_TRUE (decode (entry (good_entry)).has_value()) << "the cases above differ from a good book in one place each";
}

TEST (HollinManualBook, OptionalKeysMayBeNullOrAbsentAndUnknownKeysAreIgnored)
{
    // line, where and colophon may be null or absent; unknown keys such as extra, more and version
    // are skipped; entry a supplies its own "n", which must be ignored.
    const auto book = decode (R"({
        "thesis": {"heading": "H", "body": ["p1", "p2"], "line": null, "extra": 1},
        "groups": [{"numeral": "I", "title": "T", "more": [1, 2], "entries": [
            {"id": "a", "title": "A", "body": [], "where": null, "n": "9.9"},
            {"id": "b", "title": "B", "body": ["x"], "where": "Header"},
            {"id": "c", "title": "C", "body": []}]}],
        "colophon": null,
        "version": 3})");

    ASSERT_TRUE (book.has_value());
    EXPECT_EQ (book->thesis.body, (std::vector<juce::String> { "p1", "p2" }));
    EXPECT_FALSE (book->thesis.line.has_value());
    EXPECT_FALSE (book->colophon.has_value());
    ASSERT_EQ (book->groups.at (0).entries.size(), 3u);
    EXPECT_FALSE (book->groups[0].entries[0].where.has_value());
    EXPECT_EQ (book->groups[0].entries[1].where, juce::String ("Header"));
    EXPECT_FALSE (book->groups[0].entries[2].where.has_value());
    // decode leaves n empty even when the JSON has one; numbers are given by load from each
    // entry's position, as the next test shows.
    EXPECT_EQ (book->groups[0].entries[0].n, "") << "a stored \"n\" is never read";

    const auto withColophon = decode (R"({"thesis": {"heading": "H", "body": [], "line": "L"}, "groups": [], "colophon": "C"})");
    ASSERT_TRUE (withColophon.has_value());
    EXPECT_EQ (withColophon->thesis.line, juce::String ("L"));
    EXPECT_EQ (withColophon->colophon, juce::String ("C"));
}

TEST (HollinManualBook, NumbersComeFromThePositionsBeforeThePhoneEntriesAreHidden)
{
    const auto book = HollinManualBook::load ({ bytes (R"({"thesis": {"heading": "H", "body": []}, "groups": [
        {"numeral": "I", "title": "One", "entries": [
            {"id": "a", "title": "A", "body": []},
            {"id": "phone1", "title": "P", "body": [], "where": "Phone only"},
            {"id": "c", "title": "C", "body": [], "where": "iphone"},
            {"id": "d", "title": "D", "body": [], "where": " phone"},
            {"id": "e", "title": "E", "body": [], "where": ""},
            {"id": "phone2", "title": "P", "body": [], "where": "PHONE"},
            {"id": "f", "title": "F", "body": [], "where": "Header", "n": "7.7"}]},
        {"numeral": "II", "title": "Phone", "entries": [
            {"id": "phone3", "title": "P", "body": [], "where": "phone face"}]},
        {"numeral": "III", "title": "Empty", "entries": []},
        {"numeral": "IV", "title": "Four", "entries": [{"id": "g", "title": "G", "body": []}]}]})") });

    EXPECT_EQ (numbers (book), "1.1 a, 1.3 c, 1.4 d, 1.5 e, 1.7 f, 4.1 g");
    // Dropped groups are removed from the list, but the numbers above still count them: the second
    // surviving group is IV, and its entry is numbered 4.1.
    ASSERT_EQ (book.groups.size(), 2u) << "the all-phone group and the empty one are dropped";
    EXPECT_EQ (book.groups[1].numeral, "IV");
    EXPECT_EQ (book.groups[1].title, "Four");
}

TEST (HollinManualBook, PlainIsTheVisibleTextOfTheParagraphs)
{
    HollinManualBook::Entry entry;
    entry.body = { "Tap [[tuner|the tuner]] or {{detect}}.", "**Hold** it." };
    // plain keeps only visible text: a link shows its part after the bar, a label loses its
    // braces, a strong run loses its asterisks, and paragraphs are joined with one space.
    EXPECT_EQ (entry.plain(), "Tap the tuner or detect. Hold it.");

    entry.body = { "{{unclosed and [[no bar]]" };
    // Forms that do not close, or a link without a bar, stay literal in the output.
    EXPECT_EQ (entry.plain(), "{{unclosed and [[no bar]]");

    entry.body = {};
    EXPECT_EQ (entry.plain(), "");
}

TEST (HollinManualBook, TheLoaderTakesTheFirstSourceThatDecodes)
{
    auto laterCalls = 0;
    // Sources are tried in order: missing, unreadable, bytes that fail to decode, and an empty
    // Source ({}) are all passed over before the first minimal book wins.
    const auto book = HollinManualBook::load ({ missing, unreadable(), bytes ("{broken"), {}, bytes (minimal), bytes (minimal, &laterCalls) });
    EXPECT_EQ (book.thesis.heading, "H");
    // The counted copy comes after the winner, so a count of zero shows load stops at the first
    // book that decodes.
    EXPECT_EQ (laterCalls, 0) << "sources after the first good one are not read";
}

TEST (HollinManualBook, WithNoGoodSourceTheFallbackBookSaysTheBookIsMissing)
{
    // Four lists with no usable book: none at all, only missing, only unreadable, and JSON that is
    // not a book followed by missing.
    for (const auto& sources : { std::vector<HollinManualBook::Source> {}, { missing }, { unreadable() }, { bytes ("[]"), missing } })
    {
        const auto book = HollinManualBook::load (sources);
        EXPECT_EQ (book.thesis.heading, "The book is missing");
        EXPECT_EQ (book.thesis.body, (std::vector<juce::String> { "This build was made without its field manual." }));
        EXPECT_FALSE (book.thesis.line.has_value());
        EXPECT_TRUE (book.groups.empty());
        EXPECT_FALSE (book.colophon.has_value());
    }
}

TEST (HollinManualBook, TheShelfIsTheBundledBookLoadedOnce)
{
    const auto& shelf = HollinManualBook::shelf();
    // Equal addresses across two calls show shelf hands out one shared instance, not a fresh load
    // each time.
    EXPECT_EQ (&shelf, &HollinManualBook::shelf());
    EXPECT_NE (shelf.thesis.heading, "The book is missing") << "the book is compiled in";
    // Compares by numbering so the check holds whatever the bundled text says, as long as shelf
    // and a direct load of bundled agree.
    EXPECT_EQ (numbers (shelf), numbers (HollinManualBook::load ({ HollinManualBook::bundled() })));
}

} // namespace n5
