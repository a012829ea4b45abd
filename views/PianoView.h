#pragma once

#include "design/IdealSize.h"
#include "design/Theme.h"
#include "theory/Scale.h"
#include "views/BriefHighlight.h"
#include "views/LiveNote.h"

#include <functional>
#include <optional>
#include <vector>

namespace n5
{

/** A piano keyboard over a range of octaves. Keys of a scale are tinted in the accent, the root
    fully; the played key lights green; white keys carry small labels (pitch names, or octave marks
    on the Cs only). A click on a key reports its MIDI number and, only when someone listens,
    lights the key for 0.3 s. The view keeps no model: the caller passes every input.
    [message thread]
*/
class PianoView final : public juce::Component,
                        public IdealSize
{
public:
    /** A black key and the index of the white key just right of it (its centre sits on their boundary). */
    struct BlackKey
    {
        int midi = 0;
        int whiteIndex = 0;

        bool operator== (const BlackKey&) const = default;
    };

    static constexpr int highlightMs = 300;       ///< how long a tapped key stays lit
    static constexpr float tapTolerance = 6.0f;   ///< a click that moves further is no tap
    static constexpr float blackKeyScale = 0.62f; ///< black keys' share of a white key's width and height
    static constexpr float whiteKeyRadius = 4.0f;
    static constexpr float blackKeyRadius = 3.0f;
    static constexpr float labelInset = 4.0f; ///< white-key labels sit this far above the bottom edge
    static inline const juce::Colour plainWhite { 234, 232, 226 };
    static inline const juce::Colour plainBlack { 27, 29, 33 };

    PianoView();
    ~PianoView() override;

    /** The keys to tint; none: no key is tinted. */
    void setScale (std::optional<Scale> newScale);
    /** The played note; that key alone (octave included) lights up. */
    void setLiveMidi (std::optional<int> newLiveMidi);
    /** The range: from lowMidi (the first white key at or above it is drawn first) over a number
        of octaves, plus the closing C when includeTopC. Keep octaves ≥ 1, or 0 with the top C. */
    void setRange (int lowMidi, int octaves, bool includeTopC);
    /** true: only the Cs are labelled, with their octave ("C4"); false: every white key shows its name. */
    void setShowOctaveLabels (bool shouldShow);
    /** Height of the white keys and of the view. */
    void setKeyboardHeight (float newHeight);
    /** Colour of the root, scale and pressed keys. */
    void setAccent (juce::Colour newAccent);
    /** Fixed white-key width, the keyboard centred; none: the keys share the view's width. */
    void setWhiteKeyWidth (std::optional<float> newWidth);

    const std::optional<Scale>& getScale() const noexcept { return scale; }
    std::optional<int> getLiveMidi() const noexcept { return live.get(); }
    int getLowMidi() const noexcept { return lowMidi; }
    int getOctaves() const noexcept { return octaves; }
    float getKeyboardHeight() const noexcept { return keyboardHeight; }

    /** Receives the tapped key's MIDI number, once per tap, before the key lights up. Without
        it a tap does nothing at all. */
    std::function<void (int midi)> onTapKey;

    /** The white keys of a range, ascending. */
    static std::vector<int> whiteMidis (int lowMidi, int octaves, bool includeTopC);
    /** The black keys of a range, each right of a white key of the range, ascending. */
    static std::vector<BlackKey> blackKeys (int lowMidi, int octaves, bool includeTopC);

    /** The keys of the current range. */
    std::vector<int> whiteMidis() const { return whiteMidis (lowMidi, octaves, includeTopC); }
    // Key geometry asks this for every key of every paint: counted, not listed.
    int whiteKeyCount() const noexcept;
    std::vector<BlackKey> blackKeys() const { return blackKeys (lowMidi, octaves, includeTopC); }

    /** A key's colour now (live, pressed, root, in scale, plain: the first that holds). */
    juce::Colour fill (int midi, bool white) const;

    /** A white key's label now: the full name when live, else "C" and octave on Cs (others empty)
        with octave labels, else the pitch name. */
    juce::String label (int midi) const;

    /** Where the keyboard sits in the view, and a white key's width in it. */
    juce::Rectangle<float> keyboardBounds() const;
    float whiteKeyWidth() const;

    /** Keys' rectangles in view coordinates: a white key by its index, a black key by its whiteIndex. */
    juce::Rectangle<float> whiteKeyBounds (int whiteIndex) const;
    juce::Rectangle<float> blackKeyBounds (int whiteIndex) const;

    /** Where a white key's label is drawn. */
    juce::Rectangle<float> labelBounds (int whiteIndex) const;

    /** The key under a point (black keys first), if any. */
    std::optional<int> keyAt (juce::Point<float> position) const;

    /** The key tapped last, while it is lit. */
    std::optional<int> pressedMidi() const noexcept { return pressed.get(); }

    /** With a fixed key width its own width, else the width offered; keyboardHeight high. */
    Size sizeThatFits (std::optional<float> width) const override;

    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    void tap (int midi);
    void repaintKey (int midi);

    std::optional<Scale> scale;
    LiveNote live;
    int lowMidi = 60;
    int octaves = 2;
    bool includeTopC = false;
    bool showOctaveLabels = false;
    float keyboardHeight = 118.0f;
    juce::Colour accent = Theme::brass;
    std::optional<float> fixedWhiteKeyWidth;
    BriefHighlight<int> pressed;
};

} // namespace n5
