// The rules the book FieldManual.json must keep, checked on the book compiled in.
#include "design/Typography.h"
#include "manual/FieldManualView.h"
#include "manual/HollinManualMarkup.h"
#include "services/Text.h"

#include <N5Resources.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <map>

namespace n5
{

namespace
{

using Kind = HollinManualMarkup::Run::Kind;

// The book is decoded once into a static. The expectation runs on every call, so a book that fails
// to decode fails each test that reads it, while the fallback keeps those tests running.
const HollinManualBook& book()
{
    static const auto decoded = HollinManualBook::decode (N5Resources::FieldManual_json, (std::size_t) N5Resources::FieldManual_jsonSize);
    EXPECT_TRUE (decoded.has_value()) << "the book does not decode";
    static const auto b = decoded.value_or (HollinManualBook::fallback());
    return b;
}

// Flattens the groups in order. The pointers point into the static book, so they stay valid for
// the whole run.
std::vector<const HollinManualBook::Entry*> entries()
{
    std::vector<const HollinManualBook::Entry*> all;

    for (const auto& g : book().groups)
        for (const auto& e : g.entries)
            all.push_back (&e);

    return all;
}

// A set, so duplicate ids collapse into one; IdsAreUniqueAndCanStandInALink relies on that.
std::set<juce::String> ids()
{
    std::set<juce::String> result;

    for (const auto* e : entries())
        result.insert (e->id);

    return result;
}

/** Every paragraph of the book with where it is. */
std::vector<std::pair<juce::String, juce::String>> paragraphs()
{
    // Each paragraph is tagged "thesis" or with its entry's id, for failure messages.
    std::vector<std::pair<juce::String, juce::String>> all;

    for (const auto& p : book().thesis.body)
        all.emplace_back ("thesis", p);

    for (const auto* e : entries())
        for (const auto& p : e->body)
            all.emplace_back (e->id, p);

    return all;
}

/** A face compiled into the binary, asked through FreeType which characters it has. */
class Face
{
public:
    // Each Face owns its own FreeType library and face. FreeType reads the font from the buffer in
    // place, so the buffer must outlive the face, as the compiled-in resources do.
    Face (const void* data, std::size_t size, const char* faceName) : name (faceName)
    {
        FT_Init_FreeType (&library);
        FT_New_Memory_Face (library, static_cast<const FT_Byte*> (data), (FT_Long) size, 0, &face);
    }

    ~Face()
    {
        // The face is released before the library that made it.
        FT_Done_Face (face);
        FT_Done_FreeType (library);
    }

    /** The characters of text this face has no glyph for ("" when it has them all). */
    juce::String missing (const juce::String& text) const
    {
        juce::String result;

        for (auto p = text.getCharPointer(); ! p.isEmpty();)
        {
            // getAndAdvance decodes a whole code point, so a multi-byte character such as ♯ is
            // checked as one.
            const auto c = p.getAndAdvance();

            // Whitespace is skipped, a glyph index of 0 means the face lacks the character, and
            // each missing character is listed once.
            if (! juce::CharacterFunctions::isWhitespace (c) && FT_Get_Char_Index (face, (FT_ULong) c) == 0 && ! result.containsChar (c))
                result << juce::String::charToString (c);
        }

        return result;
    }

