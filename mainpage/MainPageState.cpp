/*
 * Keeps the main page's state and chooses the page layout from the pane size. chooseLayout tests
 * desk first, then stacked when the pane is tall or the tuner is shut, else split. Each state
 * object listens to the key selection and registers in a process-wide list; a key or tuning change
 * clears a picked chord before anything is announced. Setters compare before writing and announce
 * only real changes. The two stored settings are written to the store, then every page on the same
 * store rereads them and announces.
 */
#include "mainpage/MainPageState.h"

#include <algorithm>

namespace n5
{

namespace
{
constexpr double deskMinWidth = 900.0;
constexpr double fullHeight = 560.0;
constexpr std::int64_t shiftLimit = 3;

bool passesDeskTest (double width, double height) noexcept
{
    // Example: 1000×600 passes; 900×900 fails because the height is not less than the width.
    return height >= fullHeight && width >= deskMinWidth && height < width;
}

// Every page of the process, so that a setting changed in one window shows in the others.
std::vector<MainPageState*>& allPages()
{
    static std::vector<MainPageState*> pages;
    return pages;
}
} // namespace

PageLayout chooseLayout (double width, double height, bool tunerShut) noexcept
{
    if (passesDeskTest (width, height))
        return PageLayout::desk;

    // Example: 800×400 with the tuner shut is stacked; with it open it is split.
    if (height >= fullHeight || tunerShut)
        return PageLayout::stacked;

    return PageLayout::split;
}

bool MainPageState::Changes::any() const noexcept
{
    // An empty change makes announce tell nobody.
    return key || tuning || capo || chord || collapse || capoPicking || liveMap || pianoShift || paneSize;
}

//==============================================================================
MainPageState::MainPageState (KeySelection& keys, KeyValueStore& store)
    : keySelection (keys), settings (store), live (store.getBool (liveMapKey, false)), shift (store.getInt (pianoOctaveKey, 0))
{
    keySelection.addListener (this);
    // Removed in the destructor, so settingChanged never reaches a destroyed page.
    allPages().push_back (this);
}

MainPageState::~MainPageState()
{
    std::erase (allPages(), this);
    keySelection.removeListener (this);
}

void MainPageState::announce (const Changes& changes)
{
    if (! changes.any())
        return;

    listeners.call ([&changes] (Listener& l) { l.mainPageStateChanged (changes); });
}

//==============================================================================
void MainPageState::tapChord (int chordDegree)
{
    // Tapping the already picked degree gives none, which clears it; any other degree picks that
    // one.
    const auto next = degree == chordDegree ? std::nullopt : std::optional<int> (chordDegree);

    if (next == degree && shape == 0)
        return;

    degree = next;
    shape = 0;
    announce ({ .chord = true });
}

void MainPageState::setShapeIndex (int index)
{
    // Negative indices count as the first shape.
    const auto next = std::max (0, index);

    if (next == shape)
        return;

    shape = next;
    announce ({ .chord = true });
}

void MainPageState::clearChord()
{
    if (! degree && shape == 0)
        return;

    degree.reset();
    shape = 0;
    announce ({ .chord = true });
}

void MainPageState::keySelectionChanged (KeySelection&, const KeySelection::Changes& what)
{
    Changes changes;
    changes.key = what.root || what.scaleType;
    changes.tuning = what.tuning;
    changes.capo = what.capo;

    // A picked chord and its shape belong to the key and tuning they were picked in.
    if ((changes.key || changes.tuning) && (degree || shape != 0))
    {
        degree.reset();
        shape = 0;
        changes.chord = true;
    }

    // announce drops the call when nothing relevant changed, e.g. a key-selection change touching
    // none of root, scale, tuning or capo.
    announce (changes);
}

//==============================================================================
void MainPageState::setFlag (bool& flag, bool value, Changes changes)
{
    if (flag == value)
        return;

    flag = value;
    announce (changes);
}

void MainPageState::setTunerShut (bool value) { setFlag (shut.tuner, value, { .collapse = true }); }
void MainPageState::setKeyShut (bool value) { setFlag (shut.key, value, { .collapse = true }); }
void MainPageState::setChordsShut (bool value) { setFlag (shut.chords, value, { .collapse = true }); }
void MainPageState::setNeckShut (bool value) { setFlag (shut.neck, value, { .collapse = true }); }
void MainPageState::setPianoShut (bool value) { setFlag (shut.piano, value, { .collapse = true }); }
void MainPageState::setCapoPicking (bool value) { setFlag (picking, value, { .capoPicking = true }); }

//==============================================================================
void MainPageState::setLiveMap (bool on)
{
    if (on == live)
        return;

    // live is not set here: settingChanged rereads it from the store for every page, this one
    // included.
    settings.setBool (liveMapKey, on);
    settingChanged ({ .liveMap = true });
}

void MainPageState::shiftPiano (int delta)
{
    // Saturating: a wild stored shift must not overflow on its way back into range.
    const auto inRange = std::clamp<std::int64_t> (shift, -shiftLimit - 1, shiftLimit + 1);
    const auto next = std::clamp<std::int64_t> (inRange + delta, -shiftLimit, shiftLimit);

    if (next == shift)
        return;

    settings.setInt (pianoOctaveKey, static_cast<int> (next));
    settingChanged ({ .pianoShift = true });
}

void MainPageState::settingChanged (const Changes& changes)
{
    // Iterates a copy, because a listener may create or destroy pages; each page is checked to
    // still be registered, and pages on another store are skipped.
    const auto pages = allPages();
    for (auto* page : pages)
    {
        if (&page->settings != &settings || std::find (allPages().begin(), allPages().end(), page) == allPages().end())
            continue;

        page->live = settings.getBool (liveMapKey, false);
        page->shift = settings.getInt (pianoOctaveKey, 0);
        page->announce (changes);
    }
}

//==============================================================================
void MainPageState::noteSize (double width, double height)
{
    const auto nextDesk = passesDeskTest (width, height);

    // Same size and same desk result: no announcement, so layOutOnce's call on every pass stays
    // quiet.
    if (width == pane.width && height == pane.height && nextDesk == desk)
        return;

    pane = { width, height };
    desk = nextDesk;
    announce ({ .paneSize = true });
}

bool MainPageState::isSplit() const noexcept
{
    // Height alone: a short pane with the tuner shut is stacked yet still counts as split here.
    return pane.height < fullHeight;
}

bool MainPageState::wideUpright() const noexcept
{
    const auto wide = pane.width >= deskMinWidth && pane.height < pane.width;
    // Example: 1000×700 is wide, so false; 700×900 and 1000×1200 are true because neither is wider
    // than high.
    return pane.height >= fullHeight && ! wide;
}

std::optional<Scale> MainPageState::scale() const
{
    if (const auto& type = keySelection.scaleType())
        return Scale { keySelection.root(), *type };

    return std::nullopt;
}

std::optional<DiatonicChord> MainPageState::selectedChord() const
{
    if (! degree)
        return std::nullopt;

    // None when no scale type is chosen or the degree is not among the key's diatonic chords.
    if (const auto key = scale())
        for (auto& chord : key->diatonicChords())
            if (chord.degree == *degree)
                return chord;

    return std::nullopt;
}

} // namespace n5
