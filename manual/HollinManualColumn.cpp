/*
 * Lays out the manual vertically. HollinManualStack stacks children at their ideal heights with
 * spacing and insets, and re-lays itself out when a child's ideal size changes. The
 * HollinManualBlocks functions build the thesis, no-match, chapter-header and colophon blocks from
 * stacks and HollinManualProse. HollinManualColumn is a Viewport whose Content holds the rows
 * centred in a band no wider than maxWidth. It scrolls to a row by component id, either at once or
 * animated by a 60 Hz timer along an ease-in-out curve. Content forwards any child's size change
 * to column.layOut, so a row that changes height re-flows the whole column.
 */
#include "manual/HollinManualColumn.h"

#include "design/Typography.h"
#include "manual/HollinManualMarkup.h"
#include "manual/HollinManualProse.h"
#include "manual/HollinManualType.h"
#include "manual/HollinManualUnicode.h"
#include "services/Text.h"

namespace n5
{

namespace
{

HollinManualProse::Style styleOf (const juce::Font& font, juce::Colour colour, float lineSpacing = 0.0f, bool centred = false)
{
    // One font and one colour fill both pairs of style slots, so plain blocks draw all their text
    // alike.
    return { font, font, colour, colour, lineSpacing, centred };
}

std::unique_ptr<HollinManualProse> plainText (const juce::String& text, HollinManualProse::Style style)
{
    return std::make_unique<HollinManualProse> (HollinManualProse::plain (text), std::move (style));
}

// A chapter's numeral and title on one first baseline, over a hairline.
class ChapterHeader final : public juce::Component,
                            public IdealSize
{
public:
    ChapterHeader (const juce::String& numeral, const juce::String& title, const HollinManualInk& ink)
        : numeralText (plainText (numeral, styleOf (HollinManualType::serif (22.0f, HollinManualType::Serif::italic), ink.accent))),
          titleText (plainText (upperCased (title), styleOf (HollinManualType::heavy (15.0f, 1.2f), HollinManualInk::ink)))
    {
        addAndMakeVisible (*numeralText);
        addAndMakeVisible (*titleText);
    }

    Size sizeThatFits (std::optional<float> width) const override
    {
        // With no width given, the ideal width is the numeral, the 12-pixel gap and the title on
        // one line.
        const auto l = layout (width.value_or (numeralText->getIdealSize().width + gap + titleText->getIdealSize().width));
        return { l.width, l.height };
    }

    void paint (juce::Graphics& g) override
    {
        const auto l = layout ((float) getWidth());
        g.setColour (HollinManualInk::hairline);
        g.fillRect (0.0f, l.rule, (float) getWidth(), 1.0f);
    }

    void resized() override
    {
        const auto l = layout ((float) getWidth());
        // The numeral's bounds are rounded outward so its glyphs are not clipped, while the
        // title's are rounded to nearest.
        numeralText->setBounds (l.numeral.getSmallestIntegerContainer());
        titleText->setBounds (l.title.toNearestInt());
    }

private:
    static constexpr float top = 18.0f, bottom = 2.0f, gap = 12.0f, ruleGap = 9.0f;

    struct Layout
    {
        juce::Rectangle<float> numeral, title;
        float rule = 0, width = 0, height = 0;
    };

    // Both texts share one first baseline: each is pushed down by the larger baseline minus its
    // own. With a numeral baseline of 20 and a title baseline of 14, the title sits 6 lower, below
    // the 18-pixel top. The title starts at the numeral width plus 12, rounded up.
    Layout layout (float width) const
    {
        Layout l;
        l.width = width;
        const auto numeralSize = numeralText->getIdealSize();
        const auto titleX = std::ceil (numeralSize.width + gap);
        // Narrow widths clamp to 0 rather than giving the title a negative width.
        const auto titleWidth = std::floor (juce::jmax (0.0f, width - titleX));
        const auto& titleLayout = titleText->layoutAt (titleWidth);
        const auto numeralBaseline = numeralText->layoutAt (numeralSize.width).firstBaseline;
        const auto baseline = juce::jmax (numeralBaseline, titleLayout.firstBaseline);

        l.numeral = { 0.0f, top + baseline - numeralBaseline, numeralSize.width, numeralSize.height };
        l.title = { titleX, top + baseline - titleLayout.firstBaseline, titleWidth, titleLayout.height };
        // The rule sits 9 below the lower of the two texts, rounded to a whole pixel. The height
        // then adds the 1-pixel rule and 2 pixels below it.
        l.rule = std::round (juce::jmax (l.numeral.getBottom(), l.title.getBottom()) + ruleGap);
        l.height = l.rule + 1.0f + bottom;
        return l;
    }

    std::unique_ptr<HollinManualProse> numeralText, titleText;
};

float easeInOut (float t)
{
    // Quadratic in and out: 0.25 maps to 0.125, 0.5 to 0.5, 0.75 to 0.875 and 1 to 1.
    return t < 0.5f ? 2.0f * t * t : 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t) / 2.0f;
}

} // namespace

