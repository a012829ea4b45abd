#pragma once

#include "theory/DiatonicChord.h"
#include "theory/KeySelection.h"
#include "theory/KeyValueStore.h"
#include "theory/ListenerList.h"
#include "theory/Scale.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace n5
{

/** The three arrangements of the main page. */
enum class PageLayout
{
    desk,    ///< one scrolling column at full width: wide panes
    stacked, ///< tuner fixed on top, the key map scrolling below it
    split    ///< short panes with the tuner open: one scrolling column without the chords panel
};

/** The layout a pane of this size shows (unscaled points). */
PageLayout chooseLayout (double width, double height, bool tunerShut) noexcept;

/** The main page's own state: the picked chord and shape, the collapse flags, the pane size last
    measured, and the two settings every page of the process shares.

    It is the page's one listener on the key selection, so that a picked chord is cleared before
    anything redraws: a change of root, scale type or tuning ends the chord (a capo change keeps it).
    Setters that change nothing tell nobody.
    [message thread]
*/
class MainPageState final : private KeySelection::Listener
{
public:
    /** Settings of the page, written at once on change and shared by every page on the same store. */
    static constexpr std::string_view liveMapKey = "n5.liveMap";
    static constexpr std::string_view pianoOctaveKey = "n5.pianoOctave";

    /** Left and right margin of every piece in the desk layout. */
    static constexpr double deskMargin = 20.0;
    /** Widest the tuner and the key map column get in the stacked layout. */
    static constexpr double columnWidth = 900.0;
    /** Pane size assumed before the first measurement. */
    static constexpr double initialPaneWidth = 900.0, initialPaneHeight = 560.0;

    /** What one change touched. */
    struct Changes
    {
        bool key = false;         ///< root or scale type
        bool tuning = false;      ///< the current tuning (so maybe the instrument)
        bool capo = false;        ///< the capo fret
        bool chord = false;       ///< picked degree or shape index
        bool collapse = false;    ///< one of the five collapse flags
        bool capoPicking = false; ///< the capo fret chips opened or closed
        bool liveMap = false;
        bool pianoShift = false;
        bool paneSize = false; ///< paneSize and deskActive

        bool any() const noexcept;
    };

    struct Listener
    {
        virtual ~Listener() = default;
        /** The state already holds the new values. */
        virtual void mainPageStateChanged (const Changes& changes) = 0;
    };

    /** Both references must outlive this object. Reads the two settings from the store. */
    MainPageState (KeySelection& keySelection, KeyValueStore& settings);
    ~MainPageState() override;

    MainPageState (const MainPageState&) = delete;
    MainPageState& operator= (const MainPageState&) = delete;

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    KeySelection& keys() const noexcept { return keySelection; }

    //==============================================================================
    /** Degree (1 to 7) of the chord picked in the chords panel; none at start. */
    std::optional<int> selectedDegree() const noexcept { return degree; }
    /** Chosen guitar shape of the picked chord; never negative. */
    int shapeIndex() const noexcept { return shape; }

    /** A tap on a chord tag: picks it, or clears it when it was the one picked; the shape goes back to the first. */
    void tapChord (int chordDegree);
    /** A tap on a shape tag (negative values count as 0). */
    void setShapeIndex (int index);
    /** Ends the picked chord and its shape. */
    void clearChord();

    //==============================================================================
    bool tunerShut() const noexcept { return shut.tuner; }
    bool keyShut() const noexcept { return shut.key; }
    bool chordsShut() const noexcept { return shut.chords; }
    bool neckShut() const noexcept { return shut.neck; }
    bool pianoShut() const noexcept { return shut.piano; }
    bool capoPicking() const noexcept { return picking; }

    void setTunerShut (bool);
    void setKeyShut (bool);
    void setChordsShut (bool);
    void setNeckShut (bool);
    void setPianoShut (bool);
    void setCapoPicking (bool);

    //==============================================================================
    /** Light the played note on the map ("n5.liveMap", false when unset). */
    bool liveMap() const noexcept { return live; }
    void setLiveMap (bool on);

    /** Octave shift of the keyboard ("n5.pianoOctave", 0 when unset). Stored values outside -3...3
        are kept as they are until an octave button moves them back in. */
    std::int64_t pianoShift() const noexcept { return shift; }
    /** An octave button: the shift moves by delta and is kept within -3...3, also from a wild stored value. */
    void shiftPiano (int delta);

    //==============================================================================
    /** Records a measured pane size: paneSize, and deskActive with the desk layout's own test. */
    void noteSize (double width, double height);

    double paneWidth() const noexcept { return pane.width; }
    double paneHeight() const noexcept { return pane.height; }
    /** Whether the last measured pane passes the desk test. */
    bool deskActive() const noexcept { return desk; }
    /** The last measured pane is under 560 high: the tuner's compact sizes. */
    bool isSplit() const noexcept;
    /** The last measured pane is at least 560 high and not wide: the stacked layout gives the map a slot. */
    bool wideUpright() const noexcept;

    //==============================================================================
    /** The key as a scale; none while no scale type is chosen. */
    std::optional<Scale> scale() const;
    /** The picked chord among the key's diatonic chords; none without a pick, a scale or such a degree. */
    std::optional<DiatonicChord> selectedChord() const;

private:
    struct Shut
    {
        bool tuner = false, key = false, chords = false, neck = false, piano = false;
    };

    struct Size
    {
        double width = initialPaneWidth, height = initialPaneHeight;
    };

    void keySelectionChanged (KeySelection&, const KeySelection::Changes&) override;
    void setFlag (bool& flag, bool value, Changes changes);
    void announce (const Changes& changes);
    void settingChanged (const Changes& changes);

    KeySelection& keySelection;
    KeyValueStore& settings;
    ListenerList<Listener> listeners;

    std::optional<int> degree;
    int shape = 0;
    Shut shut;
    bool picking = false;
    bool live = false;
    std::int64_t shift = 0;
    bool desk = false;
    Size pane;
};

} // namespace n5
