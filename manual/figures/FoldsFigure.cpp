/*
 * Draws three stacked panel header rows: the chords header open, the same header shut, and the
 * tuner header shut while it still shows a glowing note and its in-tune word. Each HeaderRow is a
 * value that measures itself and paints into a given rectangle, so FoldsFigure hands its array
 * straight to stackedHeight and paintStacked. Leading words are laid out from the left inset and
 * trailing words from the right inset. Whatever width remains stays open between the two groups.
 */
#include "design/Theme.h"
#include "manual/figures/Figures.h"

#include <array>
#include <vector>

namespace n5::figures
{

namespace
{

const juce::String openChevron = juce::String::fromUTF8 ("\u25BE");
const juce::String shutChevron = juce::String::fromUTF8 ("\u25B8");

/** A text of a header row, glowing or not. */
struct Word
{
    Line line;
    juce::Colour glow = juce::Colours::transparentBlack;
    float glowRadius = 0.0f;
};

/** A panel's header row: chevron and name at the leading edge, words at the trailing edge,
    outlined whole, no fill. As tall as its tallest text plus the insets. */
struct HeaderRow
{
    static constexpr float spacing = 6.0f, insetX = 9.0f, insetY = 6.0f, radius = 4.0f;
    static constexpr float minimumGap = 8.0f; // the flexible space never closes below this

    std::vector<Word> leading, trailing;
    juce::Colour outline;

    // The width is ignored because no word wraps: the height is the tallest word plus the top and
    // bottom insets, 12 points in all.
    float heightFor (float) const
    {
        auto tallest = 0.0f;

        for (const auto* words : { &leading, &trailing })
            for (const auto& word : *words)
                tallest = juce::jmax (tallest, word.line.size().height);

        return tallest + 2.0f * insetY;
    }

    float naturalWidth() const
    {
        // One spacing per word, plus minimumGap and both insets. With two leading words and one
        // trailing word, this gives 2 × 9 + 8 + 3 × 6 = 44 points before the word widths.
        auto width = 2.0f * insetX + minimumGap + spacing * (float) (leading.size() + trailing.size());

        for (const auto* words : { &leading, &trailing })
            for (const auto& word : *words)
                width += word.line.size().width;

        return width;
    }

    void paint (juce::Graphics& g, juce::Rectangle<float> area) const
    {
        const auto row = area.reduced (insetX, insetY);

        auto x = row.getX();
        for (const auto& word : leading)
        {
            paintWord (g, word, centredIn (row, x, word.line.size()));
            x += word.line.size().width + spacing;
        }

        x = row.getRight();
        // Walks the trailing words in reverse from the right edge, so the last word ends at the
        // inset and the words keep their order from left to right.
        for (auto word = trailing.rbegin(); word != trailing.rend(); ++word)
        {
            x -= word->line.size().width;
            paintWord (g, *word, centredIn (row, x, word->line.size()));
            x -= spacing;
        }

        // Drawn last, so it lies over the words and any glow.
        outlineWhole (g, area, radius, outline);
    }

    static void paintWord (juce::Graphics& g, const Word& word, juce::Rectangle<float> box)
    {
        word.line.paintGlowing (g, box, juce::Justification::centred, word.glow, word.glowRadius);
    }
};

Word word (const juce::String& text, const juce::Font& font, juce::Colour colour)
{
    // Only the line is given, so glow stays transparent and the radius stays 0, and paintGlowing
    // draws no glow.
    return { { text, font, colour } };
}

juce::Font chevronFont() { return Fonts::mono (8.0f, FontWeight::medium); }
juce::Font nameFont() { return Fonts::mono (9.0f, FontWeight::semibold, 2.0f); }

/** The chords panel's header, open or shut. */
HeaderRow foldRow (bool open)
{
    HeaderRow row;
    row.leading = { word (open ? openChevron : shutChevron, chevronFont(), Theme::inkFaint),
                    word ("CHORDS", nameFont(), Theme::inkDim) };
    row.trailing = { word (open ? "OPEN" : "SHUT", Fonts::mono (8.0f, FontWeight::medium, 1.0f), Theme::inkFaint) };
    row.outline = Theme::hairline;
    return row;
}

/** The tuner's header folded shut, still reading the note and that it is in tune. */
HeaderRow tunerFoldRow()
{
    auto note = word ("A2", Fonts::mono (12.0f, FontWeight::bold), Theme::signal);
    note.glow = Theme::signal.withAlpha (0.6f);
    note.glowRadius = 4.0f;

    HeaderRow row;
    row.leading = { word (shutChevron, chevronFont(), Theme::inkFaint), word ("TUNER", nameFont(), Theme::inkDim) };
    row.trailing = { note, word ("IN TUNE", Fonts::mono (9.0f, FontWeight::medium, 1.0f), Theme::signal) };
    // The only one of the three rows whose outline is not the hairline colour.
    row.outline = Theme::brass.withAlpha (0.4f);
    return row;
}

//==============================================================================
class FoldsFigure final : public Figure
{
    static constexpr float spacing = 4.0f;

    const std::array<HeaderRow, 3> rows { { foldRow (true), foldRow (false), tunerFoldRow() } };

    float heightFor (float width) const override { return stackedHeight (rows, width, spacing); }

    float naturalWidth() const override
    {
        // The widest row, because all three are stacked at one width.
        return juce::jmax (rows[0].naturalWidth(), rows[1].naturalWidth(), rows[2].naturalWidth());
    }

    bool stretches() const override { return true; }

    void draw (juce::Graphics& g, float width) const override { paintStacked (g, rows, width, spacing); }
};

} // namespace

std::unique_ptr<Figure> foldsFigure()
{
    return std::make_unique<FoldsFigure>();
}

} // namespace n5::figures
