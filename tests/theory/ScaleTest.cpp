/*
 * Tests scales built from a root pitch class and a scale type: the display name, the set of pitch
 * classes, root wrapping even at the int limits, and the chords numbered by scale degree. Scale
 * types are looked up by name across both catalogues.
 */
#include "theory/Scale.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

namespace n5
{

namespace
{
// Searches the main table, then the maqamat; an unknown name throws, so a misspelt name stops the
// test with an error.
const ScaleType& named (const std::string& name)
{
    for (const auto* table : { &ScaleType::all(), &ScaleType::maqamat() })
        for (const auto& type : *table)
            if (type.name == name)
                return type;

    throw std::invalid_argument ("no scale type " + name);
}

// Sets one bit per listed pitch class; std::bitset::set throws for any value outside 0 to 11.
std::bitset<12> classes (std::initializer_list<int> pitchClasses)
{
    std::bitset<12> set;
    for (const auto pc : pitchClasses)
        set.set (static_cast<std::size_t> (pc));
    return set;
}

// "I C, ii Dm, …": the diatonic chords as a musician would read them off the panel.
std::string describe (const std::vector<DiatonicChord>& chords)
{
    std::string text;
    for (const auto& c : chords)
        text += (text.empty() ? "" : ", ") + std::to_string (c.degree) + " " + c.numeral + " " + c.chord.name();
    return text;
}
} // namespace

TEST (Scale, NameAndPitchClasses)
{
    const Scale fSharpHijaz { 6, named ("Hijaz") };
    EXPECT_EQ (fSharpHijaz.name(), "F\u266F Hijaz");
    // From root 6 these classes are the steps 0, 1, 4, 5, 7, 8 and 10, the Hijaz intervals added
    // to F♯ and taken modulo 12.
    EXPECT_EQ (fSharpHijaz.pitchClasses(), classes ({ 1, 2, 4, 6, 7, 10, 11 }));

    EXPECT_EQ ((Scale { 0, named ("Major") }).name(), "C Major");
    // Root 14 is 2 modulo 12, so it gives the same classes as D.
    EXPECT_EQ ((Scale { 14, named ("Major Pentatonic") }).pitchClasses(),
               (Scale { 2, named ("Major Pentatonic") }).pitchClasses());
}

TEST (Scale, ExtremeRootsWrapWithoutOverflow)
{
    const Scale high { INT_MAX, named ("Major") }; // INT_MAX is pitch class 7 (G)
    EXPECT_EQ (high.name(), "G Major");
    EXPECT_EQ (high.pitchClasses(), (Scale { 7, named ("Major") }).pitchClasses());
    EXPECT_EQ (high.diatonicChords(), (Scale { 7, named ("Major") }).diatonicChords());

    // INT_MIN is 12·(−178956971) + 4, so a remainder taken toward negative infinity gives 4.
    const Scale low { INT_MIN, named ("Minor") }; // pitch class 4 (E)
    EXPECT_EQ (low.diatonicChords(), (Scale { 4, named ("Minor") }).diatonicChords());
}

// A degree that gets no chord, like 5 and 7 in Hijaz Kar, is left out entirely; the scales listed
// as empty give no chords at all.
TEST (Scale, DiatonicChords)
{
    const struct
    {
        int root;
        const char* type;
        const char* chords;
    } cases[] {
        { 0, "Major", "1 I C, 2 ii Dm, 3 iii Em, 4 IV F, 5 V G, 6 vi Am, 7 vii\u00B0 B\u00B0" },
        { 9, "Minor", "1 i Am, 2 ii\u00B0 B\u00B0, 3 III C, 4 iv Dm, 5 v Em, 6 VI F, 7 VII G" },
        { 0, "Harmonic Minor",
          "1 i Cm, 2 ii\u00B0 D\u00B0, 3 III+ D\u266F+, 4 iv Fm, 5 V G, 6 VI G\u266F, 7 vii\u00B0 B\u00B0" },
        { 0, "Hijaz Kar", "1 I C, 2 II C\u266F, 3 iii Em, 4 iv Fm, 6 VI+ G\u266F+" },
        { 0, "Athar Kurd", "1 i Cm, 3 III+ D\u266F+, 6 VI G\u266F" },
        { 2, "Dorian", "1 i Dm, 2 ii Em, 3 III F, 4 IV G, 5 v Am, 6 vi\u00B0 B\u00B0, 7 VII C" },
        { 0, "Major Pentatonic", "" },
        { 0, "Blues", "" },
        { 0, "Tizita Minor", "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.type) + " on " + std::to_string (c.root));
        EXPECT_EQ (describe ((Scale { c.root, named (c.type) }).diatonicChords()), c.chords);
    }
}

TEST (Scale, ChordScalesHaveNoDiatonicChords)
{
    for (const auto quality : allChordQualities)
    {
        const auto iv = intervals (quality);
        // A scale made only of one chord quality's intervals over C.
        const Scale chordTones { 0, { "C", { iv.begin(), iv.end() } } };
        SCOPED_TRACE (rawValue (quality));
        EXPECT_TRUE (chordTones.diatonicChords().empty());
    }
}

} // namespace n5
