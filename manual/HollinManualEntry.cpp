/*
 * Builds an entry card and places its pieces. The constructor makes the title and paragraph prose
 * children, with the needle highlighted through the markup, and takes the built figure only when
 * the entry is figured. layout(width) works out every rectangle from the fonts and the measured
 * text. sizeThatFits, paint and resized all call layout with the width at hand, so the measured
 * height, the drawn number and capsule, and the placed children all agree. paint draws under the
 * children and paintOverChildren strokes the card's edge over them.
 */
#include "manual/HollinManualEntry.h"

#include "design/Shapes.h"
#include "design/Typography.h"
#include "services/Text.h"

namespace n5
{

namespace
{

constexpr float insetX = 16.0f, insetTop = 15.0f, insetBottom = 17.0f;
constexpr float stackSpacing = 11.0f;
constexpr float rowSpacing = 10.0f;
constexpr float rowBottom = 1.0f;
constexpr float figureTop = 4.0f;
constexpr float capsulePadX = 8.0f, capsulePadY = 3.0f;
constexpr float lineSpacing = 5.0f;

} // namespace

juce::Font HollinManualEntry::numberFont()
{
    return Fonts::mono (9.5f, FontWeight::medium, 1.0f);
}

juce::Font HollinManualEntry::capsuleFont()
{
    return Fonts::mono (8.5f, FontWeight::semibold, 1.4f);
}

HollinManualProse::Style HollinManualEntry::titleStyle (const HollinManualInk& ink)
{
    return { Fonts::mono (12.0f, FontWeight::semibold, 2.2f), Fonts::mono (12.0f, FontWeight::bold, 2.2f), ink.accent, ink.accentSoft, 0.0f, false };
}

HollinManualProse::Style HollinManualEntry::paragraphStyle (const HollinManualInk& ink)
{
    return { Fonts::system (13.0f, FontWeight::regular), Fonts::system (13.0f, FontWeight::bold), HollinManualInk::read, ink.accentSoft, lineSpacing, false };
}

HollinManualEntry::HollinManualEntry (const HollinManualBook::Entry& entryToShow, const HollinManualInk& ink, const juce::String& needle,
                                      bool figured, const FigureBuilder& figureBuilder)
    : entry (entryToShow)
{
    // The card's component ID is the entry's id, so a lookup of rows by component ID, such as the
    // column's findRow, lands on this card.
    setComponentID (entry.id);

    if (entry.where.has_value())
        capsuleText = upperCased (*entry.where);

    // onLink is read when a link is clicked, not when this lambda is made, so onLink may be set
    // after construction.
    const auto forward = [this] (const juce::String& link) {
        if (onLink)
            onLink (link);
    };

    // The whole title is upper-cased before it is read as markup, targets included.
    title = std::make_unique<HollinManualProse> (HollinManualMarkup::lit (upperCased (entry.title), needle, ink, false), titleStyle (ink));
    title->onLink = forward;
    addAndMakeVisible (*title);

    for (const auto& p : entry.body)
    {
        auto& paragraph = paragraphs.emplace_back (std::make_unique<HollinManualProse> (HollinManualMarkup::lit (p, needle, ink, true), paragraphStyle (ink)));
        paragraph->onLink = forward;
        addAndMakeVisible (*paragraph);
    }

    // The builder runs whenever it is set, figured or not; when the entry is not figured, what it
    // made is destroyed at the end of the constructor.
    auto made = figureBuilder ? figureBuilder() : nullptr;

    if (figured && made != nullptr)
    {
        figure = std::move (made);
        addAndMakeVisible (*figure);
    }
}

HollinManualEntry::Layout HollinManualEntry::layout (float width) const
{
    Layout l;
    // Whole points, so that a text laid out here wraps the same in its component.
    const auto inner = std::floor (juce::jmax (0.0f, width - 2.0f * insetX));

    // The header row: number, title, a flexible gap, the capsule; aligned on their first baselines.
    const auto number = numberFont();
    const auto capsule = capsuleFont();
    const auto hasCapsule = entry.where.has_value();
    const auto numberWidth = Text::width (number, entry.n);
    const auto capsuleWidth = hasCapsule ? Text::width (capsule, capsuleText) + 2.0f * capsulePadX : 0.0f;
    const auto capsuleHeight = hasCapsule ? capsule.getHeight() + 2.0f * capsulePadY : 0.0f;
    // Rounded up so the title's x is whole; the number's width sets where it starts, e.g. number
    // 20 wide gives ceil(16 + 20 + 10) = 46.
    const auto titleX = std::ceil (insetX + numberWidth + rowSpacing);
    // What is left between the title's x and the right inset, less a gap, and less the capsule and
    // its gap when there is one: width 300 (inner 268), titleX 46 gives 16 + 268 - 46 - 10 = 228,
    // or 158 with a capsule 60 wide.
    const auto titleRoom = std::floor (juce::jmax (0.0f, insetX + inner - titleX - rowSpacing - (hasCapsule ? capsuleWidth + rowSpacing : 0.0f)));
    const auto& titleLayout = title->layoutAt (titleRoom);

    const auto numberBaseline = number.getAscent();
    // A title with no lines falls back on its font's ascent; only the style's font is read here,
    // so a default ink is enough.
    const auto titleBaseline = titleLayout.lines > 0 ? titleLayout.firstBaseline : titleStyle ({}).font.getAscent();
    const auto capsuleBaseline = hasCapsule ? capsulePadY + capsule.getAscent() : 0.0f;
    // The lowest first baseline wins, and each piece is moved down by the difference from its own,
    // so all three baselines meet.
    const auto baseline = juce::jmax (numberBaseline, titleBaseline, capsuleBaseline);

    l.number = { insetX, insetTop + baseline - numberBaseline, numberWidth, number.getHeight() };
    l.title = { titleX, insetTop + baseline - titleBaseline, titleRoom, titleLayout.height };

    if (hasCapsule)
        l.capsule = { insetX + inner - capsuleWidth, insetTop + baseline - capsuleBaseline, capsuleWidth, capsuleHeight };

    // Without `where` the capsule rectangle is empty with a bottom of 0, so it never raises the
    // header's bottom.
    auto y = juce::jmax (l.number.getBottom(), l.title.getBottom(), l.capsule.getBottom()) + rowBottom;

    for (const auto& p : paragraphs)
    {
        // Each paragraph gets the full inner width and sits stackSpacing below the piece above it.
        const auto h = p->sizeThatFits (inner).height;
        l.paragraphs.push_back ({ insetX, y + stackSpacing, inner, h });
        y += stackSpacing + h;
    }

    if (figure != nullptr)
    {
        // The figure sits a further figureTop below the last paragraph, or below the header when
        // there are none.
        const auto h = IdealSize::of (*figure, inner).height;
        l.figure = { insetX, y + stackSpacing + figureTop, inner, h };
        y = l.figure.getBottom();
    }

    l.height = y + insetBottom;
    return l;
}

Size HollinManualEntry::sizeThatFits (std::optional<float> width) const
{
    // With no width offered, as wide as the title and paragraphs on one line each.
    auto w = width.value_or (0.0f);

    if (! width.has_value())
    {
        // One line for the title plus the number's width and the row gaps, widened to the widest
        // single-line paragraph, each with both side insets.
        w = title->getIdealSize().width + Text::width (numberFont(), entry.n) + 3.0f * rowSpacing + 2.0f * insetX;

        for (const auto& p : paragraphs)
            w = juce::jmax (w, p->getIdealSize().width + 2.0f * insetX);
    }

    return { w, layout (w).height };
}

void HollinManualEntry::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (HollinManualInk::panel);
    Shapes::fill (g, bounds, cornerRadius);

