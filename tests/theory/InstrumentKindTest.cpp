/*
 * Checks that the instrument kinds list Piano, Guitar, Bass, Oud in that order and that reading a
 * raw value back accepts only the exact text.
 */
#include "theory/InstrumentKind.h"

#include <gtest/gtest.h>

namespace n5
{

TEST (InstrumentKind, RawValuesInListingOrderAndExactOnly)
{
    const char* expected[] { "Piano", "Guitar", "Bass", "Oud" };
    for (std::size_t i = 0; i < allInstrumentKinds.size(); ++i)
    {
        SCOPED_TRACE (expected[i]);
        EXPECT_EQ (rawValue (allInstrumentKinds[i]), expected[i]);
        EXPECT_EQ (instrumentKindFromRaw (expected[i]), allInstrumentKinds[i]);
    }

    // Other case, a leading space, an unknown instrument or empty text give no kind.
    for (const auto* text : { "guitar", "OUD", " Bass", "Ukulele", "" })
    {
        SCOPED_TRACE (text);
        EXPECT_FALSE (instrumentKindFromRaw (text).has_value());
    }
}

} // namespace n5
