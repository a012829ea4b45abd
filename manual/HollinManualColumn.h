#pragma once

#include "design/IdealSize.h"
#include "manual/HollinManualBook.h"
#include "manual/HollinManualInk.h"

#include <functional>
#include <memory>
#include <vector>

namespace n5
{

/** A vertical stack of components at their ideal heights for its width, with insets; it may
    paint a decoration behind them. */
class HollinManualStack final : public juce::Component,
                                public IdealSize,
                                public LayoutHost
{
public:
    struct Insets
    {
        float top = 0, left = 0, bottom = 0, right = 0;
    };

    HollinManualStack (float spacing, Insets insets);

    /** Adds a component under the others, with extra space above it. */
    void add (std::unique_ptr<juce::Component> item, float topInset = 0.0f);

    /** Paints behind the items, given the stack's bounds. */
    std::function<void (juce::Graphics&, juce::Rectangle<float>)> decoration;

    Size sizeThatFits (std::optional<float> width) const override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void childIdealSizeChanged (juce::Component&) override;

private:
    std::vector<std::pair<std::unique_ptr<juce::Component>, float>> items;
    float spacing;
    Insets insets;
};

/** The blocks of the reading column. */
namespace HollinManualBlocks
{

/** The thesis: heading, paragraphs and line beside an accent bar. */
std::unique_ptr<juce::Component> thesis (const HollinManualBook::Thesis& thesis, const HollinManualInk& ink,
                                         std::function<void (const juce::String&)> onLink);

/** What a search without hits shows: the needle, and the hint with each word capitalised. */
std::unique_ptr<juce::Component> noMatch (const juce::String& needle, const juce::String& hint);

/** A chapter's header: the numeral beside the upper-cased title, over a hairline. */
std::unique_ptr<juce::Component> chapter (const juce::String& numeral, const juce::String& title, const HollinManualInk& ink);

/** The colophon, centred. */
std::unique_ptr<juce::Component> colophon (const juce::String& text);

/** Each word's first letter upper case, the rest lower case. */
juce::String capitalised (const juce::String& text);

} // namespace HollinManualBlocks

/** The scrolling reading column: rows at their ideal heights, 14 apart, in a stack inset 16 and
    at most 720 wide, centred. Rows with a component ID can be scrolled to the top; the keys
    scroll it as a document. */
class HollinManualColumn final : public juce::Viewport,
                                 private juce::Timer
{
public:
    HollinManualColumn();
    ~HollinManualColumn() override;

    static constexpr float spacing = 14.0f;
    static constexpr float inset = 16.0f;
    static constexpr float maxWidth = 720.0f;
    static constexpr int scrollMs = 250;

    /** The component ID of the first row, the thesis or the search's summary. */
    static constexpr const char* topId = "manual-top";

    /** Where the rows sit across a width: a stack at most maxWidth wide, centred on the whole
        width, less the inset on both sides. The manual's header bar sits on the same band. */
    static juce::Range<int> band (int width);

    /** Replaces every row; the scroll position stays where it was, as far as the new rows allow. */
    void setRows (std::vector<std::unique_ptr<juce::Component>> rows);

    /** The rows in order. */
    std::vector<juce::Component*> getRows() const;

    /** The row whose component ID is id, or nullptr. */
    juce::Component* findRow (const juce::String& id) const;

    /** Brings the row with this id to the top (or as far as the content allows; the first row
        with the inset above it), at once or over 0.25 s ease-in-out; false when no row has the id. */
    bool scrollToRow (const juce::String& id, bool animated);

    /** Whether an animated scroll is under way. */
    bool isScrolling() const noexcept { return isTimerRunning(); }

    /** Scrolls as a document does: up and down arrows by a step, Page Up and Page Down or Space
        and Shift+Space by a page, Home and End to the ends. False for other keys and when
        everything is in view. */
    bool scrollByKey (const juce::KeyPress& key);

    /** Lays the rows out again at the current width. */
    void layOut();

    void resized() override;

private:
    class Content;

    void timerCallback() override;

    std::unique_ptr<Content> content;
    std::vector<std::unique_ptr<juce::Component>> rows;
    double from = 0, to = 0, started = 0;
};

} // namespace n5
