#pragma once

#include "design/IdealSize.h"
#include "manual/HollinManualInk.h"

#include <functional>

namespace n5
{

/** The manual's wordmark: the plate's head, an accent dash and its tail ("N-5"), over the
    caption "FIELD MANUAL". Always drawn at its ideal size. */
class HollinManualWordmark final : public juce::Component,
                                   public IdealSize
{
public:
    HollinManualWordmark (const juce::String& plate, const HollinManualInk& ink, bool narrow);

    /** The plate cut at its first dash after a non-empty piece: leading dashes show nothing,
        later dashes stay in the tail. No tail: no dash. */
    struct Split
    {
        juce::String head;
        std::optional<juce::String> tail;
        bool operator== (const Split&) const = default;
    };
    static Split split (const juce::String& plate);

    static juce::Font lettersFont();
    static juce::Font captionFont (bool narrow);

    Size sizeThatFits (std::optional<float> width) const override;
    void paint (juce::Graphics& g) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    Split plate;
    HollinManualInk ink;
    bool narrow;
};

/** A button drawn as a glyph ("xmark") that never takes the keyboard focus, so pressing it
    leaves the search field as it was. */
class HollinManualGlyphButton final : public juce::Button
{
public:
    /** outlined: a hairline rounded rectangle around the whole button. */
    HollinManualGlyphButton (const juce::String& accessibleName, float glyphSize, float strokeWidth, bool outlined);

private:
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    float glyphSize, strokeWidth;
    bool outlined;
};

/** The search field: magnifier, text field and, while there is a query, the clear button.
    [message thread] */
class HollinManualSearchField final : public juce::Component
{
public:
    explicit HollinManualSearchField (const HollinManualInk& ink);
    ~HollinManualSearchField() override;

    static constexpr float height = 40.0f;

    /** Called when the text changes by typing or pasting, with the new text. */
    std::function<void (const juce::String& query)> onQueryChange;
    /** Called after Return (the field has then given the focus away). */
    std::function<void()> onSubmit;
    /** Called when the field gains or loses the keyboard focus. */
    std::function<void()> onFocusChange;

    /** Shows a query without calling onQueryChange. */
    void showQuery (const juce::String& query);

    /** Whether the field has the keyboard focus. */
    bool isSearching() const;

    /** The needle is not empty: the magnifier is lit even without the focus. */
    void setNeedleShown (bool shown);

    juce::TextEditor& getEditor() noexcept;
    juce::Button& getClearButton() noexcept { return clear; }

    /** The magnifier's and the outline's colours now. */
    juce::Colour magnifierColour() const;
    juce::Colour outlineColour() const;

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

private:
    class Editor;

    HollinManualInk ink;
    std::unique_ptr<Editor> editor;
    HollinManualGlyphButton clear;
    bool needleShown = false;
};

} // namespace n5
