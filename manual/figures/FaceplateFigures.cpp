/*
 * Defines two faceplate figures. The first stacks four bars with a caption between the first,
 * pinned bar and the three below it. The second puts two mini buttons in a row, followed by a
 * column of coloured callouts. In both, heightFor and draw walk the same pieces in the same order,
 * so the measured height matches what is painted. The factory functions return each figure as a
 * plain Figure.
 */
#include "design/Theme.h"
#include "manual/figures/Figures.h"
#include "manual/figures/Pieces.h"

#include <array>

namespace n5::figures
{

namespace
{

class LayoutFigure final : public Figure
{
    static constexpr float spacing = 3.0f, captionInset = 2.0f;

    const std::array<StackRow, 4> bars { {
        { "NEEDLE", "PINNED", true },
        { "FIND A KEY", "WHAT YOU ARE IN", false },
        { "CHORDS", "WHAT FITS", false },
        { "THE MAP", juce::String::fromUTF8 ("NECK OR KEYS \u2014 YOUR INSTRUMENT"), false },
    } };

    // Two blanks either side of the dot: the caption is spaced, not trimmed.
    const Line caption { juce::String::fromUTF8 ("\u25B2 ALWAYS VISIBLE  \u00B7  \u25BC SCROLLS"),
                         Fonts::mono (7.0f, FontWeight::medium, 1.5f), Theme::inkFaint };

    // The caption's line height plus 2 above and below.
    float captionHeight() const { return caption.size().height + 2.0f * captionInset; }

    float heightFor (float width) const override
    {
        // The heights are listed in draw order (bar 0, the caption, then bars 1 to 3) so the total
        // matches what draw lays out.
        return stackHeight ({ bars[0].heightFor (width), captionHeight(), bars[1].heightFor (width),
                              bars[2].heightFor (width), bars[3].heightFor (width) },
                            spacing);
    }

    float naturalWidth() const override
    {
        // Natural width is the widest of the caption and every bar's ideal width.
        auto widest = caption.size().width;

        for (const auto& bar : bars)
            widest = juce::jmax (widest, bar.idealWidth());

        return widest;
    }

    bool stretches() const override { return true; }

    void draw (juce::Graphics& g, float width) const override
    {
        auto area = juce::Rectangle<float> (width, heightFor (width));

        // The caption sits between the pinned bar and the scrolling ones.
        for (std::size_t i = 0; i < bars.size(); ++i)
        {
            bars[i].paint (g, area.removeFromTop (bars[i].heightFor (width)));
            area.removeFromTop (spacing);

            // The caption follows only the first bar, then gets its own spacing before the next
            // bar.
            if (i == 0)
            {
                caption.paint (g, area.removeFromTop (captionHeight()), juce::Justification::centred);
                area.removeFromTop (spacing);
            }
        }
    }
};

//==============================================================================
class SignalFigure final : public Figure
{
    static constexpr float spacing = 14.0f, calloutSpacing = 4.0f;

    const std::array<MiniButton, 2> buttons { {
        { "IN", false, Theme::brass },
        { "MIC", true, Theme::signal },
    } };

    const std::array<CalloutLine, 3> callouts { {
        { Theme::signal, "GREEN = LISTENING. TAP TO MUTE." },
        { Theme::brass, juce::String::fromUTF8 ("BRASS = ON THE PLUG. THE LABEL NAMES THE PORT \u2014 USB, JACK, BT.") },
        { Theme::inkFaint, "DARK = NOTHING IN THE PORT." },
    } };

    float idealColumnWidth() const
    {
        auto widest = 0.0f;

        for (const auto& line : callouts)
            widest = juce::jmax (widest, line.idealWidth());

        return widest;
    }

    // Buttons and spacings first (the trailing space may shrink to nothing); the callouts take what is left.
    float columnWidth (float width) const
    {
        // The room is what the two buttons and three 14-point gaps leave. The column is no wider
        // than the widest callout and never below 1, even when the room is negative.
        const auto room = width - 2.0f * MiniButton::size.width - 3.0f * spacing;
        return juce::jmax (1.0f, juce::jmin (idealColumnWidth(), room));
    }

    // Each callout takes only its own ideal width, so short lines do not stretch to the column.
    float lineWidth (const CalloutLine& line, float column) const { return juce::jmin (line.idealWidth(), column); }

    float columnHeight (float column) const
    {
        std::vector<float> heights;

        for (const auto& line : callouts)
            heights.push_back (line.heightFor (lineWidth (line, column)));

        return stackHeight (heights, calloutSpacing);
    }

    float heightFor (float width) const override
    {
        // The row is as tall as the button or the callout column, whichever is taller.
        return juce::jmax (MiniButton::size.height, columnHeight (columnWidth (width)));
    }

    float naturalWidth() const override
    {
        return 2.0f * MiniButton::size.width + 3.0f * spacing + idealColumnWidth();
    }

    bool stretches() const override { return true; }

    void draw (juce::Graphics& g, float width) const override
    {
        const auto row = juce::Rectangle<float> (width, heightFor (width));
        auto x = 0.0f;

        for (const auto& button : buttons)
        {
            // Buttons go at x 0 and at one button width plus a spacing, each centred in the row.
            button.paint (g, centredIn (row, x, MiniButton::size));
            x += MiniButton::size.width + spacing;
        }

        const auto column = columnWidth (width);
        // After the loop x is two button widths plus two spacings, where the column starts.
        auto lines = centredIn (row, x, { column, columnHeight (column) });

        for (const auto& line : callouts)
        {
            const auto lineWide = lineWidth (line, column);
            // Each callout's rectangle is cut to its own width and the height measured for it,
            // then a 4-point gap follows.
            line.paint (g, lines.removeFromTop (line.heightFor (lineWide)).withWidth (lineWide));
            lines.removeFromTop (calloutSpacing);
        }
    }
};

} // namespace

std::unique_ptr<Figure> layoutFigure()
{
    return std::make_unique<LayoutFigure>();
}

std::unique_ptr<Figure> signalFigure()
{
    return std::make_unique<SignalFigure>();
}

} // namespace n5::figures