//==============================================================================
HollinManualStack::HollinManualStack (float stackSpacing, Insets stackInsets)
    : spacing (stackSpacing), insets (stackInsets)
{
}

// Items show in the order they are added, and topInset adds extra room above this one alone.
void HollinManualStack::add (std::unique_ptr<juce::Component> item, float topInset)
{
    addAndMakeVisible (*item);
    items.emplace_back (std::move (item), topInset);
}

Size HollinManualStack::sizeThatFits (std::optional<float> width) const
{
    // Without a width, children are asked for their free size, and the stack reports its widest
    // child plus the side insets.
    const auto inner = width.has_value() ? std::optional<float> (std::floor (juce::jmax (0.0f, *width - insets.left - insets.right))) : std::nullopt;
    auto w = 0.0f, h = insets.top + insets.bottom;

    for (std::size_t i = 0; i < items.size(); ++i)
    {
        const auto size = IdealSize::of (*items[i].first, inner);
        w = juce::jmax (w, size.width);
        // spacing falls only between items. Three 20-pixel items with spacing 10 and vertical
        // insets summing to 18 give 18 + 20 + 30 + 30 = 98.
        h += size.height + items[i].second + (i > 0 ? spacing : 0.0f);
    }

    return { width.value_or (w + insets.left + insets.right), h };
}

void HollinManualStack::paint (juce::Graphics& g)
{
    if (decoration)
        decoration (g, getLocalBounds().toFloat());
}

void HollinManualStack::resized()
{
    const auto inner = std::floor (juce::jmax (0.0f, (float) getWidth() - insets.left - insets.right));
    auto y = insets.top;

    for (std::size_t i = 0; i < items.size(); ++i)
    {
        // This accumulates exactly as sizeThatFits does, so the placed items match the height the
        // stack reported.
        y += items[i].second + (i > 0 ? spacing : 0.0f);
        const auto h = IdealSize::of (*items[i].first, inner).height;
        items[i].first->setBounds (juce::roundToInt (insets.left), (int) std::floor (y), (int) inner, (int) std::ceil (h));
        y += h;
    }
}

// The stack re-lays itself out first, then tells its own parent, so a size change rises through
// nested stacks.
void HollinManualStack::childIdealSizeChanged (juce::Component&)
{
    resized();
    idealSizeChanged();
}

