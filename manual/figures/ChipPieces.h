#pragma once

#include "manual/figures/FigureKit.h"

#include <array>

namespace n5::figures
{

/** A two-string, seven-position stretch of the neck map in C major with G heard: the cells share
    the width equally; the root is brass, the other notes brass at 0.4, the heard note green and
    glowing. */
struct MiniFret
{
    static constexpr int positions = 7;
    static constexpr float cellHeight = 24.0f, spacing = 4.0f;
    static constexpr float height = 2.0f * cellHeight + spacing;

    /** The note at a position of the top (row 0) or bottom (row 1) string; empty for none. */
    static juce::String noteAt (int row, int position);

    /** A cell's rectangle in a fretboard whose top left is at origin and this wide. */
    static juce::Rectangle<float> cellBounds (int row, int position, juce::Point<float> origin, float width);

    /** The dot inside a cell: a circle inset 2 on every side. */
    static juce::Rectangle<float> dotBounds (juce::Rectangle<float> cell);

    void paint (juce::Graphics& g, juce::Rectangle<float> area) const;
};

/** One key of a colour legend: a dot and its label. */
struct Swatch
{
    juce::Colour colour;
    juce::String label;

    Size size() const;
    void paint (juce::Graphics& g, juce::Rectangle<float> area) const;
};

/** One faceplate chip, lit (brass) or not, 24 high and as wide as its label. */
struct FakeTag
{
    static constexpr float height = 24.0f;

    juce::String label;
    bool on = false;

    Size size() const;
    void paint (juce::Graphics& g, juce::Rectangle<float> area) const;
};

/** One chord chip of the chords panel: the numeral over the chord's name, 34 high; its width is
    whatever the row gives it. */
struct ChordChip
{
    static constexpr float height = 34.0f;

    juce::String numeral;
    juce::String chord;
    bool on = false;

    void paint (juce::Graphics& g, juce::Rectangle<float> area) const;
};

/** One numbered line of a routine: a brass badge and a text that wraps. */
struct Step
{
    static constexpr float badgeSize = 15.0f, spacing = 8.0f;

    int number = 1;
    juce::String text;

    float idealWidth() const;
    float heightFor (float width) const;
    void paint (juce::Graphics& g, juce::Rectangle<float> area) const;
};

} // namespace n5::figures
