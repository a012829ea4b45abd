/*
 * Measures and paints the small parts that figures stack: header buttons, callout lines, section
 * bars, tuning meters and LCD string names. Each part builds its Line or Prose on demand from its
 * own fields through the helpers at the top. As a result, measuring and painting use the same
 * fonts and colours. Parts with wrapping text measure their height for a width through Prose, and
 * their paint lays the text out at that same width.
 */
#include "manual/figures/Pieces.h"

#include "design/Shapes.h"
#include "design/Theme.h"

namespace n5::figures
{

namespace
{
constexpr float lampSize = 7.0f, lampSpacing = 3.0f, lampGlow = 4.0f, buttonRadius = 6.0f;
constexpr float dotSize = 6.0f, dotSpacing = 6.0f;
constexpr float barRadius = 4.0f;
constexpr float segmentWidth = 4.0f, segmentSpacing = 2.0f, segmentHeight = 10.0f, segmentRadius = 1.0f, segmentGlow = 3.0f;
constexpr float glyphGlow = 4.0f;

Prose calloutText (const juce::String& text)
{
    return { text, Fonts::mono (8.0f, FontWeight::medium, 0.8f), Theme::inkDim };
}

Line barName (const StackRow& row)
{
    return { row.name, Fonts::mono (9.0f, FontWeight::semibold, 1.5f), row.accent ? Theme::onBrass : Theme::ink };
}

Prose barNote (const StackRow& row)
{
    return { row.note, Fonts::mono (8.0f, FontWeight::medium, 1.0f), row.accent ? Theme::onBrass.withAlpha (0.7f) : Theme::inkFaint };
}

// The width a bar's note may take: what the insets, the name column and the spacings around it leave.
float noteRoom (float barWidth)
{
    // A bar 300 wide leaves 300 - 18 - 78 - 16 = 188 for its note. The floor of 1 keeps the wrap
    // width positive on very narrow bars.
    return juce::jmax (1.0f, barWidth - 2.0f * StackRow::insetX - StackRow::nameColumn - 2.0f * StackRow::spacing);
}

Line meterCaption (const MeterRow& row)
{
    return { row.caption, Fonts::mono (8.0f, FontWeight::medium, 1.0f), row.inTune ? Theme::signal : Theme::inkDim };
}

Line glyphLine (const TargetGlyph& glyph)
{
    const auto weight = glyph.state == TargetState::dim ? FontWeight::semibold : FontWeight::bold;
    const auto colour = glyph.state == TargetState::heard ? Theme::signal
        : glyph.state == TargetState::lit                 ? Theme::lcdGreen
                                                          : Theme::lcdGreen.withAlpha (0.38f);
    return { glyph.name, Fonts::mono (12.0f, weight), colour };
}
} // namespace

//==============================================================================
void MiniButton::paint (juce::Graphics& g, juce::Rectangle<float> area) const
{
    const Line text { label, Fonts::mono (7.0f, FontWeight::semibold, 1.0f), lit ? Theme::inkDim : Theme::inkFaint };
    // The lamp, its gap and the label form one block, centred vertically in the button.
    auto content = area.withSizeKeepingCentre (area.getWidth(), lampSize + lampSpacing + text.size().height);

    const auto lamp = content.removeFromTop (lampSize).withSizeKeepingCentre (lampSize, lampSize);
    // An unlit lamp is faint ink with no glow.
    fillGlowingCircle (g, lamp, lit ? colour : Theme::inkFaint, lit ? colour.withAlpha (0.8f) : juce::Colours::transparentBlack, lampGlow);

    content.removeFromTop (lampSpacing);
    text.paint (g, content, juce::Justification::centred);

    outlineWhole (g, area, buttonRadius, Theme::hairline);
}

//==============================================================================
float CalloutLine::idealWidth() const
{
    return dotSize + dotSpacing + calloutText (text).idealWidth();
}

float CalloutLine::heightFor (float width) const
{
    // At least as tall as the dot. The text wraps in the width left after the dot and its gap, so
    // a width of 200 wraps it at 188.
    return juce::jmax (dotSize, calloutText (text).heightFor (width - dotSize - dotSpacing));
}

void CalloutLine::paint (juce::Graphics& g, juce::Rectangle<float> area) const
{
    const auto prose = calloutText (text);
    const auto textWidth = area.getWidth() - dotSize - dotSpacing;

    fillGlowingCircle (g, centredIn (area, area.getX(), { dotSize, dotSize }), colour, juce::Colours::transparentBlack, 0.0f);
    // The text box has its own wrapped height and is centred vertically in the area, as the dot
    // is.
    prose.paint (g, centredIn (area, area.getX() + dotSize + dotSpacing, { textWidth, prose.heightFor (textWidth) }));
}

//==============================================================================
float StackRow::idealWidth() const
{
    return 2.0f * insetX + nameColumn + 2.0f * spacing + barNote (*this).idealWidth();
}

float StackRow::heightFor (float width) const
{
    const auto text = barNote (*this);
    // The note wraps at its ideal width or at the room left, whichever is less. The bar is the
    // taller of name and note, plus 12 points of insets.
    return juce::jmax (barName (*this).size().height, text.heightFor (text.widthIn (noteRoom (width)))) + 2.0f * insetY;
}

void StackRow::paint (juce::Graphics& g, juce::Rectangle<float> area) const
{
    if (accent)
    {
        g.setColour (Theme::brass);
        Shapes::fill (g, area, barRadius);
    }

    auto content = area.reduced (insetX, insetY);
    barName (*this).paint (g, content.removeFromLeft (nameColumn), juce::Justification::centredLeft);

    const auto text = barNote (*this);
    const auto textWidth = text.widthIn (noteRoom (area.getWidth()));
    // The note starts one spacing after the name column; noteRoom also keeps a second spacing free
    // at the right.
    text.paint (g, centredIn (content, content.getX() + spacing, { textWidth, text.heightFor (textWidth) }));

    // The accented bar is marked by its brass fill alone, and only the other bars get an outline.
    if (! accent)
        outlineClipped (g, area, barRadius, Theme::hairline);
}

//==============================================================================
bool MeterRow::isOn (int i) const
{
    // When in tune, the centre and its two neighbours (segments 6, 7 and 8) light; otherwise only
    // segment lit does.
    return inTune ? std::abs (i - centre) <= 1 : i == lit;
}

juce::Rectangle<float> MeterRow::segmentBounds (int i, juce::Point<float> origin)
{
    const auto height = i == centre ? meterHeight : segmentHeight;
    // The centre segment takes the meter's full 15 points of height; the others are 10 high and
    // set 2.5 down. Each segment advances 6, so segment 14 ends at 84 + 4 = 88, the meter width.
    return { origin.x + (float) i * (segmentWidth + segmentSpacing), origin.y + (meterHeight - height) / 2.0f, segmentWidth, height };
}

float MeterRow::idealWidth() const
{
    return meterWidth + spacing + meterCaption (*this).size().width + spacing;
}

float MeterRow::heightFor (float) const
{
    return juce::jmax (meterHeight, meterCaption (*this).size().height);
}

void MeterRow::paint (juce::Graphics& g, juce::Rectangle<float> area) const
{
    const auto origin = juce::Point<float> (area.getX(), area.getCentreY() - meterHeight / 2.0f);

    for (int i = 0; i < segments; ++i)
    {
        const auto segment = Shapes::continuousRect (segmentBounds (i, origin), segmentRadius);

        if (isOn (i))
        {
            const auto colour = inTune ? Theme::signal : Theme::ledRed;
            Shapes::drawGlow (g, segment, colour.withAlpha (0.8f), segmentGlow);
            g.setColour (colour);
        }
        else
        {
            // Off segments stay faint, and the centre one is drawn stronger than the rest.
            g.setColour (Theme::ink.withAlpha (i == centre ? 0.22f : 0.07f));
        }

        g.fillPath (segment);
    }

    const auto text = meterCaption (*this);
    text.paint (g, centredIn (area, area.getX() + meterWidth + spacing, text.size()), juce::Justification::centredLeft);
}

//==============================================================================
Size TargetGlyph::size() const
{
    return glyphLine (*this).size();
}

void TargetGlyph::paint (juce::Graphics& g, juce::Rectangle<float> area) const
{
    const auto line = glyphLine (*this);
    // Dim names get no glow; lit and heard names glow in their own colour.
    const auto glow = state == TargetState::dim ? juce::Colours::transparentBlack : line.colour.withAlpha (0.7f);
    line.paintGlowing (g, area, juce::Justification::centred, glow, glyphGlow);
}

} // namespace n5::figures
