#pragma once

#include "manual/HollinManualBook.h"
#include "manual/HollinManualProse.h"

#include <functional>
#include <memory>

namespace n5
{

/** One entry of the book as a card in the reading column: its number, upper-cased title and
    location capsule on one row, its paragraphs, and the host's figure under them when the
    entry is figured. The search text is highlighted in the title and the paragraphs. The card's
    component ID is the entry's id.
*/
class HollinManualEntry final : public juce::Component,
                                public IdealSize
{
public:
    using FigureBuilder = std::function<std::unique_ptr<juce::Component>()>;

    /** needle: the search text, trimmed; empty for none. The figure builder runs once, now,
        whether or not the entry is figured; only a figured entry shows what it made. */
    HollinManualEntry (const HollinManualBook::Entry& entry, const HollinManualInk& ink, const juce::String& needle,
                       bool figured, const FigureBuilder& figure);

    /** Called with a link's address when one of the card's links is clicked. */
    std::function<void (const juce::String& link)> onLink;

    const HollinManualBook::Entry& getEntry() const noexcept { return entry; }
    HollinManualProse& getTitle() noexcept { return *title; }
    const std::vector<std::unique_ptr<HollinManualProse>>& getParagraphs() const noexcept { return paragraphs; }
    juce::Component* getFigure() const noexcept { return figure.get(); }

    static constexpr float cornerRadius = 12.0f;

    /** Where the pieces sit at a width. */
    struct Layout
    {
        juce::Rectangle<float> number, title, capsule; ///< capsule empty without `where`
        std::vector<juce::Rectangle<float>> paragraphs;
        juce::Rectangle<float> figure;
        float height = 0;
    };
    Layout layout (float width) const;

    static juce::Font numberFont();
    static juce::Font capsuleFont();
    static HollinManualProse::Style titleStyle (const HollinManualInk& ink);
    static HollinManualProse::Style paragraphStyle (const HollinManualInk& ink);

    /** Takes the width offered (or its content's with none). */
    Size sizeThatFits (std::optional<float> width) const override;

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

private:
    HollinManualBook::Entry entry;
    juce::String capsuleText;
    std::unique_ptr<HollinManualProse> title;
    std::vector<std::unique_ptr<HollinManualProse>> paragraphs;
    std::unique_ptr<juce::Component> figure;
};

} // namespace n5
