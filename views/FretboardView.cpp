/*
 * Draws a tuning's neck as a scrolling grid and turns still clicks on it into notes. FretboardView
 * owns a SidewaysViewport that shows a Neck child; the Neck hands painting back to paintNeck and
 * taps to press. Each setter stores its input and repaints the neck when changeValue reports a
 * change, or calls geometryChanged when sizes may change. Painting goes cell by cell: cell() works
 * out a FretCell from the tuning, capo, shape, scale, live note and pressed highlight, and
 * paintCell and paintDotLayer draw it. press reports the note through onTapNote and then lights
 * the cell, and the highlight's callback repaints only the old and new cells.
 */
#include "views/FretboardView.h"

#include "design/Typography.h"
#include "services/Change.h"
#include "theory/NoteUtils.h"
#include "theory/Theory.h"
#include "views/NoteNames.h"

#include <cmath>
#include <limits>

namespace n5
{

namespace
{

// Line thicknesses in points: nutWidth is the open column's right edge and wireWidth is every
// other fret's.
constexpr float stringLineHeight = 1.0f;
constexpr float nutWidth = 3.0f;
constexpr float wireWidth = 1.0f;
constexpr float capoBarWidth = 3.0f;
// Applied to the dots of cells below the capo, unless the cell is pressed or live.
constexpr float dimmedOpacity = 0.25f;

// Dot insets from the smaller cell side.
constexpr float strongInset = 4.0f; // live and finger dots
constexpr float scaleInset = 6.0f;  // scale dots and the press highlight
constexpr float faintInset = 10.0f; // chromatic dots without a scale

// Clamps a cell's 64-bit MIDI number into int range for onTapNote, so a value above INT_MAX
// reports INT_MAX instead of wrapping.
int saturatedInt (std::int64_t value)
{
    return (int) juce::jlimit<std::int64_t> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value);
}

// Centres a square of the diameter on the area, so the dot stays round and centred in a cell of
// any shape.
void drawDot (juce::Graphics& g, juce::Rectangle<float> area, float diameter, juce::Colour colour)
{
    g.setColour (colour);
    g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (area.getCentre()));
}

void drawName (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& text, const juce::Font& font, juce::Colour colour)
{
    g.setColour (colour);
    Text::draw (g, text, font, area, juce::Justification::centred);
}

} // namespace

//==============================================================================
class FretboardView::Neck final : public juce::Component
{
public:
    explicit Neck (FretboardView& ownerView) : owner (ownerView) { setOpaque (false); }

    void paint (juce::Graphics& g) override { owner.paintNeck (g); }

    // Distance is measured in screen coordinates because a drag scrolls the neck along with the
    // pointer, so positions relative to the neck barely move.
    void mouseUp (const juce::MouseEvent& e) override
    {
        // Drags scroll the neck; only a click that stays put is a tap.
        if (! e.mods.isLeftButtonDown() || e.getScreenPosition().toFloat().getDistanceFrom (e.getMouseDownScreenPosition().toFloat()) > tapTolerance)
            return;

        // The cell under the press is used, not the one under the release; the number row and
        // points outside the grid give no cell and so no tap.
        if (const auto key = owner.cellAt (e.mouseDownPosition))
            owner.press (*key);
    }

private:
    // The owning view holds this Neck in a unique_ptr, so the owner outlives it.
    FretboardView& owner;
};

//==============================================================================
FretboardView::FretboardView (const FretboardMetrics& sizes)
    : metrics (sizes),
      viewport (std::make_unique<SidewaysViewport>()),
      neck (std::make_unique<Neck> (*this)),
      pressed (highlightMs, [this] (auto old, auto now) {
          // Repaints the unlit and the newly lit cell; a key lit before the tuning lost strings
          // can name a row that no longer exists, so it is skipped.
          for (const auto& changed : { old, now })
              if (changed && changed->row < rowCount())
                  neck->repaint (cellBounds (changed->row, changed->fret).getSmallestIntegerContainer());
      })
{
    // false leaves ownership with the neck's unique_ptr, so the viewport never deletes it.
    viewport->setViewedComponent (neck.get(), false);
    addAndMakeVisible (*viewport);
    // Sizes the neck to the default tuning and metrics before anything is painted.
    geometryChanged();
}

FretboardView::~FretboardView()
{
    // Members are destroyed in reverse order, so neck goes before viewport; detaching first keeps
    // the viewport from holding a deleted component.
    viewport->setViewedComponent (nullptr, false);
}

