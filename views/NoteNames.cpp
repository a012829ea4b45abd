/*
 * Turns the theory layer's note names into juce::String values, converting the sharp names once
 * into a static table that is handed out by reference.
 */
#include "views/NoteNames.h"

#include "theory/NoteUtils.h"
#include "theory/Theory.h"

#include <array>

namespace n5::NoteNames
{

const juce::String& sharp (int pitchClass)
{
    // Built on the first call under C++ static-local rules; every later call returns a reference
    // into this same array, valid for the rest of the program.
    static const auto names = [] {
        std::array<juce::String, 12> result;

        for (std::size_t i = 0; i < result.size(); ++i)
            result[i] = juce::String::fromUTF8 (NoteUtils::names[i].data(), (int) NoteUtils::names[i].size());

        return result;
    }();

    return names[(std::size_t) NoteUtils::pitchClass (pitchClass)];
}

juce::String withOctave (int midi)
{
    return juce::String::fromUTF8 (Theory::name (midi).c_str());
}

const juce::String& cross()
{
    static const auto mark = juce::String::fromUTF8 ("\u2715");
    return mark;
}

} // namespace n5::NoteNames
