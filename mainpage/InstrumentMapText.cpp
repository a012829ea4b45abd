/*
 * Free functions that turn the instrument, capo, piano shift, scale, picked chord and live note
 * into the text and numbers the instrument map shows: capo labels, a capo fingering line, neck and
 * piano headings, the keyboard's first key and octave count, the scale the map lights, the note to
 * light live, and the legend. None of them keep state. Each result depends only on its arguments
 * and on fixed Theme colours.
 */
#include "mainpage/InstrumentMapText.h"

#include "design/Theme.h"
#include "mainpage/KeyMapText.h"
#include "views/tuning/TextCase.h"

#include <algorithm>

namespace n5
{

int activeCapo (const InstrumentTuning& tuning, int capo) noexcept
{
    // Only guitar tunings use the capo. Any other instrument gets 0, whatever fret is stored.
    return tuning.instrument == InstrumentKind::guitar ? capo : 0;
}

juce::String capoSummaryText (int capo)
{
    return capo > 0 ? "CAPO " + juce::String (capo) : juce::String ("CAPO");
}

juce::String capoChipText (int fret)
{
    return fret == 0 ? juce::String ("OFF") : juce::String (fret);
}

std::optional<juce::String> capoShapeLine (const InstrumentTuning& tuning, int capo, const std::optional<Scale>& scale)
{
    // There is no line off the guitar, at capo 0 or below, or without a scale.
    if (tuning.instrument != InstrumentKind::guitar || capo <= 0 || ! scale)
        return std::nullopt;

    // The shape's root is the key's root minus the capo, wrapped to a pitch class by pitchName.
    // For example, root 2 with capo 2 gives 0, and root 1 with capo 3 gives −2, which is pitch
    // class 10.
    const auto shapeName = pitchName (std::int64_t { scale->root } - capo) + " " + fromUtf8 (scale->type.name);

    return "CAPO " + juce::String (capo) + fromUtf8 (" · FINGER LIKE ") + shapeName.toUpperCase() + " TO SOUND " + fromUtf8 (scale->name()).toUpperCase();
}

//==============================================================================
juce::String neckHeading (InstrumentKind instrument)
{
    return instrument == InstrumentKind::oud ? "OUD NECK" : "NECK";
}

std::optional<juce::String> neckTrailing (const InstrumentTuning& tuning)
{
    // The standard guitar tuning shows no trailing text. Every other tuning shows its name.
    if (tuning == InstrumentTuning::standard())
        return std::nullopt;

    return shownName (tuning);
}

std::optional<juce::String> pianoTrailing (std::int64_t pianoShift)
{
    if (pianoShift == 0)
        return std::nullopt;

    // A plus sign is added only for positive shifts, because negative numbers carry their own
    // minus. For example, 2 gives "OCT +2" and −1 gives "OCT -1".
    return juce::String ("OCT ") + (pianoShift > 0 ? "+" : "") + juce::String (static_cast<juce::int64> (pianoShift));
}

bool isWideKeyboard (double width) noexcept
{
    return width >= wideKeyboardWidth;
}

int pianoLowMidi (std::int64_t pianoShift, bool wide) noexcept
{
    // Any shift beyond +-8 octaves already lands on a bound, so clamping first keeps 12 x shift in range.
    const auto shift = std::clamp<std::int64_t> (pianoShift, -8, 8);
    // For example, wide with shift 1 gives 36 + 12 = 48, and narrow with shift 3 gives 48 + 36 =
    // 84.
    const auto start = (wide ? 36 : 48) + 12 * shift;
    // The start is bounded to 24..60 when wide and 24..84 when narrow. With 4 or 2 octaves shown,
    // the topmost start reaches 60 + 48 = 108 or 84 + 24 = 108, so both keyboards stop at the same
    // top key.
    return static_cast<int> (std::min<std::int64_t> (wide ? 60 : 84, std::max<std::int64_t> (24, start)));
}

int pianoOctaves (bool wide) noexcept
{
    return wide ? 4 : 2;
}

//==============================================================================
std::optional<Scale> mapScale (const std::optional<Scale>& scale, const std::optional<DiatonicChord>& chord)
{
    // With no chord picked, the key's scale, or its absence, passes through unchanged.
    if (! chord)
        return scale;

    const auto tones = intervals (chord->chord.quality);
    // The chord becomes a Scale rooted on the chord's root, whose tones are the quality's
    // intervals and whose name is the chord's name. The map code can then light it like any key.
    return Scale { chord->chord.root, ScaleType { chord->chord.name(), { tones.begin(), tones.end() } } };
}

std::optional<int> liveMidi (bool liveMap, const std::optional<DetectedNote>& note) noexcept
{
    // A note is lit only when the live switch is on and a note has been detected.
    if (! liveMap || ! note)
        return std::nullopt;

    return note->midi();
}

std::vector<LegendEntry> legendItems (int root, bool chordPicked, bool liveMap)
{
    // The first entry is full brass and the second is brass at 40% alpha. The captions describe
    // chord tones when a chord is picked and key tones otherwise.
    std::vector<LegendEntry> entries {
        { Theme::brass, chordPicked ? juce::String ("PUT A FINGER HERE") : pitchName (root) + ": THE HOME NOTE THE KEY IS NAMED AFTER" },
        { Theme::brass.withAlpha (0.4f), chordPicked ? "ALSO IN THE CHORD" : "THE OTHER NOTES IN THE KEY" },
    };

    // The third entry, in the signal colour, appears only while the live map is on.
    if (liveMap)
        entries.push_back ({ Theme::signal, "THE NOTE YOU ARE PLAYING" });

    return entries;
}

} // namespace n5
