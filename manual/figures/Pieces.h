#pragma once

#include "manual/figures/FigureKit.h"

namespace n5::figures
{

/** A small square header button: a lamp dot over a label, outlined, with no fill. */
struct MiniButton
{
    static constexpr Size size { 34.0f, 34.0f };

    juce::String label;
    bool lit = false;
    juce::Colour colour; ///< the lamp's colour when lit

    void paint (juce::Graphics& g, juce::Rectangle<float> area) const;
};

/** A coloured dot followed by a line of explanation that wraps rather than being cut short. */
struct CalloutLine
{
    juce::Colour colour;
    juce::String text;

    float idealWidth() const;
    float heightFor (float width) const;
    void paint (juce::Graphics& g, juce::Rectangle<float> area) const;
};

/** One bar of the diagram of the faceplate's sections: a name column and a note; the accented
    bar is brass, the others are outlined on a clear ground. Takes the whole width. */
struct StackRow
{
    static constexpr float nameColumn = 78.0f; ///< the notes of all bars start at the same place
    static constexpr float insetX = 9.0f, insetY = 6.0f, spacing = 8.0f;

    juce::String name;
    juce::String note;
    bool accent = false;

    float idealWidth() const;
    float heightFor (float width) const;
    void paint (juce::Graphics& g, juce::Rectangle<float> area) const;
};

/** One 15-segment tuning meter with a caption at its right, both at the leading edge. */
struct MeterRow
{
    static constexpr int segments = 15;
    static constexpr int centre = 7;
    static constexpr float meterWidth = 88.0f, meterHeight = 15.0f, spacing = 10.0f;

    int lit = centre; ///< the segment lit when out of tune, 0 to 14 from the left; any other lights none
    bool inTune = false;
    juce::String caption;

    /** Whether segment i (0 to 14) is on. */
    bool isOn (int i) const;

    /** Segment i's rectangle in a meter whose top left is at origin. */
    static juce::Rectangle<float> segmentBounds (int i, juce::Point<float> origin);

    float idealWidth() const;
    float heightFor (float width) const; ///< the same at any width
    void paint (juce::Graphics& g, juce::Rectangle<float> area) const;
};

/** How a string's name looks on the LCD. */
enum class TargetState
{
    dim,  ///< a string other than the one being played
    lit,  ///< the string being played, not yet in tune
    heard ///< the string being played, in tune
};

/** One string name as the LCD shows it. */
struct TargetGlyph
{
    juce::String name;
    TargetState state = TargetState::dim;

    Size size() const;
    void paint (juce::Graphics& g, juce::Rectangle<float> area) const;
};

} // namespace n5::figures
