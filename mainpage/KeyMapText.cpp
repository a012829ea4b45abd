/*
 * Text helpers for the key and chords panels. They provide sharp pitch names, the key heading's
 * trailing text, a spelled-out note line, the scale list per instrument, short plain-language
 * scale descriptions, the chords panel label, the guitar shapes offered for a chord, the clamped
 * shape index and the chord hint. The only state is a function-local description table, built
 * once. The picked chord takes precedence over the scale, and the scale takes precedence over the
 * bare root, in both keyTrailing and notesLine.
 */
#include "mainpage/KeyMapText.h"

#include "theory/NoteUtils.h"
#include "views/NoteNames.h"

#include <map>

namespace n5
{

const juce::String& pitchName (std::int64_t semitones)
{
    // pitchClass reduces any count, including a negative one, to a class from 0 to 11 before it is
    // named. The result refers to NoteNames' string rather than a new one.
    return NoteNames::sharp (static_cast<int> (NoteUtils::pitchClass (semitones)));
}

namespace
{
template <typename Intervals>
juce::String spelled (int root, const Intervals& intervals)
{
    juce::StringArray names;
    for (const auto interval : intervals)
        names.add (pitchName (std::int64_t { root } + interval));
    // Names are joined with two spaces between them.
    return names.joinIntoString ("  ");
}
} // namespace

//==============================================================================
juce::String keyTrailing (int root, const std::optional<Scale>& scale, const std::optional<DiatonicChord>& chord)
{
    // A picked chord shows its upper-cased name and numeral, separated by a middle dot. Otherwise
    // the scale's name is shown, or just the root when there is no scale.
    if (chord)
        return fromUtf8 (chord->chord.name()).toUpperCase() + fromUtf8 (" · ") + fromUtf8 (chord->numeral);

    if (scale)
        return fromUtf8 (scale->name()).toUpperCase();

    return pitchName (root);
}

juce::String notesLine (const std::optional<Scale>& scale, const std::optional<DiatonicChord>& chord)
{
    // The chord's own root and quality intervals are spelled, not the key's, whenever a chord is
    // picked.
    if (chord)
        return spelled (chord->chord.root, intervals (chord->chord.quality));

    if (scale)
        return spelled (scale->root, scale->type.intervals);

    return "PICK A SCALE TO LIGHT THE NECK";
}

const std::vector<ScaleType>& scaleChoices (InstrumentKind instrument)
{
    // Both lists are returned by reference. KeyPanel compares their addresses to tell when the
    // list on offer has changed.
    return instrument == InstrumentKind::oud ? ScaleType::maqamat() : ScaleType::all();
}

std::optional<juce::String> scaleSays (std::string_view scaleName)
{
    // The table is built on the first call. It is keyed by string_view over literals, so lookups
    // compare text, not pointers.
    static const std::map<std::string_view, const char*> says {
        { "Major", "THE BRIGHT, SETTLED ONE. MOST POP, COUNTRY AND FOLK SONGS." },
        { "Minor", "THE DARKER, SADDER ONE. SAME IDEA AS MAJOR WITH THREE NOTES LOWERED." },
        { "Major Pentatonic", "MAJOR WITH TWO NOTES LEFT OUT. FIVE NOTES THAT NEVER CLASH. A GOOD FIRST SCALE." },
        { "Minor Pentatonic", "MINOR WITH TWO NOTES LEFT OUT. FIVE NOTES. MOST ROCK AND BLUES SOLOS LIVE HERE." },
        { "Blues", "THE MINOR PENTATONIC PLUS ONE EXTRA NOTE THAT RUBS, THE BLUE NOTE. THE SOUND OF BLUES AND ROCK." },
        { "Tizita", "THE ETHIOPIAN TIZITA SCALE. FIVE NOTES, WARM AND NOSTALGIC." },
        { "Tizita Minor", "THE MINOR FORM OF TIZITA. THE ACHING SOUND OF ETHIO-JAZZ." },
        { "Dorian", "MINOR WITH ONE BRIGHTER NOTE. FUNK, SOUL AND A LOT OF JAM-BAND SOLOS." },
        { "Phrygian", "MINOR WITH A LOW SECOND NOTE. DARK, SPANISH AND METAL." },
        { "Lydian", "MAJOR WITH ONE RAISED NOTE. DREAMY, FLOATING, FILM MUSIC." },
        { "Mixolydian", "MAJOR WITH ONE LOWERED NOTE. BLUESY ROCK AND FUNK." },
        { "Locrian", "THE UNSTABLE ONE. RARELY A WHOLE SONG; A COLOUR FOR A MOMENT." },
        { "Harmonic Minor", "MINOR WITH A RAISED SEVENTH. CLASSICAL, DRAMATIC, A LITTLE EASTERN." },
    };

    if (const auto found = says.find (scaleName); found != says.end())
        return juce::String (found->second);

    return std::nullopt;
}

juce::String oudNote()
{
    return fromUtf8 ("MAQAMAT MAPPED TO 12 TONES — QUARTER-TONE MAQAMS NOT SHOWN");
}

//==============================================================================
juce::String chordsPanelLabel (const Scale& scale)
{
    return "CHORDS IN " + fromUtf8 (scale.name()).toUpperCase();
}

std::vector<ChordLibrary::NamedShape> shapes (const std::optional<DiatonicChord>& chord, const InstrumentTuning& tuning)
{
    // Shapes are offered only with a picked chord and a tuning equal to the standard one.
    // Otherwise the list is empty.
    if (! chord || tuning != InstrumentTuning::standard())
        return {};

    return ChordLibrary::shapes (chord->chord.root, chord->chord.quality);
}

std::optional<std::size_t> activeShapeIndex (int shapeIndex, std::size_t shapeCount) noexcept
{
    if (shapeCount == 0)
        return std::nullopt;

    // A negative index becomes 0, and one past the end becomes the last. For example, 7 with 3
    // shapes gives 2.
    return std::min (static_cast<std::size_t> (std::max (0, shapeIndex)), shapeCount - 1);
}

juce::String chordHint (bool hasShapes)
{
    // The finger-placement text is used when shapes exist. Otherwise the hint says the chord tones
    // are lit.
    return hasShapes ? fromUtf8 ("DOTS ON THE NECK = WHERE YOUR FINGERS GO · ✕ = DON'T PLAY")
                     : juce::String ("CHORD TONES LIT ON THE NECK AND PIANO");
}

} // namespace n5
