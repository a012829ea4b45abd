/*
 * Builds the face shared by the application window and the plug-in editor, and runs its listening
 * and its overlays. Construction builds the key selection from settings, then the header, whose
 * actions call back into this view, then the page, the scaled faceplate and the manual mark. A
 * ScreenWatcher calls open whenever the view comes on screen. open, scenePhaseChanged and
 * toggleMicrophone start and stop the shared AudioManager, while audioManagerChanged arms and
 * shows the microphone alert. The tuning sheet, manual and alert are owned here and shown through
 * present; each close callback goes through guarded, so it does nothing once the view is gone.
 */
#include "app/RootView.h"

#include "app/MicrophoneAlert.h"
#include "audio/TonePlayer.h"
#include "chrome/HollinWelcome.h"
#include "design/Chassis.h"
#include "manual/FieldManualView.h"
#include "views/tuning/TuningSheet.h"

namespace n5
{

namespace
{

// This pair names the welcome door for both afterDoor and doorIsOpen, so the two must stay the
// same.
const juce::String doorLetter { "N" };
const juce::String doorNumber { "5" };

} // namespace

//==============================================================================
// The header over the page, laid out in unscaled points; the root view scales it.
class RootView::Faceplate final : public juce::Component
{
public:
    Faceplate (RootHeader& headerToPlace, juce::Component& pageToPlace)
        : header (headerToPlace), page (pageToPlace)
    {
        addAndMakeVisible (header);
        addAndMakeVisible (page);
    }

