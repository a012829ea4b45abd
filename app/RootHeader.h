#pragma once

#include "app/HeaderButtons.h"
#include "audio/AudioManager.h"
#include "design/IdealSize.h"
#include "design/Wordmark.h"
#include "theory/KeySelection.h"

#include <functional>

namespace n5
{

/** The header row over the main page: the wordmark (a button that opens the field manual), the
    rack chevrons around the rack label, and, outside the plug-in, the input and microphone
    buttons. It shows the selection's tuning and the audio state and changes neither itself: its
    creator gives it the actions. Sizes are unscaled points; the row is 34 high.
    [message thread]
*/
class RootHeader final : public juce::Component,
                         private KeySelection::Listener,
                         private AudioManager::Listener
{
public:
    static constexpr float height = 34.0f;
    static constexpr float spacing = 8.0f;
    static constexpr float minimumGap = 8.0f; ///< least length of each flexible gap

    /** Where each piece sits in a row of this width. */
    struct Layout
    {
        juce::Rectangle<float> wordmarkHit; ///< the leading inset and the wordmark: taps open the manual
        juce::Rectangle<float> wordmark;
        juce::Rectangle<float> previous, rackLabel, next;
        juce::Rectangle<float> input, microphone; ///< empty without the buttons
    };

    /** The row: the wordmark after leadingInset, a flexible gap, the chevrons around the rack label
        (which takes an equal share of the free space with the two gaps, up to its 420), a flexible
        gap, then the two buttons when withButtons; 8 between neighbours, all centred in the
        row's 34. */
    static Layout layout (float width, float leadingInset, Size wordmarkSize, bool withButtons);

    /** What the header's pieces do when pressed. */
    struct Actions
    {
        std::function<void()> openManual;
        std::function<void (int step)> stepRack;
        std::function<void()> openTuningSheet;
        std::function<void()> toggleInput;
        std::function<void()> toggleMicrophone;
    };

    RootHeader (AudioManager& audio, KeySelection& selection, float leadingInset, Actions actions);
    ~RootHeader() override;

    /** The wordmark, for the manual mark to ride on. */
    Wordmark& getWordmark() noexcept { return wordmark; }

    juce::Button& getWordmarkButton() noexcept;
    RackChevron& getPreviousButton() noexcept { return previous; }
    RackChevron& getNextButton() noexcept { return next; }
    RackLabel& getRackLabel() noexcept { return rackLabel; }
    LedButton& getInputButton() noexcept { return input; }
    LedButton& getMicrophoneButton() noexcept { return microphone; }

    /** Whether the input and microphone buttons are part of the row (not in the plug-in). */
    bool hasButtons() const noexcept { return ! audio.isPlugin; }

    void resized() override;

private:
    class WordmarkButton;

    void keySelectionChanged (KeySelection&, const KeySelection::Changes& changes) override;
    void audioManagerChanged (AudioManager&, AudioManager::Changes changes) override;
    void showTuning();
    void showAudio();

    AudioManager& audio;
    KeySelection& selection;
    float leadingInset;
    Actions actions;

    Wordmark wordmark;
    std::unique_ptr<WordmarkButton> wordmarkButton;
    RackChevron previous { -1 }, next { 1 };
    RackLabel rackLabel;
    LedButton input, microphone;

    JUCE_DECLARE_NON_COPYABLE (RootHeader)
};

} // namespace n5
