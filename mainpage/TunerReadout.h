#pragma once

#include "theory/DetectedNote.h"
#include "theory/TunedString.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <string>
#include <vector>

namespace n5
{

/** What the tuner face shows of the audio state: a copy of the published values it reads. */
struct TunerReadings
{
    std::optional<DetectedNote> note {}; ///< the note heard, none while silent
    bool isRunning = false;              ///< listening
    bool keyDetectOn = false;            ///< key and tempo results are published
    std::optional<std::string> key {};   ///< detected key's name, e.g. "A Minor"; none yet
    double keyConfidence = 0.0;          ///< 0...1
    bool keyLocked = false;
    std::optional<int> detectedBPM {}; ///< whole beats per minute
    double tempoConfidence = 0.0;      ///< 0...1

    /** The status line shows the key and tempo readout rather than the tuning status. */
    bool showsDetectReadout() const noexcept { return keyDetectOn && isRunning; }

    bool operator== (const TunerReadings&) const = default;
};

/** One coloured run of a readout line. */
struct TextRun
{
    juce::String text;
    juce::Colour colour;

    bool operator== (const TextRun&) const = default;
};

//==============================================================================
/** Number of meter segments, and the centre one (a perfect note). */
inline constexpr int meterSegments = 15;
inline constexpr int meterCentre = 7;
/** Cents either side of a note that still count as in tune (inclusive). */
inline constexpr double inTuneCents = 4.0;

/** A note is present and within 4 cents (4 itself included). */
bool isInTune (const std::optional<DetectedNote>& note) noexcept;

/** Theme.signal in tune, else Theme.lcdGreen: the colour of the note and the active string. */
juce::Colour tunerTint (const std::optional<DetectedNote>& note);

/** The lit segment: 0 at 50 cents flat, 7 for a perfect note (and without a note), 14 at 50 sharp. */
int meterLitIndex (const std::optional<DetectedNote>& note) noexcept;

/** Fill of segment index, given the lit and centre segments and the note heard. */
juce::Colour segmentColor (int index, int lit, int center, const std::optional<DetectedNote>& note);
/** Glow of segment index (transparent when it does not glow). */
juce::Colour segmentGlow (int index, int lit, int center, const std::optional<DetectedNote>& note);

/** Lit marks beside the note name: flat below -4 cents, sharp above +4. */
bool flatLit (const std::optional<DetectedNote>& note) noexcept;
bool sharpLit (const std::optional<DetectedNote>& note) noexcept;

/** The note's name with its octave, e.g. "A4" or "C♯3". */
juce::String noteLabel (const DetectedNote& note);

//==============================================================================
/** The tuning status line: "MIC OFF · TAP MIC", "PLAY ONE NOTE TO TUNE IT", "IN TUNE · 440.0 HZ",
    "452.1 HZ · +47 CENTS". */
juce::String statusText (bool isRunning, const std::optional<DetectedNote>& note);

/** Hertz as the status line prints it: one decimal below 1000 Hz, none from there. */
juce::String hertzText (double frequency);

/** The key and tempo line while detecting: key (or "LISTENING…"), then " · " and the tempo when known. */
std::vector<TextRun> detectReadout (const TunerReadings& readings);

/** The runs' texts joined. */
juce::String joinedText (const std::vector<TextRun>& runs);

/** What a status line shows: the detect readout while detecting, else the status text in one
    run, Theme.signal in tune and idle otherwise. */
std::vector<TextRun> statusRuns (const TunerReadings& readings, juce::Colour idle);

/** Runs fitted to a width as one line of text: the font shrinks evenly down to minimumScale,
    then the line is cut with "…" in the colour of the run it ends in. */
struct FittedRuns
{
    juce::Font font;
    std::vector<TextRun> runs;
};

FittedRuns fitRuns (const std::vector<TextRun>& runs, const juce::Font& font, float maxWidth, float minimumScale);

/** inkDim at 0 to signal at 1, linear; v is clamped to 0...1. */
juce::Colour readoutRamp (double v);
/** Where a key's colour sits on the ramp: at most 0.45 while unlocked, from 0.55 when locked. */
double keyRampPosition (double confidence, bool locked) noexcept;
/** Where a tempo's colour sits on the ramp. */
double tempoRampPosition (double confidence) noexcept;

//==============================================================================
/** String positions (lowest string = 0) of the LCD's two columns, top to bottom: the lower half
    on the left, the rest on the right, each with its highest string on top. */
struct StringColumns
{
    std::vector<int> left, right;
};

StringColumns stringColumns (int stringCount);

/** The string whose label names the heard note and octave, e.g. E2 while an E2 sounds. */
bool isActiveString (const TunedString& string, const std::optional<DetectedNote>& note);

} // namespace n5
