// What every gallery program shares: a gallery draws views at rest into PNG files in the folder
// named on its command line, for a person to compare with the design (scripts/test runs each one
// and keeps the pictures).
#pragma once

#include "services/Text.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <iostream>

namespace n5::testkit
{

/** A gallery program's main() for `program OUTPUT_FOLDER [OPTION]`, OPTION one of `options`: with
    JUCE's GUI classes set up, makes the folder (relative to the working directory) and calls
    `draw` with it and the option given (empty when none). Returns 0 when `draw` says every
    picture was written, 1 when not or when the folder cannot be made, 2 for a wrong command line. */
inline int galleryMain (int argc, char** argv, const juce::StringArray& options,
                        const std::function<bool (const juce::File& folder, const juce::String& option)>& draw)
{
    const auto option = argc == 3 ? fromUtf8 (argv[2]) : juce::String();

    if (argc < 2 || argc > 3 || (argc == 3 && ! options.contains (option)))
    {
        const auto program = fromUtf8 (argv[0]).fromLastOccurrenceOf ("/", false, false);
        const auto choices = options.isEmpty() ? juce::String() : " [" + options.joinIntoString (" | ") + "]";
        std::cerr << "usage: " << program << " OUTPUT_FOLDER" << choices << "\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (fromUtf8 (argv[1]));

    if (! folder.createDirectory())
    {
        std::cerr << "could not create " << folder.getFullPathName() << "\n";
        return 1;
    }

    return draw (folder, option) ? 0 : 1;
}

/** The same for a gallery that takes no option. */
inline int galleryMain (int argc, char** argv, const std::function<bool (const juce::File& folder)>& draw)
{
    return galleryMain (argc, argv, {}, [&draw] (const juce::File& folder, const juce::String&) { return draw (folder); });
}

} // namespace n5::testkit
