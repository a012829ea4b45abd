#pragma once

#include "audio/AudioManager.h"
#include "design/IdealSize.h"
#include "mainpage/ChordsPanel.h"
#include "mainpage/KeyPanel.h"
#include "mainpage/MainPageState.h"
#include "mainpage/NeckSection.h"
#include "mainpage/PageScroller.h"
#include "mainpage/PianoSection.h"
#include "mainpage/TunerFace.h"
#include "theory/KeySelection.h"
#include "theory/KeyValueStore.h"

#include <optional>

namespace n5
{

/** Everything under the header: the tuner face on top and the key map below it (the FIND A KEY
    panel, the CHORDS IN panel, and the neck or the piano). It lays its pieces out in one of three
    layouts chosen from its live size (unscaled points):

    - desk (at least 900 wide, 560 high and wider than high): one column, the whole page scrolls;
    - stacked (any other pane at least 560 high, or a short one with the tuner shut): the tuner
      fixed on top, at most 900 wide and centred, the key map scrolling below it;
    - split (under 560 high with the tuner open): one scrolling column without the chords panel.

    It listens to the audio manager and its own state (which follows the key selection). A pitch
    result only hands the new reading to the tuner face and the lit note to the neck or piano,
    which repaint what changed; nothing is rebuilt or laid out. [message thread]
*/
class MainPage final : public juce::Component,
                       public LayoutHost,
                       private AudioManager::Listener,
                       private MainPageState::Listener
{
public:
    /** Padding above the content, and the gaps between pieces in each layout. */
    static constexpr float topPadding = 2.0f;
    static constexpr float deskSpacing = 10.0f, deskBottomPadding = 10.0f;
    static constexpr float stackedSpacing = 14.0f, stackedInset = 16.0f, stackedBottomPadding = 16.0f;
    static constexpr float splitSpacing = 10.0f, splitInset = 16.0f, splitBottomPadding = 12.0f;

    /** The three objects must outlive the page. Settings: "n5.liveMap" and "n5.pianoOctave". */
    MainPage (KeySelection& keySelection, AudioManager& audio, KeyValueStore& settings);
    ~MainPage() override;

    MainPageState& getState() noexcept { return state; }

    /** The layout in use (the last size laid out). */
    PageLayout currentLayout() const noexcept { return layout; }
    /** The stacked layout's slot height for the map column; none in the other layouts or without one. */
    std::optional<float> mapSlot() const noexcept { return slot; }

    TunerFace& tunerFace() noexcept { return tuner; }
    KeyPanel& keyPanel() noexcept { return key; }
    ChordsPanel& chordsPanel() noexcept { return chords; }
    NeckSection& neckSection() noexcept { return neck; }
    PianoSection& pianoSection() noexcept { return piano; }
    PageScroller& scroller() noexcept { return viewport; }

    void resized() override;
    void childIdealSizeChanged (juce::Component& child) override;

private:
    class Column;

    void audioManagerChanged (AudioManager& manager, AudioManager::Changes changed) override;
    void mainPageStateChanged (const MainPageState::Changes& changes) override;

    TunerReadings readings() const;
    void detectPressed();
    void manualKeyChoice();
    void play (int midi);

    void layOut();
    void layOutOnce();
    float layOutDesk (float width, float height);
    float layOutMapColumn (float width, std::optional<float> slotHeight);
    float layOutSplit (float width);
    void place (juce::Component& piece, float x, float y, float width, float height);
    bool showsPiano() const;

    KeySelection& keys;
    AudioManager& audio;
    MainPageState state;

    TunerFace tuner;
    KeyPanel key;
    ChordsPanel chords;
    NeckSection neck;
    PianoSection piano;

    std::unique_ptr<Column> column;
    PageScroller viewport;

    PageLayout layout = PageLayout::desk;
    std::optional<float> slot;
    bool layingOut = false, layoutPending = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainPage)
};

} // namespace n5
