#pragma once

#include "app/RootHeader.h"
#include "app/ScenePhase.h"
#include "chrome/HollinManualMark.h"
#include "mainpage/MainPage.h"
#include "services/Deliverable.h"
#include "services/NotificationCenter.h"
#include "services/ScreenWatcher.h"
#include "theory/KeySelection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace n5
{

class MicrophoneAlert;
class TuningSheet;

/** The content of the application's window and of the plug-in's editor: the chassis background,
    the faceplate (the header over the main page) laid out at the view's size / 0.77 and drawn at
    77 %, the tuning sheet, the field manual and the microphone alert.

    It owns the window's KeySelection and its sheet flags, and decides when listening starts and
    stops: when it comes on screen (once the welcome door is open), when its window changes phase
    and when the microphone button is pressed. It holds nothing of its window: the window tells it
    its phase, and the application passes the first-launch window sizing in.
    [message thread]
*/
class RootView final : public juce::Component,
                       private AudioManager::Listener
{
public:
    /** The faceplate is drawn at this scale; its sizes are unscaled points. */
    static constexpr float faceplateScale = 0.77f;

    /** Horizontal padding of the header row, unscaled points. */
    static constexpr float headerMargin = 16.0f;
    static constexpr float headerTop = 14.0f;
    static constexpr float headerBottom = 16.0f;

    /** Room the window's own buttons need before the wordmark: 78 window points, unscaled. */
    static constexpr float windowButtonsClearance = 78.0f / faceplateScale;

    /** The size the face is designed at: the window's content on a first launch, the plug-in
        editor's size when it opens. */
    static constexpr int idealWidth = 919, idealHeight = 642;

    /** The smallest the face may be made. */
    static constexpr int minimumWidth = isPluginBuild ? 736 : 919;
    static constexpr int minimumHeight = isPluginBuild ? 420 : 610;

    /** Space before the wordmark, unscaled points: room for the window's buttons in the
        application, none in the plug-in. */
    static float leadingInset (float margin, bool plugin = isPluginBuild) noexcept;

    /** The faceplate's laid-out size for a view of this size (window points / 0.77). */
    static Size faceplateSize (float width, float height) noexcept;

    /** Makes the field manual's view; close hides it again. */
    using ManualSheet = std::function<std::unique_ptr<juce::Component> (std::function<void()> close)>;

    /** What the view reaches outside itself. */
    struct Services
    {
        KeyValueStore& settings;          ///< the selection's, the page's, the door flag, the manual mark's
        NotificationCenter& centre;       ///< the welcome's notifications
        bool driven = false;              ///< the launch arguments count the welcome as completed
        Later later;                      ///< delays on the message thread (the manual mark's)
        std::function<void()> sizeWindow; ///< first-launch window sizing; none in the plug-in
        ManualSheet manual;               ///< the field manual; none: the wordmark opens nothing

        /** This store, the process's notification centre, this run's launch arguments (none in
            the plug-in), the message thread's delays and the field manual; no window sizing. */
        static Services ofProcess (KeyValueStore& settings);
    };

    /** A view over the shared audio state, with a new KeySelection on settings (loaded now). */
    RootView (AudioManager& audio, KeyValueStore& settings);
    RootView (AudioManager& audio, Services services);
    ~RootView() override;

    /** Runs each time the view comes on screen (the view watches for it itself): sizes the window
        on its first launch, sets the tones' volume to 1, starts listening when the welcome door
        is open (or leaves a waiter that starts it when the door opens), and makes detected keys
        come to this view's selection. */
    void open();

    /** The window's phase changed: background stops listening; active starts it again unless
        the user muted it or the welcome door is closed; inactive changes nothing. */
    void scenePhaseChanged (ScenePhase phase);

    /** The microphone button: mutes and stops while listening, starts otherwise. */
    void toggleMicrophone();

    KeySelection& getKeySelection() noexcept { return keySelection; }
    RootHeader& getHeader() noexcept { return header; }

    /** The faceplate (scaled) and the page inside it. */
    juce::Component& getFaceplate() noexcept;
    MainPage& getPage() noexcept { return *page; }

    /** The tuning sheet, while it shows. */
    void showTuningPicker();
    bool isShowingTuningPicker() const noexcept { return tuningSheet != nullptr; }
    TuningSheet* getTuningSheet() noexcept { return tuningSheet.get(); }

    /** The field manual, while it shows. Does nothing without a manual. */
    void showManual();
    bool isShowingManual() const noexcept { return manualSheet != nullptr; }

    /** The microphone alert, while it shows. */
    bool isShowingMicrophoneAlert() const noexcept { return alert != nullptr; }
    MicrophoneAlert* getMicrophoneAlert() noexcept { return alert.get(); }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    class Faceplate;

    void audioManagerChanged (AudioManager&, AudioManager::Changes changes) override;
    bool doorIsOpen() const;
    void forgetDoorWaiter();
    void keyDetected (const KeyCandidate& key);
    void hideTuningPicker();
    void hideManual();
    void showMicrophoneAlert();
    void hideMicrophoneAlert();
    void present (juce::Component& overlay);

    /** A call of one of this view's members that does nothing once the view is gone. */
    std::function<void()> guarded (void (RootView::*member)());

    AudioManager& audio;
    Services services;
    KeySelection keySelection;

    RootHeader header;
    std::unique_ptr<MainPage> page;
    std::unique_ptr<Faceplate> faceplate;
    HollinManualMark manualMark;

    std::unique_ptr<TuningSheet> tuningSheet;
    std::unique_ptr<juce::Component> manualSheet;
    std::unique_ptr<MicrophoneAlert> alert;

    // A refusal shows the alert only when armed: a start that succeeded or a press of the
    // microphone button arms it again, so automatic retries are not met with it each time.
    bool alertArmed = true;

    std::unique_ptr<ScreenWatcher> screenWatcher;
    std::optional<NotificationCenter::Token> doorWaiter;

    JUCE_DECLARE_NON_COPYABLE (RootView)
};

} // namespace n5