juce::Viewport& FretboardView::getViewport() noexcept { return *viewport; }
juce::Component& FretboardView::getNeck() noexcept { return *neck; }

void FretboardView::setScale (std::optional<Scale> newScale)
{
    if (changeValue (scale, std::move (newScale)))
        neck->repaint();
}

void FretboardView::setLiveMidi (std::optional<int> newLiveMidi)
{
    live.set (
        newLiveMidi, [this] { neck->repaint(); }, [this] (int midi) { repaintMidi (midi); });
}

void FretboardView::setAccent (juce::Colour newAccent)
{
    if (changeValue (accent, newAccent))
        neck->repaint();
}

void FretboardView::setTuning (const InstrumentTuning& newTuning)
{
    if (tuning == newTuning)
        return;

    // Only the string count changes the grid's height; new open notes with the same count need
    // only a repaint.
    const auto rowsChanged = tuning.strings.size() != newTuning.strings.size();
    tuning = newTuning;

    if (rowsChanged)
        geometryChanged();
    else
        neck->repaint();
}

void FretboardView::setChordShape (std::optional<GuitarShape> newShape)
{
    if (changeValue (chordShape, newShape))
        neck->repaint();
}

void FretboardView::setCapo (int newCapo)
{
    if (changeValue (capo, newCapo))
        neck->repaint();
}

void FretboardView::setFillWidth (std::optional<float> newFillWidth)
{
    if (changeValue (fillWidth, newFillWidth))
        geometryChanged();
}

void FretboardView::setFillHeight (std::optional<float> newFillHeight)
{
    if (changeValue (fillHeight, newFillHeight))
        geometryChanged();
}

void FretboardView::setMetrics (const FretboardMetrics& newMetrics)
{
    if (changeValue (metrics, newMetrics))
        geometryChanged();
}

// The neck is sized first because resized reads its height to place the viewport; the IdealSize
// base is told last, once the layout is settled.
void FretboardView::geometryChanged()
{
    const auto size = neckSize();
    neck->setSize ((int) std::ceil (size.width), (int) std::ceil (size.height));
    resized();
    neck->repaint();
    idealSizeChanged();
}

//==============================================================================
float FretboardView::columnWidth (const FretboardMetrics& m, std::optional<float> fill)
{
    if (! fill)
        return m.cellWidth;

    // A sixteenth, one share per column: a fill of 700 gives floor(43.75) = 43, wider than 40, so
    // 43; a fill of 500 gives 31, so 40.
    return juce::jmax (m.cellWidth, std::floor (*fill * 0.0625f));
}

float FretboardView::rowHeight (const FretboardMetrics& m, std::optional<float> fill, std::size_t stringCount)
{
    if (! fill || stringCount == 0)
        return m.rowHeight;

    // With a 20-point number row and 6 strings, a fill of 200 shares 30 and rises to 34; a fill of
    // 380 shares 60 and is capped at 50.
    const auto share = std::floor ((*fill - m.numberRowHeight) / (float) stringCount);
    return juce::jmin (juce::jmax (m.rowHeight, share), m.maxRowHeight);
}

float FretboardView::dotDiameter (float w, float h, float inset, float maxDot)
{
    // For a 40 × 34 cell with inset 4 this gives 30; maxDot is applied last, so it wins even over
    // the 6-point floor.
    return juce::jmin (juce::jmax (juce::jmin (w, h) - inset, 6.0f), maxDot);
}

float FretboardView::columnWidth() const { return columnWidth (metrics, fillWidth); }
float FretboardView::rowHeight() const { return rowHeight (metrics, fillHeight, tuning.strings.size()); }

Size FretboardView::neckSize() const
{
    return { (float) columnCount * columnWidth(), (float) rowCount() * rowHeight() + metrics.numberRowHeight };
}

float FretboardView::naturalHeight() const
{
    // Ignores fillHeight, so this is the height at metrics.rowHeight.
    return (float) rowCount() * rowHeight (metrics, std::nullopt, tuning.strings.size()) + metrics.numberRowHeight;
}

juce::Rectangle<float> FretboardView::cellBounds (int row, int fret) const
{
    const auto w = columnWidth();
    const auto h = rowHeight();
    return { (float) fret * w, (float) row * h, w, h };
}

juce::Rectangle<float> FretboardView::numberBounds (int fret) const
{
    const auto w = columnWidth();
    return { (float) fret * w, (float) rowCount() * rowHeight(), w, metrics.numberRowHeight };
}

