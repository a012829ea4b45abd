#pragma once

#include "chrome/HollinAsk.h"
#include "chrome/HollinWelcome.h"
#include "design/ToggleAnimation.h"
#include "services/ScreenWatcher.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace n5
{

/** The first-run welcome card: an overlay over the window's content that holds listening back
    until the user has read it once.

    0.6 s after the content comes on screen (unless the welcome was completed before or the run
    is driven) it fades in over a dimmer that swallows every click. Only its two keys close it:
    START and READ THE FIELD MANUAL ask for the microphone when an ask needs it, then store the
    door flag and post HollinWelcome::doorOpened (and, for the manual, openManual).
    [message thread]
*/
class HollinWelcome::Card final : public juce::Component
{
public:
    /** What the card says, and about which product. */
    struct Content
    {
        juce::String letter, number; ///< the product's letter and number: the mark and the door tag
        juce::String descriptor;     ///< the word under the mark
        juce::Colour accent;         ///< the mark's hyphen, the asks' names, the START key's fill
        juce::String what;           ///< the one-line summary
        juce::StringArray lines;     ///< the starter lines, in order
        std::vector<HollinAsk> asks; ///< what the product asks for, in order
        bool listening = false;      ///< adds the note about headphones and speakers
    };

    /** Asks for microphone access; answers once, granted or not, on the message thread. */
    using MicrophoneRequest = std::function<void (std::function<void (bool granted)> answer)>;

    /** One laid-out piece of the card's words: a text, or a rule when the text is empty. */
    struct Piece
    {
        juce::Rectangle<float> area;
        juce::String text;
        juce::TextLayout layout;
    };

    static constexpr int showDelayMs = 600;
    static constexpr int fadeInMs = 250;
    static constexpr int fadeOutMs = 180;
    static constexpr int maxPanelWidth = 360;

    Card (Content content, Services services, MicrophoneRequest askMicrophone, Later later);
    ~Card() override;

    /** Lays the card over host, sized to it, and watches the host come on screen. */
    void attachTo (juce::Component& host);

    /** The content came on screen: unless the welcome is completed or the run is driven, the
        card fades in 0.6 s later. The card calls this itself when its host comes on screen. */
    void contentAppeared();

    /** Whether the card is up: from the moment it starts to fade in until a key is pressed.
        While it fades out it takes no clicks. */
    bool isUp() const noexcept { return up; }

    /** The words, laid out from the top at this width. */
    static std::vector<Piece> layoutWords (const Content& content, float width);

    /** The panel, the scrolling words and the two keys, in the card's coordinates (for layout
        checks and the gallery). */
    juce::Rectangle<int> getPanelBounds() const;
    const juce::Viewport& getWordsViewport() const noexcept { return wordsView; }
    juce::Button& getStartKey() noexcept;
    juce::Button& getManualKey() noexcept;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override {}

private:
    class Words;
    class Key;
    class Panel;

    void show();
    void fade (float target, int milliseconds);
    void dismiss (bool manual);
    void finish (bool manual);
    void stayOnTop();

    Content content;
    Services services;
    MicrophoneRequest askMicrophone;
    Later later;
    bool up = false, closed = false;
    ToggleAnimation fader;

    std::unique_ptr<Panel> panel;
    juce::Viewport wordsView;
    std::unique_ptr<Words> words;
    std::unique_ptr<Key> startKey, manualKey;
    std::unique_ptr<ScreenWatcher> watcher;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Card)
};

/** Lays the welcome card over host (the window's content) and returns it; keep it as long as the
    host. Uses the deliverable's settings store, the process's notification centre, this run's
    launch arguments and the message thread's delay; askMicrophone defaults to
    MicrophoneAccess::request. */
std::unique_ptr<HollinWelcome::Card> hollinWelcome (juce::Component& host,
                                                    const juce::String& letter,
                                                    const juce::String& number,
                                                    const juce::String& descriptor,
                                                    juce::Colour accent,
                                                    const juce::String& what,
                                                    const juce::StringArray& lines,
                                                    const std::vector<HollinAsk>& asks,
                                                    bool listening,
                                                    HollinWelcome::Card::MicrophoneRequest askMicrophone = {});

} // namespace n5
