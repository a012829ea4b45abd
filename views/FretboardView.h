#pragma once

#include "design/IdealSize.h"
#include "design/SidewaysViewport.h"
#include "design/Theme.h"
#include "theory/GuitarShape.h"
#include "theory/InstrumentTuning.h"
#include "theory/Scale.h"
#include "views/BriefHighlight.h"
#include "views/LiveNote.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace n5
{

/** The sizes the neck's grid is built from, in points; the defaults are the main page's. */
struct FretboardMetrics
{
    float openCellWidth = 40.0f;   ///< kept for callers; the open column is as wide as the fret columns
    float cellWidth = 40.0f;       ///< smallest and default column width
    float rowHeight = 34.0f;       ///< smallest and default string-row height
    float maxRowHeight = 50.0f;    ///< largest string-row height
    float numberRowHeight = 20.0f; ///< height of the fret-number row
    float maxDot = 34.0f;          ///< largest dot diameter

    bool operator== (const FretboardMetrics&) const = default;
};

/** One cell of the neck: row from the top (0 is the highest string), fret 0 (the open column) to 15. */
struct FretCellKey
{
    int row = 0;
    int fret = 0;

    bool operator== (const FretCellKey&) const = default;
};

/** What a cell's dot layer shows: the first case that holds, in this order. */
enum class FretMark
{
    live,      ///< the played note: green dot with its name
    finger,    ///< where the chord shape puts a finger
    mutedOpen, ///< "✕" in the open column of a string the shape does not play
    scale,     ///< a note of the scale (the root stronger)
    faint,     ///< no scale given: every cell shows a faint dot with its name
    none
};

/** Everything a cell draws, worked out from the view's inputs. */
struct FretCell
{
    std::int64_t midi = 0; ///< open string + fret; the capo never transposes
    int pitchClass = 0;    ///< 0…11, C = 0
    bool pressed = false;  ///< tapped in the last 0.35 s
    bool playable = false; ///< not below the capo
    bool capoFret = false; ///< the fret the capo sits on
    bool finger = false;
    bool muted = false; ///< the shape does not play this string
    bool inScale = false;
    bool root = false;
    bool live = false;
    FretMark mark = FretMark::none;
};

/** The neck of a tuning as a grid: one row per string with the highest on top, the open column
    and frets 1 to 15, fret numbers underneath. It marks a scale (or a picked chord's tones), the
    played note, a chord shape's fingers and muted strings, and a capo. The grid scrolls sideways
    by dragging or by horizontal wheel movement (shift with a vertical wheel); a vertical wheel is
    left to the page around it. A click on any cell reports the cell's MIDI number and lights the
    cell for 0.35 s. The view keeps no model: the caller passes every input. [message thread]
*/
class FretboardView final : public juce::Component,
                            public IdealSize
{
public:
    static constexpr int fretCount = 15;
    static constexpr int columnCount = fretCount + 1;
    static constexpr int highlightMs = 350;     ///< how long a tapped cell stays lit
    static constexpr float tapTolerance = 6.0f; ///< a click that moves further is a drag

    explicit FretboardView (const FretboardMetrics& metrics = {});
    ~FretboardView() override;

    /** The notes to mark; none: every cell shows a faint dot with its name. */
    void setScale (std::optional<Scale> newScale);
    /** The played note's MIDI number; only cells of exactly that number light up. */
    void setLiveMidi (std::optional<int> newLiveMidi);
    /** Colour of scale, root and finger dots and of the press highlight. */
    void setAccent (juce::Colour newAccent);
    /** The strings, lowest first, give the rows (highest on top) and their open notes. */
    void setTuning (const InstrumentTuning& newTuning);
    /** Fingers and muted strings; ignored unless it has one entry per string. */
    void setChordShape (std::optional<GuitarShape> newShape);
    /** Capo fret; below 1 means none. */
    void setCapo (int newCapo);
    /** Width the columns are sized to fill (a sixteenth each, never under cellWidth). */
    void setFillWidth (std::optional<float> newFillWidth);
    /** Height the rows are sized to fill, number row included (rows stay within their bounds). */
    void setFillHeight (std::optional<float> newFillHeight);
    void setMetrics (const FretboardMetrics& newMetrics);

    const std::optional<Scale>& getScale() const noexcept { return scale; }
    std::optional<int> getLiveMidi() const noexcept { return live.get(); }
    const InstrumentTuning& getTuning() const noexcept { return tuning; }
    const std::optional<GuitarShape>& getChordShape() const noexcept { return chordShape; }
    int getCapo() const noexcept { return capo; }
    const FretboardMetrics& getMetrics() const noexcept { return metrics; }

    /** Receives the tapped cell's MIDI number, once per tap, before the cell lights up. */
    std::function<void (int midi)> onTapNote;

    /** Column width W: cellWidth, or a sixteenth of fillWidth rounded down when that is wider. */
    static float columnWidth (const FretboardMetrics& metrics, std::optional<float> fillWidth);
    /** Row height H: rowHeight, or fillHeight less the number row shared by the strings (rounded
        down), kept within rowHeight…maxRowHeight (the maximum wins). */
    static float rowHeight (const FretboardMetrics& metrics, std::optional<float> fillHeight, std::size_t stringCount);
    /** Dot diameter for an inset: min(W, H) − inset, at least 6, at most maxDot (the maximum wins). */
    static float dotDiameter (float columnWidth, float rowHeight, float inset, float maxDot);

    /** The sizes in use now. */
    float columnWidth() const;
    float rowHeight() const;

    /** The whole grid: 16 columns by the strings' rows plus the number row. */
    Size neckSize() const;

    /** The grid's height at its own row height, whatever height it was last told to fill: the
        least a stretched neck needs. */
    float naturalHeight() const;

    /** One row per string. */
    int rowCount() const noexcept { return (int) tuning.strings.size(); }

    /** What the cell draws now. */
    FretCell cell (int row, int fret) const;

    /** A cell's rectangle, and a fret number's, in the grid's coordinates (see getNeck()). */
    juce::Rectangle<float> cellBounds (int row, int fret) const;
    juce::Rectangle<float> numberBounds (int fret) const;

    /** The cell under a point of the grid, if any (the number row has none). */
    std::optional<FretCellKey> cellAt (juce::Point<float> neckPosition) const;

    /** The text under a fret: "0" under the open column, the number under marker frets, else empty. */
    static juce::String fretNumber (int fret);

    /** The cell tapped last, while it is lit. */
    std::optional<FretCellKey> pressedKey() const noexcept { return pressed.get(); }

    /** The scrolling area and the grid inside it. */
    juce::Viewport& getViewport() noexcept;
    juce::Component& getNeck() noexcept;

    /** Takes the width offered (it scrolls); as high as the grid. */
    Size sizeThatFits (std::optional<float> width) const override;
    void resized() override;

private:
    class Neck;

    void press (FretCellKey key);
    void paintNeck (juce::Graphics& g) const;
    void paintCell (juce::Graphics& g, FretCellKey key) const;
    void paintDotLayer (juce::Graphics& g, const FretCell& fretCell, juce::Rectangle<float> area) const;
    void repaintMidi (std::int64_t midi);
    void geometryChanged();

    FretboardMetrics metrics;
    std::optional<Scale> scale;
    LiveNote live;
    juce::Colour accent = Theme::brass;
    InstrumentTuning tuning;
    std::optional<GuitarShape> chordShape;
    int capo = 0;
    std::optional<float> fillWidth, fillHeight;

    std::unique_ptr<SidewaysViewport> viewport;
    std::unique_ptr<Neck> neck;
    BriefHighlight<FretCellKey> pressed;
};

} // namespace n5
