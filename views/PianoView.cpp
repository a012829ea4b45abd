/*
 * Draws and hit-tests a piano keyboard whose keys are derived on demand from lowMidi, octaves and
 * includeTopC rather than stored. whiteMidis and blackKeys list the keys. The bounds methods turn
 * a white index into rectangles inside keyboardBounds, and fill and label pick each key's look
 * from the live note, the briefly pressed key and the scale. Setters repaint only on a real
 * change, and those that change the keyboard's extent also call idealSizeChanged. A tap reports
 * the key through onTapKey and then lights it in pressed; both pressed and LiveNote repaint single
 * keys through repaintKey.
 */
#include "views/PianoView.h"

#include "design/Shapes.h"
#include "design/Typography.h"
#include "services/Change.h"
#include "theory/NoteUtils.h"
#include "views/NoteNames.h"

#include <cmath>
#include <limits>

namespace n5
{

namespace
{

constexpr float labelPoints = 8.0f;
constexpr float outlineWidth = 1.0f;

// Pitch classes 1, 3, 6, 8 and 10 are the five black keys of an octave (C♯, D♯, F♯, G♯, A♯).
bool isBlack (std::int64_t midi)
{
    switch (NoteUtils::pitchClass (midi))
    {
        case 1:
        case 3:
        case 6:
        case 8:
        case 10:
            return true;
        default:
            return false;
    }
}

// The last MIDI number of a range, without overflow for any input (keys stay ints).
std::int64_t upperEnd (int lowMidi, int octaves, bool includeTopC)
{
    // Example: low 60, 2 octaves, no top C gives 60 + 24 - 1 = 83; with the top C it gives 84. The
    // sum is taken in 64 bits and clamped to INT_MAX, so the (int) casts of keys up to it stay in
    // range.
    const auto last = (std::int64_t) lowMidi + 12 * (std::int64_t) octaves - (includeTopC ? 0 : 1);
    return juce::jmin (last, (std::int64_t) std::numeric_limits<int>::max());
}

} // namespace

// The callback gets the previously and the newly lit key; each one present is repainted on its
// own, so a change of pressed key repaints only the keys involved.
PianoView::PianoView()
    : pressed (highlightMs, [this] (auto old, auto now) {
          for (const auto& changed : { old, now })
              if (changed)
                  repaintKey (*changed);
      })
{
}
PianoView::~PianoView() = default;

//==============================================================================
void PianoView::setScale (std::optional<Scale> newScale)
{
    if (changeValue (scale, std::move (newScale)))
        repaint();
}

void PianoView::setLiveMidi (std::optional<int> newLiveMidi)
{
    // A move between two live notes repaints just those two keys; a note appearing or vanishing
    // repaints everything, because fill fades every scale tint while any note is live.
    live.set (
        newLiveMidi, [this] { repaint(); }, [this] (int midi) { repaintKey (midi); });
}

void PianoView::setRange (int newLowMidi, int newOctaves, bool newIncludeTopC)
{
    // A new range changes which keys exist and the fixed-width ideal size, so a full repaint and
    // idealSizeChanged follow; an identical range does nothing.
    if (lowMidi == newLowMidi && octaves == newOctaves && includeTopC == newIncludeTopC)
        return;

    lowMidi = newLowMidi;
    octaves = newOctaves;
    includeTopC = newIncludeTopC;
    repaint();
    idealSizeChanged();
}

void PianoView::setShowOctaveLabels (bool shouldShow)
{
    if (changeValue (showOctaveLabels, shouldShow))
        repaint();
}

void PianoView::setKeyboardHeight (float newHeight)
{
    // Height feeds both keyboardBounds and sizeThatFits, hence the size notification after the
    // repaint.
    if (! changeValue (keyboardHeight, newHeight))
        return;

    repaint();
    idealSizeChanged();
}

void PianoView::setAccent (juce::Colour newAccent)
{
    if (changeValue (accent, newAccent))
        repaint();
}

void PianoView::setWhiteKeyWidth (std::optional<float> newWidth)
{
    if (! changeValue (fixedWhiteKeyWidth, newWidth))
        return;

    repaint();
    idealSizeChanged();
}

//==============================================================================
std::vector<int> PianoView::whiteMidis (int low, int octaveCount, bool topC)
{
    std::vector<int> whites;

    // The counter is 64-bit so the loop still ends when last is INT_MAX. Example: 60 over one
    // octave without the top C walks 60…71 and keeps 7 white keys.
    for (auto midi = (std::int64_t) low, last = upperEnd (low, octaveCount, topC); midi <= last; ++midi)
        if (! isBlack (midi))
            whites.push_back ((int) midi);

    return whites;
}

int PianoView::whiteKeyCount() const noexcept
{
    int count = 0;

    // Same walk as whiteMidis, but only counting, so the geometry methods that call it on every
    // key allocate no vector.
    for (auto midi = (std::int64_t) lowMidi, last = upperEnd (lowMidi, octaves, includeTopC); midi <= last; ++midi)
        count += isBlack (midi) ? 0 : 1;

    return count;
}

std::vector<PianoView::BlackKey> PianoView::blackKeys (int low, int octaveCount, bool topC)
{
    const auto whites = whiteMidis (low, octaveCount, topC);
    const auto last = upperEnd (low, octaveCount, topC);
    std::vector<BlackKey> blacks;

    // A black key is sought just above each white key except the last, and its whiteIndex is i +
    // 1, the white key to its right. Example: whites 60, 62, 64, 65 give 61 (index 1) and 63
    // (index 2); 65 is white, so none follows 64. A range starting on a black number skips that
    // key.
    for (std::size_t i = 0; i + 1 < whites.size(); ++i)
    {
        const auto midi = (std::int64_t) whites[i] + 1;

        if (isBlack (midi) && midi <= last)
            blacks.push_back ({ (int) midi, (int) i + 1 });
    }

    return blacks;
}

juce::Colour PianoView::fill (int midi, bool white) const
{
    // The order sets priority: live beats pressed, pressed beats any scale tint, so a live root
    // key shows the signal colour.
    if (live.get() == midi)
        return Theme::signal;

    if (pressed.get() == midi)
        return accent;

    if (! scale)
        return white ? plainWhite : plainBlack;

    // A played note pushes the key's tint into the background.
    const auto fade = live.get() ? 0.45f : 1.0f;
    const auto pitchClass = NoteUtils::pitchClass (midi);

    // Example with full-alpha accent: alone, the root is opaque, a white scale key 0.45 and a
    // black one 0.6; with a live note these become 0.45, about 0.2 and 0.27.
    if (pitchClass == NoteUtils::pitchClass (scale->root))
        return accent.withMultipliedAlpha (fade);

    if (scale->pitchClasses().test ((std::size_t) pitchClass))
        return accent.withMultipliedAlpha ((white ? 0.45f : 0.6f) * fade);

    return white ? plainWhite : plainBlack;
}

juce::String PianoView::label (int midi) const
{
    // The live key always shows its name with octave, whatever the label mode.
    if (live.get() == midi)
        return NoteNames::withOctave (midi);

    const auto pitchClass = NoteUtils::pitchClass (midi);

    if (showOctaveLabels)
        return pitchClass == 0 ? "C" + juce::String (midi / 12 - 1) : juce::String();

    return NoteNames::sharp (pitchClass);
}

//==============================================================================
float PianoView::whiteKeyWidth() const
{
    if (fixedWhiteKeyWidth)
        return *fixedWhiteKeyWidth;

    // With no white keys the width is 0 instead of a division by zero, and keyAt then rejects
    // every point.
    const auto count = whiteKeyCount();
    return count > 0 ? (float) getWidth() / (float) count : 0.0f;
}

juce::Rectangle<float> PianoView::keyboardBounds() const
{
    const auto local = getLocalBounds().toFloat();
    // A fixed key width makes the keyboard whiteKeyCount × width wide, centred in the view and
    // overhanging both sides equally if wider; its height is always keyboardHeight, centred too.
    const auto width = fixedWhiteKeyWidth ? (float) whiteKeyCount() * *fixedWhiteKeyWidth : local.getWidth();
    return local.withSizeKeepingCentre (width, keyboardHeight);
}

juce::Rectangle<float> PianoView::whiteKeyBounds (int whiteIndex) const
{
    const auto keyboard = keyboardBounds();
    const auto w = whiteKeyWidth();
    return { keyboard.getX() + (float) whiteIndex * w, keyboard.getY(), w, keyboard.getHeight() };
}

juce::Rectangle<float> PianoView::blackKeyBounds (int whiteIndex) const
{
    const auto keyboard = keyboardBounds();
    const auto w = whiteKeyWidth();
    const auto width = blackKeyScale * w;
    // The rectangle is centred on the left edge of white key whiteIndex and top-aligned with the
    // whites. Example: w = 20, height 118 gives 12.4 by 73.16, starting 6.2 left of that edge.
    return { keyboard.getX() + (float) whiteIndex * w - width / 2.0f, keyboard.getY(), width, blackKeyScale * keyboard.getHeight() };
}

juce::Rectangle<float> PianoView::labelBounds (int whiteIndex) const
{
    const auto key = whiteKeyBounds (whiteIndex);
    const auto height = Fonts::mono (labelPoints, FontWeight::medium).getHeight();
    // The band is one line of the label font high, its bottom labelInset above the key's bottom
    // edge.
    return key.withTop (key.getBottom() - labelInset - height).withHeight (height);
}

std::optional<int> PianoView::keyAt (juce::Point<float> position) const
{
    // Black keys lie over the white ones and win.
    for (const auto& black : blackKeys())
        if (blackKeyBounds (black.whiteIndex).contains (position))
            return black.midi;

    // Only a point inside the keyboard reaches the white-key lookup.
    const auto keyboard = keyboardBounds();
    const auto whites = whiteMidis();
    const auto w = whiteKeyWidth();

    if (whites.empty() || w <= 0.0f || ! keyboard.contains (position))
        return std::nullopt;

    // The white index is the floor of the x offset over the key width, e.g. offset 45 with w = 20
    // gives 2. jlimit keeps rounding at the right edge from indexing past the last key.
    const auto index = juce::jlimit (0, (int) whites.size() - 1, (int) std::floor ((position.x - keyboard.getX()) / w));
    return whites[(std::size_t) index];
}

//==============================================================================
void PianoView::paint (juce::Graphics& g)
{
    const auto whites = whiteMidis();

    for (std::size_t i = 0; i < whites.size(); ++i)
    {
        const auto midi = whites[i];
        const auto key = whiteKeyBounds ((int) i);

        // Keys outside the dirty region are skipped, which keeps repaintKey's one-key repaints
        // cheap.
        if (! g.clipRegionIntersects (key.getSmallestIntegerContainer()))
            continue;

        g.setColour (fill (midi, true));
        Shapes::fill (g, key, whiteKeyRadius);
        g.setColour (juce::Colours::black.withAlpha (0.4f));
        Shapes::strokeInside (g, key, whiteKeyRadius, outlineWidth);

        g.setColour (Theme::onBrass.withAlpha (0.65f));
        Text::draw (g, label (midi), Fonts::mono (labelPoints, live.get() == midi ? FontWeight::bold : FontWeight::medium),
                    labelBounds ((int) i), juce::Justification::centredBottom);
    }

    // Painted after every white key so each black key lies over its neighbours; any black key
    // touching a white key's dirty rectangle is redrawn here as well.
    for (const auto& black : blackKeys())
    {
        const auto key = blackKeyBounds (black.whiteIndex);

        if (! g.clipRegionIntersects (key.getSmallestIntegerContainer()))
            continue;

        g.setColour (fill (black.midi, false));
        Shapes::fill (g, key, blackKeyRadius);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        Shapes::strokeInside (g, key, blackKeyRadius, outlineWidth);
    }
}

void PianoView::mouseUp (const juce::MouseEvent& e)
{
    // Only a release within tapTolerance of the press counts, and the key is looked up where the
    // press began, not where the mouse was released.
    if (! e.mods.isLeftButtonDown() || e.getScreenPosition().toFloat().getDistanceFrom (e.getMouseDownScreenPosition().toFloat()) > tapTolerance)
        return;

    if (const auto key = keyAt (e.mouseDownPosition))
        tap (*key);
}

void PianoView::tap (int midi)
{
    if (! onTapKey)
        return;

    // onTapKey may delete this view, so the SafePointer keeps pressed from being touched
    // afterwards.
    const SafePointer<PianoView> self (this);
    onTapKey (midi);

    if (self != nullptr)
        pressed.light (midi);
}

void PianoView::repaintKey (int midi)
{
    // White keys are searched first, then black ones; a number outside the range repaints nothing.
    const auto whites = whiteMidis();

    for (std::size_t i = 0; i < whites.size(); ++i)
        if (whites[i] == midi)
            return repaint (whiteKeyBounds ((int) i).getSmallestIntegerContainer());

    for (const auto& black : blackKeys())
        if (black.midi == midi)
            return repaint (blackKeyBounds (black.whiteIndex).getSmallestIntegerContainer());
}

//==============================================================================
Size PianoView::sizeThatFits (std::optional<float> width) const
{
    // With a fixed key width the view asks for exactly the keyboard's width; otherwise it takes
    // the offered width, or 0 when none is offered.
    if (fixedWhiteKeyWidth)
        return { (float) whiteKeyCount() * *fixedWhiteKeyWidth, keyboardHeight };

    return { width.value_or (0.0f), keyboardHeight };
}

} // namespace n5
