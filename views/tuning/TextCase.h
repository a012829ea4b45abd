#pragma once

#include "services/Text.h"
#include "theory/InstrumentTuning.h"

#include <juce_core/juce_core.h>

namespace n5
{

/** A tuning's rack label and its name as shown, upper-cased like upperCased() from services: every place that
    shows them goes through these, so they read the same everywhere. */
juce::String shownRackLabel (const InstrumentTuning& tuning);
juce::String shownName (const InstrumentTuning& tuning);

} // namespace n5