    void resized() override
    {
        auto area = getLocalBounds();
        // The header strip is 14 + 34 + 16 = 64 points. The header sits 14 down, inset 16 on each
        // side, and the page takes everything below the strip.
        auto top = area.removeFromTop (juce::roundToInt (headerTop + RootHeader::height + headerBottom));
        top.removeFromTop (juce::roundToInt (headerTop));
        header.setBounds (top.removeFromTop (juce::roundToInt (RootHeader::height)).reduced (juce::roundToInt (headerMargin), 0));
        page.setBounds (area);
    }

private:
    RootHeader& header;
    juce::Component& page;
};

//==============================================================================
float RootView::leadingInset (float margin, bool plugin) noexcept
{
    // In the application with margin 16: 78 / 0.77 ≈ 101.3, minus 16 ≈ 85.3 points. jmax stops a
    // margin wider than the clearance from giving a negative inset.
    return plugin ? 0.0f : juce::jmax (0.0f, windowButtonsClearance - margin);
}

Size RootView::faceplateSize (float width, float height) noexcept
{
    // A 919-wide view gives about 1193.5 points, which the 0.77 transform draws back at 919.
    return { width / faceplateScale, height / faceplateScale };
}

RootView::Services RootView::Services::ofProcess (KeyValueStore& settings)
{
    ManualSheet manual = [] (std::function<void()> close) -> std::unique_ptr<juce::Component> {
        return FieldManualView::make (std::move (close));
    };

    // Fields in declaration order: settings, centre, driven, later, no window sizing, then the
    // manual factory.
    return { settings, NotificationCenter::shared(), HollinWelcome::Services::ofProcess().driven, laterOnMessageThread(), {}, std::move (manual) };
}

RootView::RootView (AudioManager& audioToShare, KeyValueStore& settings)
    : RootView (audioToShare, Services::ofProcess (settings))
{
}

RootView::RootView (AudioManager& audioToShare, Services servicesToUse)
    : audio (audioToShare),
      services (std::move (servicesToUse)),
      keySelection (services.settings),
      header (audio, keySelection, leadingInset (headerMargin),
              { [this] { showManual(); },
                [this] (int step) { keySelection.stepRack (step); },
                [this] { showTuningPicker(); },
                [this] { audio.togglePluggedInput(); },
                [this] { toggleMicrophone(); } }),
      page (std::make_unique<MainPage> (keySelection, audio, services.settings)),
      faceplate (std::make_unique<Faceplate> (header, *page)),
      manualMark (false, guarded (&RootView::showManual), services.settings, services.centre, services.later)
{
    setOpaque (true);
    // The faceplate is laid out in unscaled points; this transform draws it at 0.77, and resized
    // sizes it to match.
    faceplate->setTransform (juce::AffineTransform::scale (faceplateScale));
    addAndMakeVisible (*faceplate);
    audio.addListener (this);
    // Created last, after everything open reaches. The destructor resets it first, so open cannot
    // run while the view is being torn down.
    screenWatcher = std::make_unique<ScreenWatcher> (*this, [this] { open(); });
}

RootView::~RootView()
{
    screenWatcher = nullptr;
    // Removes the welcome observer so the centre holds no callback for this view.
    forgetDoorWaiter();
    audio.removeListener (this);
}

std::function<void()> RootView::guarded (void (RootView::*member)())
{
    // The SafePointer turns null once the view is deleted, so a late call is dropped.
    return [safe = juce::Component::SafePointer<RootView> (this), member] {
        if (safe != nullptr)
            (safe.getComponent()->*member)();
    };
}

juce::Component& RootView::getFaceplate() noexcept
{
    return *faceplate;
}

//==============================================================================
void RootView::open()
{
    // Empty in the plug-in; the application passes the first-launch sizing in.
    if (services.sizeWindow)
        services.sizeWindow();

    TonePlayer::shared().setVolume (1.0f);

    // One waiter per view, gone with it: each appearance (each opening of a plug-in's editor)
    // would otherwise leave another for the life of the process.
    forgetDoorWaiter();
    // The waiter holds only a WeakReference to the audio manager, so if the manager is gone when
    // the door opens, nothing starts. The token is kept so the waiter can be removed.
    doorWaiter = HollinWelcome::afterDoor (doorLetter, doorNumber,
                                           [weak = juce::WeakReference<AudioManager> (&audio)] {
                                               if (auto* manager = weak.get())
                                                   manager->start();
                                           },
                                           { services.settings, services.centre, services.driven });

    // Each open replaces the handler, so with one shared AudioManager, keys go to the view opened
    // last.
    audio.onKeyDetected = [safe = juce::Component::SafePointer<RootView> (this)] (const KeyCandidate& key) {
        if (safe != nullptr)
            safe->keyDetected (key);
    };
}

void RootView::forgetDoorWaiter()
{
    // std::exchange clears the token before removal, so a second call finds nothing and does
    // nothing.
    if (auto token = std::exchange (doorWaiter, std::nullopt))
        services.centre.removeObserver (*token);
}

bool RootView::doorIsOpen() const
{
    return HollinWelcome::doorIsOpen (doorLetter, doorNumber, { services.settings, services.centre, services.driven });
}

void RootView::keyDetected (const KeyCandidate& key)
{
    // If no ScaleType is named "Major" or "Minor", type stays empty and the selection is given no
    // scale type.
    const std::string wanted = key.isMinor ? "Minor" : "Major";
    std::optional<ScaleType> type;

    for (const auto& candidate : ScaleType::all())
    {
        if (candidate.name == wanted)
        {
            type = candidate;
            break;
        }
    }

    keySelection.setRoot (key.root);
    keySelection.setScaleType (std::move (type));
}

void RootView::scenePhaseChanged (ScenePhase phase)
{
    switch (phase)
    {
        case ScenePhase::background:
            // Background stops listening whatever the mute state.
            audio.stop();
            break;

        case ScenePhase::active:
            // A user mute or a closed door keeps listening off; inactive leaves listening as it
            // is.
            if (! audio.mutedByPlayer() && doorIsOpen())
                audio.start();
            break;

        case ScenePhase::inactive:
            break;
    }
}

void RootView::toggleMicrophone()
{
    // Arming on each press lets a refusal that follows this press show the alert once.
    alertArmed = true;

    if (audio.isRunning())
    {
        // Recording the user's mute stops a later active phase from starting listening again.
        audio.setMutedByPlayer (true);
        audio.stop();
    }
    else
    {
        audio.start();
    }
}

//==============================================================================
void RootView::audioManagerChanged (AudioManager&, AudioManager::Changes changes)
{
    using P = AudioManager::Property;

    // A successful start arms the alert again.
    if (changes.contains (P::isRunning) && audio.isRunning())
        alertArmed = true;

    if (changes.contains (P::permissionDenied))
    {
        // A cleared refusal hides the alert. A new refusal shows it only when armed, and the
        // exchange disarms it, so automatic retries do not raise the alert again until something
        // re-arms it.
        if (! audio.permissionDenied())
            hideMicrophoneAlert();
        else if (std::exchange (alertArmed, false))
            showMicrophoneAlert();
    }
}

void RootView::showMicrophoneAlert()
{
    // At most one alert at a time.
    if (alert != nullptr)
        return;

    alert = std::make_unique<MicrophoneAlert> (guarded (&RootView::hideMicrophoneAlert));
    present (*alert);
}

void RootView::hideMicrophoneAlert()
{
    alert = nullptr;
    // Closing the alert also clears the refusal in the audio manager.
    audio.dismissPermissionDenied();
}

//==============================================================================
void RootView::showTuningPicker()
{
    // At most one tuning sheet; its close callback goes through guarded.
    if (tuningSheet != nullptr)
        return;

    tuningSheet = std::make_unique<TuningSheet> (keySelection, guarded (&RootView::hideTuningPicker));
    present (*tuningSheet);
}

void RootView::hideTuningPicker()
{
    tuningSheet = nullptr;
}

void RootView::showManual()
{
    // Nothing happens when the manual already shows, when there is no factory, or when the factory
    // returns null.
    if (manualSheet != nullptr || ! services.manual)
        return;

    manualSheet = services.manual (guarded (&RootView::hideManual));

    if (manualSheet == nullptr)
        return;

    // The manual covers the whole view, unscaled, and resized keeps it fitted. The manual mark is
    // told the manual is open.
    manualSheet->setBounds (getLocalBounds());
    present (*manualSheet);
    manualMark.setOpened (true);
}

void RootView::hideManual()
{
    manualSheet = nullptr;
    manualMark.setOpened (false);
}

void RootView::present (juce::Component& overlay)
{
    addAndMakeVisible (overlay);

    // The alert stays over any sheet.
    if (alert != nullptr)
        alert->toFront (false);

    // The keyboard moves to the overlay only when this window already has it: an alert that
    // arrives later must not pull the focus from another window or a plug-in's host.
    auto* top = alert != nullptr ? static_cast<juce::Component*> (alert.get()) : &overlay;

    if (auto* peer = getPeer(); peer != nullptr && peer->isFocused() && top->isShowing())
        top->grabKeyboardFocus();
}

//==============================================================================
void RootView::paint (juce::Graphics& g)
{
    paintChassis (g, getLocalBounds().toFloat());
}

void RootView::resized()
{
    const auto size = faceplateSize ((float) getWidth(), (float) getHeight());
    // Rounded up so the scaled faceplate never falls short: 1193.5 becomes 1194.
    faceplate->setBounds (0, 0, (int) std::ceil (size.width), (int) std::ceil (size.height));

    // Only the manual is resized here; the tuning sheet and the alert keep their own bounds.
    if (manualSheet != nullptr)
        manualSheet->setBounds (getLocalBounds());
}

} // namespace n5
