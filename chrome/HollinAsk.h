#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace n5
{

/** One thing the welcome card names and asks for. */
struct HollinAsk
{
    enum class Kind
    {
        microphone, ///< the card's keys ask for microphone access before the welcome completes
        other       ///< only shown
    };

    Kind kind = Kind::other;
    juce::String name;                ///< short upper-case name, e.g. "MICROPHONE"
    juce::String why;                 ///< the reason, one or two sentences
    std::optional<juce::String> when; ///< when it is asked; none when START asks for it

    bool operator== (const HollinAsk&) const = default;
};

} // namespace n5
