#pragma once

#include "theory/InstrumentTuning.h"

#include <juce_core/juce_core.h>

namespace n5
{

/** Text upper-cased with Unicode's full mappings in the root locale ("ré" gives "RÉ", "straße"
    gives "STRASSE"), the same whatever the process locale. JUCE's own toUpperCase follows the
    process locale, which leaves everything but ASCII alone in the "C" locale programs start in. */
juce::String upperCased (const juce::String& text);

/** A tuning's rack label and its name as shown, upper-cased like upperCased(): every place that
    shows them goes through these, so they read the same everywhere. */
juce::String shownRackLabel (const InstrumentTuning& tuning);
juce::String shownName (const InstrumentTuning& tuning);

} // namespace n5
