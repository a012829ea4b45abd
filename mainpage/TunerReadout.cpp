/*
 * Turns a detected note and the key and tempo readings into what the tuner face draws: the in-tune
 * test, the lit index and the fill and glow of each of the 15 meter segments, the flat and sharp
 * marks, and the status line as coloured text runs. isInTune is the single threshold that
 * tunerTint, segmentColor, segmentGlow and statusText branch on, while flatLit and sharpLit test
 * the same bound directly. statusRuns chooses between the tuning status and detectReadout, and
 * fitRuns shrinks those runs and then cuts them to one line. stringColumns and isActiveString
 * place and highlight the strings on the LCD.
 */
#include "mainpage/TunerReadout.h"

#include "design/Theme.h"
#include "design/Typography.h"

#include <algorithm>
#include <cmath>

namespace n5
{

namespace
{
const juce::String middleDot = juce::String::fromUTF8 (" · ");

// With no note, or with NaN or infinite cents, the offset counts as 0, so the meter rests on its
// centre segment.
double centsOf (const std::optional<DetectedNote>& note) noexcept
{
    return note && std::isfinite (note->cents) ? note->cents : 0.0;
}
} // namespace

bool isInTune (const std::optional<DetectedNote>& note) noexcept
{
    return note && std::abs (note->cents) <= inTuneCents;
}

juce::Colour tunerTint (const std::optional<DetectedNote>& note)
{
    return isInTune (note) ? Theme::signal : Theme::lcdGreen;
}

int meterLitIndex (const std::optional<DetectedNote>& note) noexcept
{
    // std::lround rounds halves away from zero.
    const auto steps = std::lround (centsOf (note) / 50.0 * 7.0);
    // 50 cents spans 7 segments: +20 cents gives 2.8, rounded to 3, so index 10. NaN gives the
    // centre, 7, and anything past ±50 clamps to 0 or 14.
    return static_cast<int> (std::clamp (steps, -7L, 7L)) + meterCentre;
}

// In tune, the centre and its two neighbours light in signal. Out of tune, only the lit segment
// shows red and the centre stays faintly marked as a reference. With no note, every segment is
// unlit.
juce::Colour segmentColor (int index, int lit, int center, const std::optional<DetectedNote>& note)
{
    const auto unlit = Theme::ink.withAlpha (0.07f);

    if (! note)
        return unlit;

    if (isInTune (note))
        return std::abs (index - center) <= 1 ? Theme::signal : unlit;

    if (index == lit)
        return Theme::ledRed;

    return index == center ? Theme::ink.withAlpha (0.22f) : unlit;
}

// Follows segmentColor's cases, except that the faint centre reference gets no glow.
juce::Colour segmentGlow (int index, int lit, int center, const std::optional<DetectedNote>& note)
{
    if (! note)
        return juce::Colours::transparentBlack;

    if (isInTune (note))
        return std::abs (index - center) <= 1 ? Theme::signal.withAlpha (0.8f) : juce::Colours::transparentBlack;

    return index == lit ? Theme::ledRed.withAlpha (0.8f) : juce::Colours::transparentBlack;
}

bool flatLit (const std::optional<DetectedNote>& note) noexcept
{
    // The comparison is strict, so exactly -4 cents counts as in tune and shows no flat mark. NaN
    // cents light neither mark.
    return note && note->cents < -inTuneCents;
}

bool sharpLit (const std::optional<DetectedNote>& note) noexcept
{
    return note && note->cents > inTuneCents;
}

juce::String noteLabel (const DetectedNote& note)
{
    // The name is decoded from UTF-8 using its size rather than a terminator, then the octave
    // number is appended.
    return juce::String::fromUTF8 (note.name.data(), static_cast<int> (note.name.size())) + juce::String (note.octave);
}

//==============================================================================
juce::String hertzText (double frequency)
{
    // The format is chosen before rounding: 999.96 Hz prints "1000.0 HZ".
    return Text::decimal (frequency, frequency < 1000.0 ? 1 : 0) + " HZ";
}

juce::String statusText (bool isRunning, const std::optional<DetectedNote>& note)
{
    if (! isRunning)
        return juce::String::fromUTF8 ("MIC OFF · TAP MIC");

    if (! note)
        return "PLAY ONE NOTE TO TUNE IT";

    // The note's frequency is shifted by the cents offset: 440 Hz at +47 cents becomes 440 ×
    // 2^(47/1200) ≈ 452.1 Hz.
    const auto measured = note->frequency * std::pow (2.0, note->cents / 1200.0);
    const auto hz = hertzText (measured);

    if (isInTune (note))
        return juce::String::fromUTF8 ("IN TUNE · ") + hz;

    // Cents are rounded to whole numbers and shown with an explicit "+" when positive. A negative
    // value already carries its own sign.
    const auto cents = std::lround (note->cents);
    return hz + middleDot + (cents > 0 ? "+" : "") + juce::String (static_cast<juce::int64> (cents)) + " CENTS";
}

//==============================================================================
juce::Colour readoutRamp (double v)
{
    // NaN becomes 0, and t is clamped to 0...1. The channels run linearly from (138, 143, 151) at
    // 0 to (92, 204, 120) at 1.
    const auto t = static_cast<float> (std::clamp (std::isfinite (v) ? v : 0.0, 0.0, 1.0));
    return juce::Colour::fromFloatRGBA ((138.0f - 46.0f * t) / 255.0f,
                                        (143.0f + 61.0f * t) / 255.0f,
                                        (151.0f - 31.0f * t) / 255.0f,
                                        1.0f);
}

double keyRampPosition (double confidence, bool locked) noexcept
{
    // Confidence from 0.5 to 0.9 maps to 0...1 and is scaled into 0...0.45, and a lock adds 0.55.
    // For example, 0.7 gives 0.225 unlocked and 0.775 locked.
    const auto sure = std::clamp ((confidence - 0.5) / 0.4, 0.0, 1.0);
    return sure * 0.45 + (locked ? 0.55 : 0.0);
}

double tempoRampPosition (double confidence) noexcept
{
    // Confidence from 0.35 to 0.8 spans the whole ramp, so 0.6 gives about 0.56.
    return std::clamp ((confidence - 0.35) / 0.45, 0.0, 1.0);
}

std::vector<TextRun> detectReadout (const TunerReadings& readings)
{
    const auto inkDim = Theme::inkDim;
    std::vector<TextRun> runs;

    if (readings.key)
        runs.push_back ({ juce::String::fromUTF8 (readings.key->c_str()).toUpperCase(),
                          readoutRamp (keyRampPosition (readings.keyConfidence, readings.keyLocked)) });
    else
        runs.push_back ({ juce::String::fromUTF8 ("LISTENING…"), inkDim });

    if (readings.detectedBPM)
    {
        runs.push_back ({ middleDot, inkDim.withAlpha (0.6f) });
        runs.push_back ({ juce::String (*readings.detectedBPM) + " BPM", readoutRamp (tempoRampPosition (readings.tempoConfidence)) });
    }

    return runs;
}

std::vector<TextRun> statusRuns (const TunerReadings& readings, juce::Colour idle)
{
    if (readings.showsDetectReadout())
        return detectReadout (readings);

    // The tuning status is always a single run.
    return { { statusText (readings.isRunning, readings.note), isInTune (readings.note) ? Theme::signal : idle } };
}

juce::String joinedText (const std::vector<TextRun>& runs)
{
    juce::String whole;

    for (const auto& run : runs)
        whole << run.text;

    return whole;
}

FittedRuns fitRuns (const std::vector<TextRun>& runs, const juce::Font& font, float maxWidth, float minimumScale)
{
    FittedRuns fitted { font, runs };
    const auto whole = joinedText (runs);
    // The font is shrunk first. Only what still overflows at minimumScale gets truncated.
    fitted.font = Text::shrunkToFit (font, whole, maxWidth, minimumScale);

    const auto shown = Text::truncated (fitted.font, whole, maxWidth);

    if (shown == whole)
        return fitted;

    // The cut line is a prefix of the whole (spaces at the cut trimmed) and the ellipsis.
    const auto ellipsis = shown.getLastCharacter();
    // keep counts the kept characters without the ellipsis, and each run uses up as many as it
    // holds. For runs "A MINOR", " · ", "120 BPM" shown as "A MINOR · 1…": keep is 11, the first
    // run takes 7, the second takes 3, and the third takes "1" and receives the ellipsis in the
    // tempo colour.
    auto keep = shown.length() - 1;
    fitted.runs.clear();

    for (const auto& run : runs)
    {
        const auto part = run.text.substring (0, keep);
        keep -= part.length();

        if (keep == 0)
        {
            fitted.runs.push_back ({ part + juce::String::charToString (ellipsis), run.colour });
            break;
        }

        fitted.runs.push_back ({ part, run.colour });
    }

    return fitted;
}

//==============================================================================
StringColumns stringColumns (int stringCount)
{
    StringColumns columns;
    // The left column gets the larger half. With 6 strings, half is 3: left is 2, 1, 0 and right
    // is 5, 4, 3. With 7 strings, left is 3...0 and right is 6...4. A count of zero or less leaves
    // both columns empty.
    const auto half = (std::max (0, stringCount) + 1) / 2;

    for (auto i = half - 1; i >= 0; --i)
        columns.left.push_back (i);

    for (auto i = stringCount - 1; i >= half; --i)
        columns.right.push_back (i);

    return columns;
}

bool isActiveString (const TunedString& string, const std::optional<DetectedNote>& note)
{
    // The label must be spelled exactly as noteLabel writes the name and octave.
    return note && juce::String::fromUTF8 (string.label.c_str()) == noteLabel (*note);
}

} // namespace n5