//==============================================================================
namespace HollinManualBlocks
{

std::unique_ptr<juce::Component> thesis (const HollinManualBook::Thesis& thesis, const HollinManualInk& ink,
                                         std::function<void (const juce::String&)> onLink)
{
    // The block's own 2 above and below, inside the bar's 6 and 8.
    auto block = std::make_unique<HollinManualStack> (10.0f, HollinManualStack::Insets { 8.0f, 16.0f, 10.0f, 0.0f });
    // Both this block and noMatch carry topId, so scrolling to the top finds whichever of them is
    // showing.
    block->setComponentID (HollinManualColumn::topId);
    // The accent bar is 2 pixels wide at the block's left edge, trimmed 6 from the top and 8 from
    // the bottom.
    block->decoration = [accent = ink.accent] (juce::Graphics& g, juce::Rectangle<float> area) {
        g.setColour (accent);
        g.fillRect (area.withTrimmedTop (6.0f).withTrimmedBottom (8.0f).withWidth (2.0f));
    };

    block->add (plainText (upperCased (thesis.heading), styleOf (HollinManualType::heavy (19.0f, 0.8f), HollinManualInk::ink)));

    const HollinManualProse::Style reading { HollinManualType::serif (15.0f), HollinManualType::serif (15.0f, HollinManualType::Serif::bold),
                                             HollinManualInk::ink, ink.accentSoft, 5.0f, false };

    for (const auto& p : thesis.body)
    {
        auto paragraph = std::make_unique<HollinManualProse> (HollinManualMarkup::lit (p, {}, ink, true), reading);
        // Each thesis paragraph forwards its links to the same handler.
        paragraph->onLink = onLink;
        block->add (std::move (paragraph));
    }

    // The line is shown only when the book has one, and it gets 2 extra pixels above it.
    if (thesis.line.has_value())
        block->add (plainText (upperCased (*thesis.line), styleOf (Fonts::mono (9.0f, FontWeight::semibold, 3.0f), ink.accent)), 2.0f);

    return block;
}

std::unique_ptr<juce::Component> noMatch (const juce::String& needle, const juce::String& hint)
{
    auto block = std::make_unique<HollinManualStack> (8.0f, HollinManualStack::Insets { 20.0f, 0.0f, 20.0f, 0.0f });
    block->setComponentID (HollinManualColumn::topId);
    // The searched text is upper-cased and quoted in the heading.
    block->add (plainText (juce::String::fromUTF8 ("NOTHING IN THE BOOK SAYS \xe2\x80\x9c") + upperCased (needle) + juce::String::fromUTF8 ("\xe2\x80\x9d"),
                           styleOf (Fonts::mono (12.0f, FontWeight::semibold, 1.5f), HollinManualInk::ink)));
    block->add (plainText ("Try a name off the faceplate: " + capitalised (hint) + ".",
                           styleOf (Fonts::system (13.0f, FontWeight::regular), HollinManualInk::read)));
    return block;
}

std::unique_ptr<juce::Component> chapter (const juce::String& numeral, const juce::String& title, const HollinManualInk& ink)
{
    return std::make_unique<ChapterHeader> (numeral, title, ink);
}

std::unique_ptr<juce::Component> colophon (const juce::String& text)
{
    auto block = std::make_unique<HollinManualStack> (0.0f, HollinManualStack::Insets { 14.0f, 0.0f, 4.0f, 0.0f });
    block->add (plainText (text, styleOf (HollinManualType::serif (15.0f, HollinManualType::Serif::italic), HollinManualInk::ink, 4.0f, true)));
    return block;
}

juce::String capitalised (const juce::String& text)
{
    auto s = toIcu (text);
    // With no break iterator, ICU title-cases by word at the root locale, so "NEEDLE, CAPO,
    // DETECT, CHORDS" becomes "Needle, Capo, Detect, Chords".
    s.toTitle (nullptr, icu::Locale::getRoot());
    return fromIcu (s);
}

} // namespace HollinManualBlocks

//==============================================================================
class HollinManualColumn::Content final : public juce::Component,
                                          public LayoutHost
{
public:
    explicit Content (HollinManualColumn& c) : column (c) {}
    // Any row's ideal-size change re-flows the whole column.
    void childIdealSizeChanged (juce::Component&) override { column.layOut(); }

private:
    HollinManualColumn& column;
};

HollinManualColumn::HollinManualColumn()
    : content (std::make_unique<Content> (*this))
{
    // The column scrolls vertically only.
    setScrollBarsShown (true, false);
    setScrollBarThickness (8);
    getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, HollinManualInk::inkDim.withAlpha (0.5f));
    getVerticalScrollBar().setColour (juce::ScrollBar::trackColourId, juce::Colours::transparentBlack);
    // false means the viewport does not own the content, which is owned by the unique_ptr instead.
    // The destructor therefore detaches it before that member is destroyed.
    setViewedComponent (content.get(), false);
}

HollinManualColumn::~HollinManualColumn()
{
    setViewedComponent (nullptr, false);
}

void HollinManualColumn::setRows (std::vector<std::unique_ptr<juce::Component>> newRows)
{
    // The scroll position is kept across a row swap. The timer is stopped so an unfinished
    // animation does not carry on over the new rows.
    const auto y = getViewPositionY();
    stopTimer();
    rows = std::move (newRows);

    for (auto& row : rows)
        content->addAndMakeVisible (*row);

    layOut();
    setViewPosition (0, y);
}

std::vector<juce::Component*> HollinManualColumn::getRows() const
{
    std::vector<juce::Component*> result;

    for (auto& row : rows)
        result.push_back (row.get());

    return result;
}