    // Names the face in failure messages.
    const char* const name;

private:
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

} // namespace

TEST (FieldManualBook, HasFourOrFiveChaptersOfAboutTwentyEntries)
{
    EXPECT_GE (book().groups.size(), 4u);
    EXPECT_LE (book().groups.size(), 5u);
    EXPECT_GE (entries().size(), 18u);
    EXPECT_LE (entries().size(), 22u);

    for (const auto& g : book().groups)
        EXPECT_FALSE (g.entries.empty()) << g.title;

    // The shelf must show as many groups as the book holds.
    EXPECT_EQ (HollinManualBook::shelf().groups.size(), book().groups.size()) << "nothing is hidden as the phone's";
}

TEST (FieldManualBook, IdsAreUniqueAndCanStandInALink)
{
    // A repeated id shrinks the set below the entry count.
    EXPECT_EQ (ids().size(), entries().size()) << "an id is used twice";

    // Ids must be usable as link targets and already in lower case.
    for (const auto* e : entries())
        EXPECT_TRUE (HollinManualMarkup::isLinkable (e->id) && e->id == e->id.toLowerCase()) << e->id;
}

TEST (FieldManualBook, EveryFiguredIdHasItsEntry)
{
    // The figured ids must match this exact set, and each must name exactly one entry.
    EXPECT_EQ (FieldManualView::figured(), (std::set<juce::String> { "layout", "signal", "needle", "lcd", "strings", "rack", "idea", "key", "chords", "map", "practice", "folds" }));

    for (const auto& id : FieldManualView::figured())
        EXPECT_EQ (ids().count (id), 1u) << id;
}

TEST (FieldManualBook, EveryLinkLeadsToAnEntry)
{
    auto links = 0;

    // Looks for links in every paragraph, the thesis included.
    for (const auto& [where, p] : paragraphs())
    {
        for (const auto& run : HollinManualMarkup::runs (p))
        {
            if (run.kind != Kind::link)
                continue;

            ++links;
            EXPECT_TRUE (HollinManualMarkup::isLinkable (run.target)) << where << ": " << run.target;
            EXPECT_EQ (ids().count (run.target), 1u) << where << ": a link to " << run.target;
        }
    }

    // More than 3 links in total.
    EXPECT_GT (links, 3) << "the book links its entries together";
}

TEST (FieldManualBook, TitlesHoldNoMarkupAndParagraphsNoBrokenMarkup)
{
    // The delimiters of links, labels and strong text.
    const auto hasMarkupCharacters = [] (const juce::String& s) {
        return s.contains ("{{") || s.contains ("}}") || s.contains ("[[") || s.contains ("]]") || s.contains ("**");
    };

    for (const auto* e : entries())
    {
        EXPECT_FALSE (hasMarkupCharacters (e->title)) << e->id;
        EXPECT_FALSE (e->title.isEmpty()) << e->id;
    }

    for (const auto& g : book().groups)
        EXPECT_FALSE (hasMarkupCharacters (g.title)) << g.title;

    // Markup that did not match stays in the text as written: a typo would show.
    for (const auto& [where, p] : paragraphs())
        EXPECT_FALSE (hasMarkupCharacters (HollinManualMarkup::visibleText (HollinManualMarkup::runs (p)))) << where << ": " << p;
}

TEST (FieldManualBook, TheSearchHintsWordsEachFindEntries)
{
    // English is the locale passed to the search.
    const icu::Locale english ("en");

    // The hint is split on commas, and each trimmed word must be found in at least one entry.
    for (const auto& word : juce::StringArray::fromTokens (FieldManualView::hint, ",", ""))
    {
        auto found = 0;

        for (const auto* e : entries())
            found += HollinManualPages::says (*e, word.trim(), english) ? 1 : 0;

        EXPECT_GT (found, 0) << word;
    }
}

TEST (FieldManualBook, TheProseAgreesWithTheFigures)
{
    // What the drawn figures show, said again in their entries' words.
    const std::map<juce::String, std::vector<const char*>> facts {
        { "layout", { "tuner stays pinned", "find a key", "chords in" } },
        { "signal", { "{{mic}}", "green", "{{in}} stays dark" } },
        { "needle", { "red segment left of centre means flat: tighten", "sharp: loosen", "three middle segments turn green" } },
        { "lcd", { "A2", "{{110.8 hz · +12 cents}}", "bring it down", "{{♯}} mark when you are sharp" } },
        { "strings", { "{{d3 a2 e2}}", "{{e4 b3 g3}}", "standard tuning" } },
        { "rack", { "{{guitar · dadgad}}" } },
        { "idea", { "Full brass is the root", "Faint brass", "Green is the note you are playing" } },
        { "key", { "C major reads {{c d e f g a b}}" } },
        { "chords", { "roman numeral over its name" } },
        { "map", { "{{live}}", "It ships off: tap it and the map listens" } },
        { "practice", { "Tune up on the needle", "Pick a root and a scale", "play the lit notes and chase the green", "Tap each chord", "move the root" } },
        { "folds", { "fold", "in green when it is" } },
    };

    // Entries with no listed facts are skipped.
    for (const auto* e : entries())
    {
        const auto found = facts.find (e->id);

        if (found == facts.end())
            continue;

        // Body paragraphs are joined with spaces and matched ignoring case. The facts include
        // markup such as {{mic}}, so they are matched against the raw marked-up text, not the
        // visible text.
        const auto text = juce::StringArray (e->body.data(), (int) e->body.size()).joinIntoString (" ");

        for (const auto* fact : found->second)
            EXPECT_TRUE (text.containsIgnoreCase (juce::String::fromUTF8 (fact))) << e->id << " should say: " << fact;
    }
}

TEST (FieldManualBook, EveryCharacterHasAGlyphInTheFaceItIsSetIn)
{
    using namespace N5Resources;
    // Loads the face the app uses for a font design and weight.
    const auto fontFace = [] (FontDesign design, FontWeight weight, const char* name) {
        const auto d = Fonts::data (design, weight);
        return std::make_unique<Face> (d.data, d.size, name);
    };

    // The serif, bold, italic and heavy faces come straight from resources; the text and mono
    // faces come through Fonts.
    const auto serif = std::make_unique<Face> (P052Roman_otf, (std::size_t) P052Roman_otfSize, "serif");
    const auto serifBold = std::make_unique<Face> (P052Bold_otf, (std::size_t) P052Bold_otfSize, "serif bold");
    const auto serifItalic = std::make_unique<Face> (P052Italic_otf, (std::size_t) P052Italic_otfSize, "serif italic");
    const auto heavy = std::make_unique<Face> (InterExtraBold_otf, (std::size_t) InterExtraBold_otfSize, "heavy");
    const auto text = fontFace (FontDesign::system, FontWeight::regular, "text");
    const auto textBold = fontFace (FontDesign::system, FontWeight::bold, "text bold");
    const auto mono = fontFace (FontDesign::mono, FontWeight::semibold, "mono");

    // Expects nothing missing, and names the place and the face when something is.
    const auto check = [] (const Face& face, const juce::String& s, const juce::String& where) {
        EXPECT_EQ (face.missing (s), juce::String()) << where << " (" << face.name << "): " << s;
    };

    // A paragraph: labels in mono and upper case; strong text in the bold; the rest in the text face.
    const auto paragraph = [&] (const Face& plain, const Face& bold, const juce::String& p, const juce::String& where) {
        // Labels are checked in mono and upper-cased as they are drawn, strong runs in the bold
        // face, and everything else in the plain face.
        for (const auto& run : HollinManualMarkup::runs (p))
            check (run.kind == Kind::label ? mono.operator*() : run.kind == Kind::strong ? bold
                                                                                         : plain,
                   run.kind == Kind::label ? upperCased (run.text) : run.text, where);
    };

    const auto& t = book().thesis;
    // The thesis heading is checked in the heavy face, upper-cased.
    check (*heavy, upperCased (t.heading), "thesis heading");
    check (*mono, upperCased (t.line.value_or ("")), "thesis line");

    // The thesis body is set in serif, while entry bodies below use the text face.
    for (const auto& p : t.body)
        paragraph (*serif, *serifBold, p, "thesis");

    for (const auto& g : book().groups)
    {
        check (*serifItalic, g.numeral, "numeral");
        check (*heavy, upperCased (g.title), "chapter");

        for (const auto& e : g.entries)
        {
            // The entry title and its where line are checked together in mono, both upper-cased.
            check (*mono, upperCased (e.title) + upperCased (e.where.value_or ("")), e.id);

            for (const auto& p : e.body)
                paragraph (*text, *textBold, p, e.id);
        }
    }

    // The colophon is checked in serif italic, and an absent one checks nothing.
    check (*serifItalic, book().colophon.value_or (""), "colophon");
}

} // namespace n5
