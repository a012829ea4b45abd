#pragma once

#include "design/IdealSize.h"

namespace n5
{

/** A section heading: an optional chevron, the label, a flexible gap and an optional trailing
    text pushed to the right edge. Bound to a collapse flag it is also the section's toggle:
    a click anywhere on the row flips the flag (the section animates over 0.18 s).
*/
class SectionLabel final : public juce::Component,
                           public IdealSize,
                           private juce::Value::Listener
{
public:
    static constexpr float spacing = 6.0f;    ///< between chevron, label, gap and trailing text
    static constexpr float minimumGap = 6.0f; ///< the flexible gap never closes below this

    /** collapsed: the caller's collapse flag to bind, or none (a plain heading). */
    SectionLabel (const juce::String& label = {}, std::optional<juce::String> trailing = {},
                  std::optional<juce::Value> collapsed = std::nullopt);
    ~SectionLabel() override;

    void setLabel (const juce::String& newLabel);
    void setTrailing (std::optional<juce::String> newTrailing);

    const juce::String& getLabel() const noexcept { return label; }

    /** Binds the collapse flag (a bool the caller owns; this refers to it, writes reach it).
        Adds the chevron and makes the row a toggle. */
    void bindCollapsed (const juce::Value& collapsedFlag);

    /** Removes the binding: no chevron, clicks do nothing. */
    void unbindCollapsed();

    bool isBound() const noexcept { return bound; }

    /** The bound flag's current value; false without a binding. */
    bool isCollapsed() const;

    /** Flips the bound flag (what a click does); nothing without a binding. */
    void toggle();

    /** "▸" while collapsed, "▾" while open, nothing without a binding. */
    juce::String chevron() const;

    /** What assistive technology hears: the row's texts as one element; with a binding it is a
        button whose hint says what a press does. */
    juce::String accessibilityTitle() const;
    juce::String accessibilityHint() const;
    juce::AccessibilityRole accessibilityRole() const;

    /** Fonts: the chevron monospaced medium 9 pt; the label monospaced semibold 10 pt, tracking
        2.5; the trailing text monospaced medium 10 pt, tracking 1. */
    static juce::Font chevronFont();
    /** "▸" for a collapsed section, "▾" for an open one. */
    static const juce::String& chevronFor (bool collapsed);
    static juce::Font labelFont();
    static juce::Font trailingFont();

    /** Takes the whole width offered (the gap stretches); ideally just wide enough for its texts
        with the minimum gap. */
    Size sizeThatFits (std::optional<float> width) const override;

    /** The parts' boxes at the current size (empty when absent). */
    juce::Rectangle<float> chevronBounds() const;
    juce::Rectangle<float> labelBounds() const;
    juce::Rectangle<float> trailingBounds() const;

    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    void valueChanged (juce::Value&) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    float rowHeight() const;

    juce::String label;
    std::optional<juce::String> trailing;
    juce::Value collapsed;
    bool bound = false;
};

} // namespace n5
