/*
 * Splits a paragraph into text, label, link and strong runs with one compiled ICU regular
 * expression, then turns those runs into styled pieces and cuts them again wherever a search match
 * begins or ends. icuRuns is the shared scanner. runs converts its output back to JUCE strings,
 * while lit gives each run a face, colour and link and hands the drafts to highlighted.
 * highlighted joins the drafts into one UTF-16 string, finds the needle in it and splits and
 * colours pieces at the match edges. Drafts keep their text in UTF-16 until the end, so match
 * offsets line up with piece lengths.
 */
#include "manual/HollinManualMarkup.h"

#include "manual/HollinManualUnicode.h"

#include <unicode/regex.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>

namespace n5
{

namespace
{

// Label, link, strong: tried in this order at each position. "." stops at line breaks.
constexpr char16_t tokenPattern[] = uR"(\{\{(.+?)\}\}|\[\[([^|\]]+)\|(.+?)\]\]|\*\*(.+?)\*\*)";
// Pins the pattern's length in UTF-16 code units, terminator excluded, so an edit to the pattern
// text fails the build until this count is updated as well.
static_assert (std::size (tokenPattern) - 1 == 52);

const icu::RegexPattern& token()
{
    // A function-local static, so the pattern is compiled once, on first use, with initialisation
    // that is thread-safe under C++ rules.
    static const std::unique_ptr<icu::RegexPattern> compiled = [] {
        auto status = U_ZERO_ERROR;
        UParseError where {};
        std::unique_ptr<icu::RegexPattern> p (icu::RegexPattern::compile (icu::UnicodeString (tokenPattern), 0, where, status));

        if (U_FAILURE (status) || p == nullptr)
        {
            // The pattern is a constant: this is a programming error, never a reader's.
            std::fprintf (stderr, "HollinManualMarkup: the markup pattern does not compile (%s)\n", u_errorName (status));
            std::abort();
        }

        return p;
    }();

    return *compiled;
}

struct IcuRun
{
    HollinManualMarkup::Run::Kind kind;
    icu::UnicodeString text, target;
};

// Each match ends the text run before it. Group 1 gives a label, group 2 a link (target from group
// 2, shown text from group 3), and otherwise group 4 gives strong text. Example: "a **b** c" gives
// text "a ", strong "b", text " c". An empty paragraph gives no runs, but if the matcher cannot be
// made, the whole paragraph comes back as one text run.
std::vector<IcuRun> icuRuns (const icu::UnicodeString& paragraph)
{
    using Kind = HollinManualMarkup::Run::Kind;
    std::vector<IcuRun> result;
    auto status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher (token().matcher (paragraph, status));

    if (U_FAILURE (status) || matcher == nullptr)
        return { { Kind::text, paragraph, {} } };

    int32_t position = 0;

    // An ICU error in the middle of the scan also ends the loop; whatever follows the last match
    // then becomes trailing text.
    while (matcher->find (status) && U_SUCCESS (status))
    {
        const auto start = matcher->start (status);
        const auto end = matcher->end (status);

        if (start > position)
            result.push_back ({ Kind::text, substring (paragraph, position, start), {} });

        // A group that took no part in the match starts at -1, so the first group that did take
        // part picks the kind.
        if (matcher->start (1, status) >= 0)
            result.push_back ({ Kind::label, matcher->group (1, status), {} });
        else if (matcher->start (2, status) >= 0)
            result.push_back ({ Kind::link, matcher->group (3, status), matcher->group (2, status) });
        else
            result.push_back ({ Kind::strong, matcher->group (4, status), {} });

        position = end;
    }

    // No trailing run when the paragraph ends exactly on a form, so forms that touch leave no
    // empty text run between them.
    if (position < paragraph.length())
        result.push_back ({ Kind::text, substring (paragraph, position, paragraph.length()), {} });

    return result;
}

// A piece while it is built: its text in UTF-16, as the highlight search counts.
struct Draft
{
    icu::UnicodeString text;
    HollinManualMarkup::Piece piece;
};

// Takes the drafts by value and hands them back untouched when the needle is empty or nothing is
// found.
std::vector<Draft> highlighted (std::vector<Draft> drafts, const juce::String& needle, const HollinManualInk& ink)
{
    HollinManualNeedle finder (needle, icu::Locale::getRoot());

    if (finder.isEmpty())
        return drafts;

    icu::UnicodeString whole;
    for (const auto& d : drafts)
        whole.append (d.text);

    std::vector<HollinManualNeedle::Found> marks;

    // Resumes each search at the end of the last match, so marks never overlap; a missing or
    // zero-width result ends the scan, because it would not advance start.
    for (int32_t start = 0; start < whole.length();)
    {
        const auto found = finder.find (whole, start);

        if (! found.has_value() || found->end <= found->start)
            break;

        marks.push_back (*found);
        start = found->end;
    }

    if (marks.empty())
        return drafts;

    // Cut every piece where a mark begins or ends, then colour the pieces inside a mark.
    std::vector<Draft> result;
    // The running offset of the current draft within whole.
    int32_t offset = 0;

    for (auto& d : drafts)
    {
        const auto begin = offset, end = offset + d.text.length();
        offset = end;
        auto cut = begin;

        // Adds the text from cut up to `to` as a new draft with the original piece's look; marked
        // parts get onAccent on accentSoft. An empty range adds nothing.
        const auto emit = [&] (int32_t to, bool marked) {
            if (to <= cut)
                return;

            Draft part { substring (d.text, cut - begin, to - begin), d.piece };

            if (marked)
            {
                part.piece.colour = ink.onAccent;
                part.piece.background = ink.accentSoft;
            }

            result.push_back (std::move (part));
            cut = to;
        };

        for (const auto& m : marks)
        {
            // Example: drafts "ab" (0–2) and "cd" (2–4) with a mark at 1–3 give "a", a marked "b",
            // a marked "c" and then "d".
            if (m.end <= cut || m.start >= end)
                continue;

            emit (juce::jmax (cut, m.start), false);
            emit (juce::jmin (end, m.end), true);
        }

        emit (end, false);
    }

    return result;
}

} // namespace

std::vector<HollinManualMarkup::Run> HollinManualMarkup::runs (const juce::String& paragraph)
{
    std::vector<Run> result;

    for (const auto& r : icuRuns (toIcu (paragraph)))
        result.push_back ({ r.kind, fromIcu (r.text), fromIcu (r.target) });

    return result;
}

bool HollinManualMarkup::isLinkable (const juce::String& target)
{
    // An empty target is refused, and because ':' and '/' are not allowed, a target cannot carry
    // its own scheme or path.
    return target.isNotEmpty() && target.containsOnly ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._~-");
}

std::vector<HollinManualMarkup::Piece> HollinManualMarkup::lit (const juce::String& paragraph, const juce::String& needle,
                                                                const HollinManualInk& ink, bool labels)
{
    using Kind = Run::Kind;
    using Face = Piece::Face;
    std::vector<Draft> drafts;

    for (auto& r : icuRuns (toIcu (paragraph)))
    {
        Draft d { r.text, {} };

        switch (r.kind)
        {
            case Kind::text:
                break;

            case Kind::label:
                // Upper-cased whatever the value of labels, and before highlighting, so match
                // offsets count the shown text even where upper-casing changes the length.
                d.text.toUpper (icu::Locale::getRoot());

                if (labels)
                {
                    d.piece.face = Face::label;
                    d.piece.colour = HollinManualInk::ink;
                }
                break;

            case Kind::link:
                // Only in-book addresses: a target that could name anything else stays plain text.
                if (const auto target = fromIcu (r.target); isLinkable (target))
                    d.piece.link = juce::String (scheme) + "://" + target;
                break;

            case Kind::strong:
                d.piece.face = Face::strong;

                if (labels)
                    d.piece.colour = HollinManualInk::ink;
                break;
        }

        drafts.push_back (std::move (d));
    }

    std::vector<Piece> pieces;

    // Highlighting runs after styling, so one mark can cut across labels, links and strong text,
    // and each cut keeps the look of its piece.
    for (auto& d : highlighted (std::move (drafts), needle, ink))
    {
        d.piece.text = fromIcu (d.text);
        pieces.push_back (std::move (d.piece));
    }

    return pieces;
}

// Labels are joined as written here, unlike lit, which upper-cases them.
juce::String HollinManualMarkup::visibleText (const std::vector<Run>& runs)
{
    juce::String text;

    for (const auto& r : runs)
        text << r.text;

    return text;
}

} // namespace n5
