/*
 * Builds the page's pieces, wires their callbacks to the audio manager and the shared tone player,
 * and places them in the layout chosen for the current size. Audio changes reach
 * audioManagerChanged, which hands fresh readings to the tuner and the played note to the neck and
 * piano. Collapse, tuning, key and chord changes, a resize, or a child's new ideal size all go
 * through layOut. layOut blocks re-entry and repeats layOutOnce while a piece reports a new size
 * mid-placement. layOutOnce picks the layout and sets visibility, then calls layOutDesk,
 * layOutMapColumn (stacked) or layOutSplit; each returns the column height the viewport scrolls.
 */
#include "mainpage/MainPage.h"

#include "audio/TonePlayer.h"

namespace n5
{

/** What scrolls: the whole page (desk, split) or the key map under the tuner (stacked). */
class MainPage::Column final : public juce::Component,
                               public LayoutHost
{
public:
    explicit Column (MainPage& pageToTell) : page (pageToTell) {}
    // A piece in the scrolling column that reports a new ideal size moves everything below it, so
    // the whole page lays out again.
    void childIdealSizeChanged (juce::Component&) override { page.layOut(); }

private:
    MainPage& page;
};

//==============================================================================
MainPage::MainPage (KeySelection& keySelection, AudioManager& audioManager, KeyValueStore& settings)
    : keys (keySelection), audio (audioManager), state (keySelection, settings), tuner (state), key (state), chords (state), neck (state), piano (state), column (std::make_unique<Column> (*this))
{
    // Every play request from the tuner strings, the neck or the piano goes through play, so all
    // sound comes from the one shared TonePlayer.
    tuner.onDetect = [this] { detectPressed(); };
    tuner.onPlayString = [this] (int midi) { play (midi); };
    key.onManualChoice = [this] { manualKeyChoice(); };
    neck.onPlayNote = [this] (int midi) { play (midi); };
    piano.onPlayNote = [this] (int midi) { play (midi); };

    // false: the viewport does not delete the column; the unique_ptr owns it, and the destructor
    // detaches it from the viewport.
    viewport.setViewedComponent (column.get(), false);
    addAndMakeVisible (viewport);

    // Added hidden; layOutOnce decides which pieces show and where the tuner lives.
    for (auto* piece : std::initializer_list<juce::Component*> { &tuner, &key, &chords, &neck, &piano })
        column->addChildComponent (*piece);

    // Seeds the tuner before the first audio change arrives.
    tuner.setReadings (readings());
    state.addListener (this);
    audio.addListener (this);
}

MainPage::~MainPage()
{
    // Listeners go first so no callback reaches a half-destroyed page; then the viewport lets go
    // of the column.
    audio.removeListener (this);
    state.removeListener (this);
    viewport.setViewedComponent (nullptr, false);
}

//==============================================================================
TunerReadings MainPage::readings() const
{
    TunerReadings r;
    r.note = audio.note();
    r.isRunning = audio.isRunning();
    r.keyDetectOn = audio.keyDetectOn();

    // Without a detected key, the reading's key name and confidence keep their defaults.
    if (const auto& detected = audio.detectedKey())
    {
        r.key = detected->name();
        r.keyConfidence = detected->confidence;
    }

    r.keyLocked = audio.keyLocked();
    r.detectedBPM = audio.detectedBPM();
    r.tempoConfidence = audio.tempoConfidence();
    return r;
}

void MainPage::audioManagerChanged (AudioManager&, AudioManager::Changes changed)
{
    using P = AudioManager::Property;

    // A pitch result: the tuner repaints its meter and LCD, the map its lit cell or key.
    for (const auto property : { P::note, P::isRunning, P::keyDetectOn, P::detectedKey, P::keyLocked, P::detectedBPM, P::tempoConfidence })
    {
        // Any one of these properties rebuilds the whole reading; the break sends it to the tuner
        // only once per change.
        if (changed.contains (property))
        {
            tuner.setReadings (readings());
            break;
        }
    }

    // Only a new note moves the lit cell; the other properties leave the neck and piano alone.
    if (changed.contains (P::note))
    {
        neck.setLiveNote (audio.note());
        piano.setLiveNote (audio.note());
    }
}

void MainPage::detectPressed()
{
    // Detection needs listening: start it first when it is off. Switching off leaves listening on.
    const auto wasOn = audio.keyDetectOn();

    // Off with audio stopped: start listening, then switch detection on. On: just switch it off.
    if (! wasOn && ! audio.isRunning())
        audio.start();

    audio.setKeyDetectOn (! wasOn);
}

void MainPage::manualKeyChoice()
{
    audio.setKeyDetectOn (false);
}

void MainPage::play (int midi)
{
    TonePlayer::shared().play (midi);
}

void MainPage::mainPageStateChanged (const MainPageState::Changes& changes)
{
    // paneSize is not in this list: noteSize announces it from inside layOutOnce, where it would
    // only force another pass.
    if (changes.collapse || changes.tuning || changes.key || changes.chord)
        layOut();
}

//==============================================================================
bool MainPage::showsPiano() const
{
    return keys.tuning().instrument == InstrumentKind::piano;
}

void MainPage::resized()
{
    layOut();
}

void MainPage::childIdealSizeChanged (juce::Component&)
{
    layOut();
}

void MainPage::layOut()
{
    // A piece may change its size while it is being placed: lay out again once it has settled.
    if (layingOut)
    {
        layoutPending = true;
        return;
    }

    // Restores layingOut to false on every exit from this scope.
    const juce::ScopedValueSetter<bool> busy (layingOut, true);

    // At most four passes; if pieces keep changing size, the last placement stands.
    for (int pass = 0; pass < 4; ++pass)
    {
        layoutPending = false;
        layOutOnce();

        if (! layoutPending)
            break;
    }
}

void MainPage::place (juce::Component& piece, float x, float y, float width, float height)
{
    // Rounds outward so a piece never gets less than its fractional size: x 10.4, width 20.2
    // becomes x 10, width 21.
    piece.setBounds (juce::Rectangle<float> (x, y, width, height).getSmallestIntegerContainer());
}

void MainPage::layOutOnce()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // Before the first real size, nothing is placed and no pane size is recorded.
    if (w <= 0.0f || h <= 0.0f)
        return;

