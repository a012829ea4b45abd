/*
 * Lays out a paragraph of styled pieces into wrapped lines and draws it as a component. Setter
 * joins the piece texts into one UTF-16 string, with each piece's start offset. It walks ICU
 * line-break opportunities to fill lines up to maxWidth, cutting a word that is too wide by
 * characters, then place trims trailing blanks, measures each line and emits positioned fragments
 * with font, colour, background and link. The component caches one layout for one width; paint,
 * link hit testing and sizeThatFits all read it. A link fires on mouse up only when the press and
 * the release land on the same link.
 */
#include "manual/HollinManualProse.h"

#include "design/Typography.h"
#include "manual/HollinManualUnicode.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>

#include <limits>

namespace n5
{

namespace
{

using Piece = HollinManualMarkup::Piece;

// Line terminators count as trailing blank space, on top of whatever u_isWhitespace accepts, so a
// hard break's own characters are trimmed from line ends.
bool breaksOrSpaces (UChar c)
{
    return u_isWhitespace (c) || c == 0x0a || c == 0x0b || c == 0x0c || c == 0x0d || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// A stretch of one piece, in UTF-16 code units of the whole paragraph.
struct Span
{
    // Half-open range [start, end) in whole; piece is an index into pieces.
    int32_t start, end;
    std::size_t piece;
};

class Setter
{
public:
    // starts ends with the total length, so piece i spans starts[i] to starts[i + 1]. Example:
    // "ab" and "cde" give {0, 2, 5}.
    Setter (const HollinManualProse::Pieces& p, const HollinManualProse::Style& s) : pieces (p), style (s)
    {
        for (const auto& piece : pieces)
        {
            starts.push_back (whole.length());
            whole.append (toIcu (piece.text));
        }

        starts.push_back (whole.length());
    }

    HollinManualProse::Layout layOut (float maxWidth)
    {
        // An empty paragraph gives an empty Layout, without running the break iterator.
        if (whole.isEmpty())
            return {};

        breakIntoLines (maxWidth);
        return place (maxWidth);
    }

private:
    const juce::Font& fontOf (std::size_t piece) const
    {
        switch (pieces[piece].face)
        {
            case Piece::Face::label:
                return label;
            case Piece::Face::strong:
                return style.bold;
            case Piece::Face::plain:
                break;
        }

        return style.font;
    }

    // Clips a range to each piece; empty pieces give nothing. Example: with starts {0, 2, 5},
    // spans (1, 4) gives {1, 2, 0} and {2, 4, 1}.
    std::vector<Span> spans (int32_t start, int32_t end) const
    {
        std::vector<Span> result;

        for (std::size_t i = 0; i < pieces.size() && start < end; ++i)
        {
            const auto s = juce::jmax (start, starts[i]), e = juce::jmin (end, starts[i + 1]);

            if (s < e)
                result.push_back ({ s, e, i });
        }

        return result;
    }

    float width (const Span& span) const
    {
        // Measured per piece in that piece's own font, so a range's width is the sum of its spans.
        return fontOf (span.piece).getStringWidthFloat (fromIcu (whole, span.start, span.end));
    }

    float width (int32_t start, int32_t end) const
    {
        auto w = 0.0f;

        for (const auto& span : spans (start, end))
            w += width (span);

        return w;
    }

    void append (int32_t start, int32_t end)
    {
        auto& line = lines.back();

        // A span that continues the previous one's piece at the same offset is merged into it,
        // keeping one fragment per piece per line.
        for (const auto& span : spans (start, end))
        {
            // A piece goes on as one stretch while it stays on the line.
            if (! line.empty() && line.back().piece == span.piece && line.back().end == span.start)
                line.back().end = span.end;
            else
                line.push_back (span);
        }
    }

    void newLine()
    {
        lines.emplace_back();
        x = 0.0f;
    }

    // Each segment is a word plus what follows it. The width is measured without trailing blanks,
    // so a word fits if its text fits, and the blanks are added afterwards and trimmed in place.
    // If no break iterator can be made, the whole text goes on one line.
    void breakIntoLines (float maxWidth)
    {
        auto status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> breaks (icu::BreakIterator::createLineInstance (icu::Locale::getRoot(), status));
        lines.assign (1, {});
        x = 0.0f;

        if (U_FAILURE (status) || breaks == nullptr)
        {
            append (0, whole.length());
            return;
        }

        breaks->setText (whole);
        auto start = breaks->first();

        for (auto end = breaks->next(); end != icu::BreakIterator::DONE; start = end, end = breaks->next())
        {
            const auto rule = breaks->getRuleStatus();
            // A hard break, such as after a line feed, starts a new line once the segment is
            // placed.
            const auto hard = rule >= UBRK_LINE_HARD && rule < UBRK_LINE_HARD_LIMIT;
            auto content = end;

            while (content > start && breaksOrSpaces (whole.charAt (content - 1)))
                --content;

            const auto contentWidth = width (start, content);

            // Only a non-empty line is closed, so a word never leaves an empty line before it.
            // Example: with maxWidth 100, x 70 and a word of 40, the total of 110 starts a new
            // line, and x becomes 40.
            if (! lines.back().empty() && x + contentWidth > maxWidth)
                newLine();

            if (contentWidth > maxWidth)
            {
                breakWord (start, content, maxWidth);
            }
            else
            {
                append (start, content);
                x += contentWidth;
            }

            // Trailing blanks go on the line even past maxWidth; place strips them, and x carries
            // their width into the next fit test.
            append (content, end);
            x += width (content, end);

            if (hard)
                newLine();
        }
    }

    // A word wider than the line: as many characters on each line as fit, at least one.
    void breakWord (int32_t start, int32_t end, float maxWidth)
    {
        // Advances by whole code points, so a surrogate pair is never split, and at least one code
        // point goes on each line even when it alone is too wide.
        auto from = start;

        while (from < end)
        {
            auto to = from + U16_LENGTH (whole.char32At (from));

            while (to < end)
            {
                const auto next = to + U16_LENGTH (whole.char32At (to));

                if (width (from, next) > maxWidth)
                    break;

                to = next;
            }

            append (from, to);
            // Set, not added: the caller left the line empty before this call, and every later
            // chunk starts a fresh line. The next segment continues after the last chunk.
            x = width (from, to);
            from = to;

            if (from < end)
                newLine();
        }
    }

    HollinManualProse::Layout place (float maxWidth)
    {
        HollinManualProse::Layout layout;
        layout.lines = (int) lines.size();

        struct Placed
        {
            std::vector<Span> spans;
            float width;
        };
        std::vector<Placed> placed;

        for (auto& line : lines)
        {
            // Blanks and line breaks at the end of a line take no room and show nothing.
            while (! line.empty())
            {
                auto& last = line.back();

                // A span left empty by trimming is popped, and the span before it is checked in
                // turn.
                while (last.end > last.start && breaksOrSpaces (whole.charAt (last.end - 1)))
                    --last.end;

                if (last.end > last.start)
                    break;

                line.pop_back();
            }

            auto w = 0.0f;
            for (const auto& span : line)
                w += width (span);

            placed.push_back ({ line, w });
            layout.width = juce::jmax (layout.width, w);
        }

        // With unbounded width, as sizeThatFits asks without a width, centring uses the widest
        // line instead of maxWidth.
        const auto room = maxWidth < std::numeric_limits<float>::max() ? maxWidth : layout.width;
        auto top = 0.0f;

        for (std::size_t i = 0; i < placed.size(); ++i)
        {
            auto ascent = 0.0f, descent = 0.0f;

            for (const auto& span : placed[i].spans)
            {
                ascent = juce::jmax (ascent, fontOf (span.piece).getAscent());
                descent = juce::jmax (descent, fontOf (span.piece).getDescent());
            }

            // An empty line, such as between two hard breaks, still takes the plain font's height.
            if (placed[i].spans.empty())
            {
                ascent = style.font.getAscent();
                descent = style.font.getDescent();
            }

            const auto baseline = top + ascent;
            auto left = style.centred ? (room - placed[i].width) / 2.0f : 0.0f;

            if (i == 0)
                layout.firstBaseline = baseline;

            for (const auto& span : placed[i].spans)
            {
                const auto& piece = pieces[span.piece];
                const auto w = width (span);
                // The colour is the piece's own, else the tint for a link, else the style colour.
                // The box spans the line's top to ascent plus descent.
                layout.fragments.push_back ({ fromIcu (whole, span.start, span.end), fontOf (span.piece), piece.colour.value_or (piece.isLink() ? style.tint : style.colour), piece.background, piece.link, { left, top, w, ascent + descent }, baseline });
                left += w;
            }

            // No line spacing after the last line. Example: ascent 10, descent 3 and spacing 4
            // give baselines 10 and 27 and a height of 30.
            layout.height = top + ascent + descent;
            top = layout.height + style.lineSpacing;
        }

        return layout;
    }

    const HollinManualProse::Pieces& pieces;
    const HollinManualProse::Style& style;
    const juce::Font label = HollinManualProse::labelFont();
    icu::UnicodeString whole;
    std::vector<int32_t> starts;
    std::vector<std::vector<Span>> lines;
    float x = 0.0f;
};

constexpr float underlineGap = 1.5f;
constexpr float underlineThickness = 1.0f;

} // namespace

//==============================================================================
juce::Font HollinManualProse::labelFont()
{
    return Fonts::mono (10.5f, FontWeight::semibold, 0.7f);
}

HollinManualProse::Layout HollinManualProse::layOut (const Pieces& pieces, const Style& style, float maxWidth)
{
    return Setter (pieces, style).layOut (maxWidth);
}

HollinManualProse::HollinManualProse (Pieces piecesToShow, Style styleToUse)
    : pieces (std::move (piecesToShow)), style (std::move (styleToUse))
{
    setTitle (getText());
}

HollinManualProse::Pieces HollinManualProse::plain (const juce::String& text)
{
    return { Piece { text, Piece::Face::plain, {}, {}, {} } };
}

const HollinManualProse::Layout& HollinManualProse::layoutAt (float width) const
{
    // A single-entry cache keyed on the exact width; any other width lays out again and replaces
    // it.
    if (! cached.has_value() || cached->first != width)
        cached.emplace (width, layOut (pieces, style, width));

    return cached->second;
}

const HollinManualProse::Layout& HollinManualProse::getLayout() const
{
    return layoutAt ((float) getWidth());
}

juce::String HollinManualProse::linkAt (juce::Point<float> point) const
{
    for (const auto& f : getLayout().fragments)
        if (f.link.isNotEmpty() && f.box.contains (point))
            return f.link;

    return {};
}

juce::String HollinManualProse::getText() const
{
    juce::String text;

    for (const auto& p : pieces)
        text << p.text;

    return text;
}

Size HollinManualProse::sizeThatFits (std::optional<float> width) const
{
    // Without a width, the layout is unbounded and the widest line is reported; the cache holds
    // that layout until another width is asked for.
    const auto& layout = layoutAt (width.value_or (std::numeric_limits<float>::max()));
    return { width.value_or (layout.width), layout.height };
}

void HollinManualProse::paint (juce::Graphics& g)
{
    const auto& layout = getLayout();

    // Highlights are filled in a pass of their own, before any text, so a neighbouring box never
    // covers glyphs.
    for (const auto& f : layout.fragments)
    {
        if (f.background.has_value())
        {
            g.setColour (*f.background);
            g.fillRect (f.box);
        }
    }

    for (const auto& f : layout.fragments)
    {
        g.setColour (f.colour);
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (f.font, f.text, f.box.getX(), f.baseline);
        glyphs.draw (g);

        // The underline is drawn in the fragment's colour, 1.5 units below the baseline.
        if (f.link.isNotEmpty())
            g.fillRect (f.box.getX(), f.baseline + underlineGap, f.box.getWidth(), underlineThickness);
    }
}

void HollinManualProse::mouseMove (const juce::MouseEvent& e)
{
    setMouseCursor (linkAt (e.position).isNotEmpty() ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
}

void HollinManualProse::mouseDown (const juce::MouseEvent& e)
{
    pressedLink = linkAt (e.position);
}

void HollinManualProse::mouseUp (const juce::MouseEvent& e)
{
    // pressedLink is cleared on every release, whether or not a link fires.
    const auto link = std::exchange (pressedLink, {});

    if (link.isNotEmpty() && linkAt (e.position) == link && onLink)
        onLink (link); // last: the handler may replace this paragraph
}

std::unique_ptr<juce::AccessibilityHandler> HollinManualProse::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::staticText);
}

} // namespace n5