juce::Component* HollinManualColumn::findRow (const juce::String& id) const
{
    for (auto& row : rows)
        if (row->getComponentID() == id)
            return row.get();

    return nullptr;
}

bool HollinManualColumn::scrollToRow (const juce::String& id, bool animated)
{
    auto* row = findRow (id);

    if (row == nullptr)
        return false;

    // The first row comes to the very top, the column's inset above it included.
    const auto y = row == rows.front().get() ? 0 : row->getY();
    // The target is clamped to the scrollable range, so content shorter than the view gives 0.
    const auto target = juce::jlimit (0, juce::jmax (0, content->getHeight() - getViewHeight()), y);
    stopTimer();

    // Without animation, or when already there, the jump is immediate and no timer runs.
    if (! animated || target == getViewPositionY())
    {
        setViewPosition (0, target);
        return true;
    }

    from = getViewPositionY();
    to = target;
    started = juce::Time::getMillisecondCounterHiRes();
    startTimerHz (60);
    return true;
}

void HollinManualColumn::timerCallback()
{
    // Progress is elapsed time over scrollMs, clamped to 0...1 and eased. The final tick lands
    // exactly on the target.
    const auto t = (float) juce::jlimit (0.0, 1.0, (juce::Time::getMillisecondCounterHiRes() - started) / scrollMs);
    setViewPosition (0, juce::roundToInt (from + (to - from) * easeInOut (t)));

    if (t >= 1.0f)
        stopTimer();
}

// The stack is as wide as width, capped at maxWidth and centred, and inset trims both sides. If
// maxWidth were 600 and inset 20, a width of 800 would give 120...680. Widths below twice the
// inset give an empty range at left.
juce::Range<int> HollinManualColumn::band (int width)
{
    const auto stack = juce::jmax (0, juce::jmin (width, (int) maxWidth));
    const auto left = (width - stack) / 2 + (int) inset;
    return { left, juce::jmax (left, left + stack - 2 * (int) inset) };
}

bool HollinManualColumn::scrollByKey (const juce::KeyPress& key)
{
    // Space pages down and Shift+Space pages up. Space with any other modifier is left alone and
    // is not a scroll key.
    const auto space = key.getKeyCode() == juce::KeyPress::spaceKey;
    const auto shift = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
    const auto mods = key.getModifiers().withoutMouseButtons();
    auto asBar = key;

    if (space && mods == juce::ModifierKeys())
        asBar = juce::KeyPress (juce::KeyPress::pageDownKey);
    else if (space && mods == shift)
        asBar = juce::KeyPress (juce::KeyPress::pageUpKey);

    const auto scrolls = asBar == juce::KeyPress::upKey || asBar == juce::KeyPress::downKey || asBar == juce::KeyPress::pageUpKey || asBar == juce::KeyPress::pageDownKey || asBar == juce::KeyPress::homeKey || asBar == juce::KeyPress::endKey;

    // false is returned when the key is not a scroll key or nothing is scrollable, so the caller
    // can handle the key itself.
    if (! scrolls || ! getVerticalScrollBar().isVisible())
        return false;

    stopTimer();
    return getVerticalScrollBar().keyPressed (asBar);
}

void HollinManualColumn::layOut()
{
    // The scroll bar lies inside the band's inset on narrow widths, clear of the rows; its room
    // is always kept, so nothing jumps when it comes and goes.
    const auto width = (float) juce::jmax (0, getWidth() - getScrollBarThickness());
    // The band is taken from the full width, so rows stay centred whether or not the bar shows.
    const auto across = band (getWidth());
    const auto x = across.getStart();
    const auto inner = (float) across.getLength();
    auto y = inset;

    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        if (i > 0)
            y += spacing;

        const auto h = IdealSize::of (*rows[i], inner).height;
        rows[i]->setBounds (x, (int) std::floor (y), (int) inner, (int) std::ceil (h));
        y += h;
    }

    // The content is as tall as the last row's bottom plus the inset, and its width leaves out the
    // scroll bar.
    content->setSize ((int) width, (int) std::ceil (y + inset));
}

void HollinManualColumn::resized()
{
    // The viewport resizes first, so the view size is current when the rows are placed.
    juce::Viewport::resized();
    layOut();
}

} // namespace n5
