#pragma once

#include "views/tuning/PlainButton.h"
#include "views/tuning/TuningDesignerSeed.h"

#include "design/Tag.h"

#include <functional>
#include <memory>
#include <vector>

namespace n5
{

/** One string of the designer's STRINGS panel: its number, note, frequency, the two semitone
    steppers and the remove button.
*/
class StringRow final : public juce::Component,
                        public IdealSize
{
public:
    static constexpr float numberWidth = 44.0f;
    static constexpr float noteWidth = 52.0f;
    static constexpr float spacing = 6.0f;
    static constexpr float removeLeading = 12.0f;

    /** What the row's buttons ask for, by string index. */
    struct Actions
    {
        std::function<void (std::size_t)> lower, raise, remove;
    };

    StringRow (std::size_t index, const Actions& actions);

    /** Shows a pitch; removable false dims the remove button and disables it. */
    void show (int midi, bool removable);

    juce::String numberText() const;
    juce::String noteText() const;
    juce::String frequency() const { return frequencyText (midi); }

    PlainButton& getLowerButton() noexcept { return lower; }
    PlainButton& getRaiseButton() noexcept { return raise; }
    PlainButton& getRemoveButton() noexcept { return remove; }

    /** Where the texts are drawn, in local coordinates. */
    juce::Rectangle<float> numberArea() const;
    juce::Rectangle<float> noteArea() const;
    juce::Rectangle<float> frequencyArea() const;

    /** As wide as offered; 30 high. */
    Size sizeThatFits (std::optional<float> width) const override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    std::size_t index;
    int midi = 0;
    PlainButton lower, raise, remove;
};

/** The body of the STRINGS panel: a row per string, lowest first, then "+ STRING" while there is
    room for another string.
*/
class StringRows final : public juce::Component,
                         public IdealSize
{
public:
    static constexpr float spacing = 6.0f;

    StringRows (StringRow::Actions actions, std::function<void()> addString);

    /** Shows the seed's strings. */
    void show (const TuningDesignerSeed& seed);

    /** The rows shown: one per string. */
    std::size_t size() const noexcept { return count; }
    StringRow& row (std::size_t index) { return *rows[index]; }
    Tag& getAddButton() noexcept { return addButton; }

    Size sizeThatFits (std::optional<float> width) const override;
    void resized() override;

private:
    StringRow::Actions actions;
    std::vector<std::unique_ptr<StringRow>> rows;
    std::size_t count = 0;
    Tag addButton;
};

} // namespace n5