    // The same layout that resized uses, so the drawn number and capsule line up with the placed
    // title.
    const auto l = layout (bounds.getWidth());
    g.setColour (HollinManualInk::inkFaint);
    Text::draw (g, entry.n, numberFont(), l.number, juce::Justification::topLeft);

    if (! l.capsule.isEmpty())
    {
        g.setColour (HollinManualInk::inkDim);
        Text::draw (g, capsuleText, capsuleFont(), l.capsule.reduced (capsulePadX, capsulePadY), juce::Justification::topLeft);
        g.setColour (HollinManualInk::hairline);
        // Inset by half the stroke so the 1-point line lies inside the capsule; a radius of half
        // the height rounds its ends fully.
        g.drawRoundedRectangle (l.capsule.reduced (0.5f), l.capsule.getHeight() / 2.0f - 0.5f, 1.0f);
    }
}

void HollinManualEntry::paintOverChildren (juce::Graphics& g)
{
    g.setColour (HollinManualInk::hairline);
    // Stroked after the children, so nothing inside the card, such as the figure, covers its edge.
    Shapes::strokeInside (g, getLocalBounds().toFloat(), cornerRadius, 1.0f);
}

void HollinManualEntry::resized()
{
    // x and width are whole points already; the top rounds down, the height up.
    const auto place = [] (juce::Component& c, juce::Rectangle<float> r) {
        // Rounding the top down and the height up keeps the child at least as tall as its laid-out
        // text, so its last line is not clipped.
        c.setBounds (juce::roundToInt (r.getX()), (int) std::floor (r.getY()), juce::roundToInt (r.getWidth()), (int) std::ceil (r.getHeight()));
    };

    const auto l = layout ((float) getWidth());
    place (*title, l.title);

    for (std::size_t i = 0; i < paragraphs.size(); ++i)
        place (*paragraphs[i], l.paragraphs[i]);

    if (figure != nullptr)
        place (*figure, l.figure);
}

} // namespace n5