std::optional<FretCellKey> FretboardView::cellAt (juce::Point<float> p) const
{
    // Negative points are rejected here because the int cast below truncates toward zero, which
    // would map -0.5 into column 0.
    if (p.x < 0.0f || p.y < 0.0f)
        return std::nullopt;

    const auto fret = (int) std::floor (p.x / columnWidth());
    const auto row = (int) std::floor (p.y / rowHeight());

    // Rows at or past rowCount are the number row, which has no cells.
    if (fret >= columnCount || row >= rowCount())
        return std::nullopt;

    return FretCellKey { row, fret };
}

juce::String FretboardView::fretNumber (int fret)
{
    if (fret == 0 || Theory::isMarkerFret (fret))
        return juce::String (fret);

    return {};
}

//==============================================================================
FretCell FretboardView::cell (int row, int fret) const
{
    FretCell c;
    const auto count = tuning.strings.size();
    // Strings are stored lowest first, so row 0 reads the last string; row must be below the
    // string count.
    const auto stringIndex = count - 1 - (std::size_t) row; // rows run from the highest string

    // 64-bit so adding the fret cannot overflow; the capo plays no part in the pitch.
    c.midi = (std::int64_t) tuning.strings[stringIndex].midi + fret;
    c.pitchClass = NoteUtils::pitchClass (c.midi);
    c.pressed = pressed.get() == FretCellKey { row, fret };
    // With a capo on fret 3, frets 0 to 2 are dimmed and the capo fret itself stays playable.
    c.playable = capo <= 0 || fret >= capo;
    c.capoFret = capo > 0 && fret == capo;

    // The shape's frets are indexed like the tuning's strings, lowest first, so a shape whose
    // length differs from the string count is ignored.
    if (chordShape && chordShape->frets.size() == count)
    {
        const auto shapeFret = chordShape->frets[stringIndex];
        c.finger = shapeFret >= 0 && shapeFret == fret;
        c.muted = shapeFret == GuitarShape::muted;
    }

    if (scale)
    {
        c.inScale = scale->pitchClasses().test ((std::size_t) c.pitchClass);
        c.root = c.pitchClass == NoteUtils::pitchClass (scale->root);
    }

    c.live = live.get() && (std::int64_t) *live.get() == c.midi;

    // The first flag that holds picks the mark; with a scale, cells outside it get FretMark::none
    // and draw no dot.
    if (c.live)
        c.mark = FretMark::live;
    else if (c.finger)
        c.mark = FretMark::finger;
    else if (c.muted && fret == 0)
        c.mark = FretMark::mutedOpen;
    else if (c.inScale)
        c.mark = FretMark::scale;
    else if (! scale)
        c.mark = FretMark::faint;

    return c;
}

//==============================================================================
void FretboardView::paintNeck (juce::Graphics& g) const
{
    // Cells outside the clip are skipped, so a single-cell repaint draws only that cell; the
    // number row is drawn every time.
    for (int row = 0; row < rowCount(); ++row)
        for (int fret = 0; fret < columnCount; ++fret)
            if (g.clipRegionIntersects (cellBounds (row, fret).getSmallestIntegerContainer()))
                paintCell (g, { row, fret });

    const auto font = Fonts::mono (9.0f, FontWeight::medium);
    g.setColour (Theme::inkFaint);

    for (int fret = 0; fret < columnCount; ++fret)
        Text::draw (g, fretNumber (fret), font, numberBounds (fret), juce::Justification::centred);
}

void FretboardView::paintCell (juce::Graphics& g, FretCellKey key) const
{
    const auto area = cellBounds (key.row, key.fret);
    const auto c = cell (key.row, key.fret);
    const auto open = key.fret == 0;

    // The open column has no string line, so the open-string names sit on a plain background.
    if (! open)
    {
        g.setColour (Theme::ink.withAlpha (0.16f));
        g.fillRect (area.withSizeKeepingCentre (area.getWidth(), stringLineHeight));
    }

    if (c.capoFret)
    {
        g.setColour (Theme::brass.withAlpha (0.14f));
        g.fillRect (area);
    }

    // Only the dots dim below the capo; lines, wires and the capo stay as they are.
    const auto opacity = c.playable || c.pressed || c.live ? 1.0f : dimmedOpacity;

    // The transparency layer is clipped to the cell, so its cost stays within this cell.
    if (opacity < 1.0f)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (area.getSmallestIntegerContainer());
        g.beginTransparencyLayer (opacity);
        paintDotLayer (g, c, area);
        g.endTransparencyLayer();
    }
    else
    {
        paintDotLayer (g, c, area);
    }

    // The wire is drawn after the dots, along the cell's right edge, so a dot never covers it.
    g.setColour (Theme::ink.withAlpha (open ? 0.55f : 0.14f));
    const auto wire = open ? nutWidth : wireWidth;
    g.fillRect (area.withLeft (area.getRight() - wire));

    // The capo bar sits on the capo fret's left edge and is drawn last, above the dots and the
    // wire.
    if (c.capoFret)
    {
        g.setColour (Theme::brass);
        g.fillRect (area.withWidth (capoBarWidth));
    }
}

