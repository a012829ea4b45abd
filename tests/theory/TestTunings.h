#pragma once

#include "theory/InstrumentTuning.h"

#include <vector>

namespace n5::testkit
{

/** Every factory tuning: piano, then the guitar, bass and oud lists. */
inline std::vector<InstrumentTuning> everyFactoryTuning()
{
    std::vector<InstrumentTuning> all { InstrumentTuning::piano() };
    for (const auto* list : { &InstrumentTuning::guitar(), &InstrumentTuning::bass(), &InstrumentTuning::oud() })
        all.insert (all.end(), list->begin(), list->end());
    return all;
}

} // namespace n5::testkit
