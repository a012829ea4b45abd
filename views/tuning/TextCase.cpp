/*
 * Turns a tuning's UTF-8 rack label and name into upper-cased juce strings, using the shared
 * helpers.
 */
#include "views/tuning/TextCase.h"

namespace n5
{

juce::String shownRackLabel (const InstrumentTuning& tuning)
{
    return upperCased (fromUtf8 (tuning.rackLabel()));
}

juce::String shownName (const InstrumentTuning& tuning)
{
    return upperCased (fromUtf8 (tuning.name));
}

} // namespace n5
