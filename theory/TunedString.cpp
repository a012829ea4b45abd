/*
 * The one-argument constructor delegates to the labelled one with Theory::name, so 45 gets "A2".
 */
#include "theory/TunedString.h"

#include "theory/Theory.h"

namespace n5
{

TunedString::TunedString (int midiNumber)
    : TunedString (Theory::name (midiNumber), midiNumber)
{
}

TunedString::TunedString (std::string labelText, int midiNumber)
    : label (std::move (labelText)), midi (midiNumber)
{
}

} // namespace n5
