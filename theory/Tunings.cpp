// The factory tunings: built once, on first use, and never changed.
#include "theory/InstrumentTuning.h"

#include <initializer_list>

namespace n5
{

namespace
{
// Builds one TunedString per number, in the order given; an empty list gives an empty vector,
// which is how the piano gets no strings.
std::vector<TunedString> strung (std::initializer_list<int> midis)
{
    std::vector<TunedString> strings;
    for (const auto midi : midis)
        strings.emplace_back (midi);
    return strings;
}

// Bundles the fields into an InstrumentTuning; every tuning built here passes false as the last
// field.
InstrumentTuning factory (const char* name, InstrumentKind kind, const char* vibe, std::initializer_list<int> midis)
{
    return { name, kind, vibe, strung (midis), false };
}
} // namespace

// The list is a function-local static, so it is built once on the first call (thread-safe under
// C++11) and the returned reference stays valid for the whole run.
const std::vector<InstrumentTuning>& InstrumentTuning::guitar()
{
    constexpr auto g = InstrumentKind::guitar;
    // The order of entries matters: standard() returns the first, so reordering changes the
    // default tuning.
    static const std::vector<InstrumentTuning> tunings {
        factory ("Standard", g, "The baseline — chord fingerings on the KEY page assume this.", { 40, 45, 50, 55, 59, 64 }),
        factory ("Drop D", g, "One string down, instant heavier low end and easy power drones.", { 38, 45, 50, 55, 59, 64 }),
        factory ("DADGAD", g, "The desert drone — assouf and Ombrel territory. Everything rings.", { 38, 45, 50, 55, 57, 62 }),
        factory ("Open D", g, "Strummed open it's already a D chord. Slide and hypnotic vamps.", { 38, 45, 50, 54, 57, 62 }),
        factory ("Open G", g, "Hill-country and Saharan blues alike — root on the 5th string.", { 38, 43, 50, 55, 59, 62 }),
    };
    return tunings;
}

// Same pattern as guitar(); 5-String adds 23 ahead of the four values Standard uses.
const std::vector<InstrumentTuning>& InstrumentTuning::bass()
{
    constexpr auto b = InstrumentKind::bass;
    static const std::vector<InstrumentTuning> tunings {
        factory ("Standard", b, "Four strings, fourths, the floor of everything.", { 28, 33, 38, 43 }),
        factory ("Drop D", b, "The low D — doom floors and open drones.", { 26, 33, 38, 43 }),
        factory ("5-String", b, "The low B below everything else.", { 23, 28, 33, 38, 43 }),
    };
    return tunings;
}

// Same pattern again, with three oud tunings of six strings each.
const std::vector<InstrumentTuning>& InstrumentTuning::oud()
{
    constexpr auto o = InstrumentKind::oud;
    static const std::vector<InstrumentTuning> tunings {
        factory ("Arabic", o, "The common modern Arabic tuning — fourths with a low C.", { 36, 41, 45, 50, 55, 60 }),
        factory ("Turkish", o, "A whole step brighter — the Turkish/Armenian classical setup.", { 37, 42, 47, 52, 57, 62 }),
        factory ("Old Arabic", o, "The older Baghdad-school tuning with a low D drone.", { 38, 43, 45, 50, 55, 60 }),
    };
    return tunings;
}

// A single tuning rather than a list, with an empty string list.
const InstrumentTuning& InstrumentTuning::piano()
{
    static const InstrumentTuning tuning = factory ("88 Keys", InstrumentKind::piano, "Twelve notes, no arguments.", {});
    return tuning;
}

// The first guitar tuning, "Standard", as long as it stays at the front of guitar().
const InstrumentTuning& InstrumentTuning::standard()
{
    return guitar().front();
}

} // namespace n5