void FretboardView::paintDotLayer (juce::Graphics& g, const FretCell& c, juce::Rectangle<float> area) const
{
    const auto w = columnWidth();
    const auto h = rowHeight();
    auto diameter = [&] (float inset) { return dotDiameter (w, h, inset, metrics.maxDot); };
    const auto& name = NoteNames::sharp (c.pitchClass);
    const auto liveShown = live.get().has_value();
    const auto shapeShown = chordShape.has_value();

    switch (c.mark)
    {
        case FretMark::live:
        case FretMark::finger:
            drawDot (g, area, diameter (strongInset), c.mark == FretMark::live ? Theme::signal : accent);
            drawName (g, area, name, Fonts::mono (12.0f, FontWeight::bold), Theme::onBrass);
            break;

        case FretMark::mutedOpen:
            drawName (g, area, NoteNames::cross(), Fonts::mono (12.0f, FontWeight::medium), Theme::ink.withAlpha (0.35f));
            break;

        case FretMark::scale:
        {
            // A live note or a chord shape pushes the scale into the background.
            const auto circleFade = (liveShown ? 0.5f : 1.0f) * (shapeShown ? 0.3f : 1.0f);
            const auto textFade = (liveShown ? 0.6f : 1.0f) * (shapeShown ? 0.4f : 1.0f);
            // The root's dot is the full accent and other scale notes get 0.32 of its alpha,
            // before the fades below.
            const auto circle = c.root ? accent : accent.withMultipliedAlpha (0.32f);
            drawDot (g, area, diameter (scaleInset), circle.withMultipliedAlpha (circleFade));
            drawName (g, area, name, Fonts::mono (11.0f, FontWeight::semibold),
                      (c.root ? Theme::onBrass : Theme::ink).withMultipliedAlpha (textFade));
            break;
        }

        case FretMark::faint:
            drawDot (g, area, diameter (faintInset), Theme::ink.withAlpha (0.05f));
            drawName (g, area, name, Fonts::mono (10.0f, FontWeight::medium), Theme::ink.withAlpha (liveShown ? 0.28f : 0.5f));
            break;

        case FretMark::none:
            break;
    }

    // The press highlight is drawn over whatever mark the cell already shows.
    if (c.pressed)
    {
        drawDot (g, area, diameter (scaleInset), accent.withMultipliedAlpha (0.5f));
        drawName (g, area, name, Fonts::mono (11.0f, FontWeight::semibold), Theme::ink);
    }
}

void FretboardView::repaintMidi (std::int64_t midi)
{
    const auto count = tuning.strings.size();

    for (std::size_t row = 0; row < count; ++row)
    {
        // Rows run from the highest string, as in cell(): an open string of 40 and a note of 45
        // light fret 5 of that row; frets outside 0 to 15 are skipped.
        const auto fret = midi - tuning.strings[count - 1 - row].midi;

        if (fret >= 0 && fret < columnCount)
            neck->repaint (cellBounds ((int) row, (int) fret).getSmallestIntegerContainer());
    }
}

//==============================================================================
void FretboardView::press (FretCellKey key)
{
    // onTapNote may delete this view, so the highlight is lit only if the view still exists after
    // the callback.
    const SafePointer<FretboardView> self (this);

    if (onTapNote)
        onTapNote (saturatedInt (cell (key.row, key.fret).midi));

    if (self != nullptr)
        pressed.light (key);
}

//==============================================================================
Size FretboardView::sizeThatFits (std::optional<float> width) const
{
    // The height is always the grid's; the offered width is taken whole because the grid scrolls
    // sideways.
    const auto size = neckSize();
    return { width.value_or (size.width), size.height };
}

void FretboardView::resized()
{
    // The grid keeps its own height; a taller view centres it.
    const auto height = juce::jmin (getHeight(), neck->getHeight());
    // A view 300 high with a 224-high grid gets a 224-high viewport with 38 points above and
    // below; a shorter view gives the viewport its own height.
    viewport->setBounds (getLocalBounds().withSizeKeepingCentre (getWidth(), height));
}

} // namespace n5