    // May announce paneSize; a listener that lays out again hits the layingOut guard.
    state.noteSize (w, h);
    layout = chooseLayout (w, h, state.tunerShut());
    // Only the stacked layout sets a slot; the others leave it empty.
    slot.reset();

    neck.setVisible (! showsPiano());
    piano.setVisible (showsPiano());
    // Chords are hidden in split and whenever the panel has nothing to show.
    chords.setVisible (layout != PageLayout::split && chords.hasChords());
    tuner.setDeskStyle (layout == PageLayout::desk);
    tuner.setVisible (true);
    key.setVisible (true);

    viewport.setIndicatorShown (layout != PageLayout::desk);

    if (layout == PageLayout::stacked)
    {
        // The tuner stays put above the scrolling key map.
        addAndMakeVisible (tuner);
        // Example: w 1200 gives column 900, left edge 150, tuner x 166 and width 868.
        const auto columnWidth = juce::jmin ((float) MainPageState::columnWidth, w);
        const auto tunerWidth = columnWidth - 2.0f * stackedInset;
        const auto tunerHeight = tuner.getIdealHeight (tunerWidth);
        place (tuner, (w - columnWidth) / 2.0f + stackedInset, topPadding, tunerWidth, tunerHeight);

        const auto top = topPadding + tunerHeight + stackedSpacing;
        // The viewport fills the space below the tuner; its height is clamped at zero when the
        // tuner is taller than the pane.
        viewport.setBounds (juce::Rectangle<float> (0.0f, top, w, juce::jmax (0.0f, h - top)).toNearestInt());

        // In a wide upright pane the map column gets at least the viewport's height, so the neck
        // can stretch to fill it.
        const auto slotHeight = state.wideUpright() ? std::optional<float> ((float) viewport.getHeight()) : std::nullopt;
        const auto height = layOutMapColumn (w, slotHeight);
        slot = slotHeight;
        // ceil keeps a fractional content height from being cut off at the bottom.
        column->setSize (juce::roundToInt (w), juce::roundToInt (std::ceil (height)));
        return;
    }

    // In desk and split the tuner scrolls with the rest; this moves it back into the column if
    // stacked had put it on the page.
    column->addAndMakeVisible (tuner);
    viewport.setBounds (getLocalBounds());

    if (layout == PageLayout::desk)
    {
        column->setSize (juce::roundToInt (w), juce::roundToInt (std::ceil (layOutDesk (w, h))));
        return;
    }

