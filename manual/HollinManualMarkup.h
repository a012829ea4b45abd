#pragma once

#include "manual/HollinManualInk.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace n5
{

/** The manual's paragraph markup: plain text with three inline forms that do not nest,
    {{label}}, [[target|shown text]] (an in-book link) and **strong text**. Malformed markup is
    no markup: it stays in the text as written. A label, a link's shown text and strong text
    never span a line break.
*/
struct HollinManualMarkup
{
    /** One run of a paragraph. */
    struct Run
    {
        enum class Kind
        {
            text,
            label,
            link,
            strong
        };

        Kind kind;
        juce::String text;   ///< what the run shows, as written (a label not yet upper-cased)
        juce::String target; ///< a link's target; empty for the others

        bool operator== (const Run&) const = default;
    };

    /** The paragraph's runs in text order: no runs for the empty paragraph, one text run for a
        paragraph without markup, no empty text run between forms that touch. */
    static std::vector<Run> runs (const juce::String& paragraph);

    /** A piece of rendered text with one look. */
    struct Piece
    {
        enum class Face
        {
            plain, ///< the text's own font
            label, ///< monospaced, semibold, 10.5 pt, tracking 0.7
            strong ///< the text's own font, bold
        };

        juce::String text;
        Face face = Face::plain;
        std::optional<juce::Colour> colour;     ///< none: the text's own colour (the tint for a link)
        std::optional<juce::Colour> background; ///< a search highlight
        juce::String link;                      ///< an in-book address, "hollinmanual://" and an entry id; empty for none

        bool isLink() const noexcept { return link.isNotEmpty(); }
        bool operator== (const Piece&) const = default;
    };

    /** The in-book scheme. */
    static constexpr const char* scheme = "hollinmanual";

    /** Whether a link target can be an in-book address: ASCII letters, digits and ". _ ~ -". */
    static bool isLinkable (const juce::String& target);

    /** A paragraph rendered: labels upper-cased (in the label face and ink when labels is true),
        links underlined and linked when their target is linkable (plain text otherwise), strong
        text bold (in ink when labels is true), and every occurrence of needle marked in
        onAccent on accentSoft, left to right and never overlapping, found without regard to case
        and under no locale, across runs. An empty needle marks nothing. */
    static std::vector<Piece> lit (const juce::String& paragraph, const juce::String& needle, const HollinManualInk& ink, bool labels);

    /** The visible text of the runs: labels as written, links' shown text, strong text. */
    static juce::String visibleText (const std::vector<Run>& runs);
};

} // namespace n5