    const auto height = layOutSplit (w);
    column->setSize (juce::roundToInt (w), juce::roundToInt (std::ceil (height)));
}

float MainPage::layOutDesk (float w, float h)
{
    const auto margin = (float) MainPageState::deskMargin;
    const auto width = w - 2.0f * margin;
    auto y = topPadding;

    // Places each piece at the running y across the margins, then advances y by its height plus
    // the gap.
    const auto stack = [&] (juce::Component& piece, float height) {
        place (piece, margin, y, width, height);
        y += height + deskSpacing;
    };

    stack (tuner, tuner.getIdealHeight (width));

    key.configure (true, false);
    stack (key, key.getIdealHeight (width));

    if (chords.isVisible())
    {
        chords.configure (true, false);
        stack (chords, chords.getIdealHeight (width));
    }

    if (showsPiano())
    {
        stack (piano, piano.getIdealHeight (width));
    }
    else
    {
        // The neck takes what the pieces above leave of the pane, and never less than it needs.
        neck.configure (w - 2.0f * margin, 0.0f, true);
        // Example: h 800 with y 500 after the pieces above gives room 290; the neck gets the
        // larger of that and its ideal height.
        const auto room = h - deskBottomPadding - y;
        stack (neck, juce::jmax (neck.getIdealHeight (width), room));
    }

    // Drops the trailing gap, adds the bottom padding, and never returns less than the pane
    // height, so the column fills the viewport.
    return juce::jmax (h, y - deskSpacing + deskBottomPadding);
}

float MainPage::layOutMapColumn (float w, std::optional<float> slotHeight)
{
    const auto wide = state.wideUpright();
    const auto columnWidth = juce::jmin ((float) MainPageState::columnWidth, w);
    const auto left = (w - columnWidth) / 2.0f;
    const auto inner = columnWidth - 2.0f * stackedInset;
    auto y = 0.0f;

    const auto stack = [&] (juce::Component& piece, float x, float width, float height) {
        place (piece, x, y, width, height);
        y += height + stackedSpacing;
    };

    key.configure (false, wide);
    // widthIn may return less than inner, so the panel can sit narrower than the column.
    const auto keyWidth = key.widthIn (inner);
    stack (key, left + stackedInset, keyWidth, key.getIdealHeight (keyWidth));

    if (chords.isVisible())
    {
        chords.configure (false, wide);
        const auto chordsWidth = chords.widthIn (inner);
        stack (chords, left + stackedInset, chordsWidth, chords.getIdealHeight (chordsWidth));
    }

    if (showsPiano())
    {
        stack (piano, left + stackedInset, inner, piano.getIdealHeight (inner));
    }
    else if (wide)
    {
        neck.configure (inner, 0.0f, true);
        // Fills the slot: room is what the slot leaves below the pieces above, minus the bottom
        // padding.
        const auto room = slotHeight.value_or (0.0f) - stackedBottomPadding - y;
        stack (neck, left + stackedInset, inner, juce::jmax (neck.getIdealHeight (inner), room));
    }
    else
    {
        // The fretboard runs edge to edge; its texts keep the inset.
        neck.configure (w, stackedInset, false);
        stack (neck, left, columnWidth, neck.getIdealHeight (columnWidth));
    }

    // At least the slot height, so the column fills the viewport in a wide upright pane.
    return juce::jmax (slotHeight.value_or (0.0f), y - stackedSpacing + stackedBottomPadding);
}

float MainPage::layOutSplit (float w)
{
    const auto inner = w - 2.0f * splitInset;
    auto y = topPadding;

    const auto stack = [&] (juce::Component& piece, float x, float width, float height) {
        place (piece, x, y, width, height);
        y += height + splitSpacing;
    };

    stack (tuner, splitInset, inner, tuner.getIdealHeight (inner));

    key.configure (false, false);
    const auto keyWidth = key.widthIn (inner);
    stack (key, splitInset, keyWidth, key.getIdealHeight (keyWidth));

    if (showsPiano())
    {
        stack (piano, splitInset, inner, piano.getIdealHeight (inner));
    }
    else
    {
        neck.configure (w, splitInset, false);
        // The neck spans the whole width from x 0; the inset passed in is for its texts.
        stack (neck, 0.0f, w, neck.getIdealHeight (w));
    }

    // Split returns only the content height, with no minimum, unlike desk and stacked.
    return y - splitSpacing + splitBottomPadding;
}

} // namespace n5
