/*
 * Publishes the listening state that views read and keeps it in step with the engines and the
 * machine. Every mutation goes through assign, which collects the changed properties into a
 * Changes set, and then one notify call tells listeners once. start() asks the AudioAccess for
 * permission; the answer comes back later through a weak reference, and a yes starts the engines
 * on the access's capture source. Engine results reach handleResult, handleKeyResult and
 * handleTempoResult through the shared ResultReceiver, whose endRun drops a finished run's
 * results. Route changes and lost capture from the access reach routeChanged and endListening
 * through weak references too.
 */
#include "audio/AudioManager.h"

#include "services/Change.h"
#include "theory/NoteUtils.h"

#if ! N5_PLUGIN
#include "audio/MicrophoneAccess.h"
#endif

#include <cmath>
#include <exception>

namespace n5
{

namespace
{
// The same em dash that State starts with, so a stopped manager shows the same name before and
// after a run.
const std::string stoppedName = "\u2014";

// Both builds give a plug-in view no access; only the application build constructs a
// MicrophoneAccess.
std::unique_ptr<AudioAccess> makeAccess ([[maybe_unused]] bool isPlugin)
{
#if N5_PLUGIN
    return nullptr; // the plug-in has no capture path: its audio comes from the host
#else
    return isPlugin ? nullptr : std::make_unique<MicrophoneAccess>();
#endif
}
} // namespace

AudioManager::AudioManager (bool plugin)
    // A plug-in view's results come from its processor's engines; it runs none of its own.
    : AudioManager (plugin, plugin ? nullptr : ListeningEngines::create(), makeAccess (plugin))
{
}

// The receiver's handlers are installed before the engines are handed the posting callbacks.
AudioManager::AudioManager (bool plugin, std::unique_ptr<ListeningEngines> e, std::unique_ptr<AudioAccess> a)
    : isPlugin (plugin), engines (std::move (e)), access (std::move (a))
{
    // The receiver dies with this manager, so its handlers never outlive it.
    results->handlers = { [this] (std::optional<double> frequency, float amplitude) { handleResult (frequency, amplitude); },
                          [this] (const KeyCandidate& key, bool locked) { handleKeyResult (key, locked); },
                          [this] (double bpm, double confidence) { handleTempoResult (bpm, confidence); } };

    if (engines != nullptr)
        engines->setCallbacks (ResultReceiver::posting (results));

    // The access may call back after this manager is gone; the weak reference then yields null and
    // the call is skipped.
    const juce::WeakReference<AudioManager> weak (this);

    if (! isPlugin && access != nullptr)
    {
        access->onRouteChange = [weak] {
            if (auto* manager = weak.get())
                manager->routeChanged();
        };

        access->onCaptureLost = [weak] {
            if (auto* manager = weak.get())
                manager->endListening();
        };
    }
}

AudioManager::~AudioManager()
{
    // Cleared first so a permission answer or route change still queued on the message thread
    // finds no manager once destruction has begun.
    masterReference.clear();
    results->endRun();

    // The engines go first: a pitch engine may still hold the capture source it started on.
    engines.reset();
    access.reset();
}

//==============================================================================
template <typename T, typename V>
void AudioManager::assign (T& field, V&& value, Property property, Changes& changes)
{
    // A property is recorded only when changeValue reports that the field really changed, so
    // rewriting an equal value publishes nothing.
    if (changeValue (field, std::forward<V> (value)))
        changes.add (property);
}

void AudioManager::notify (Changes changes)
{
    // An empty set notifies no one, so calls that changed nothing stay silent.
    if (! changes.isEmpty())
        listeners.call ([this, changes] (Listener& l) { l.audioManagerChanged (*this, changes); });
}

//==============================================================================
void AudioManager::start()
{
    Changes changes;
    // Cleared on both paths, before the plug-in's early return.
    assign (state.mutedByPlayer, false, Property::mutedByPlayer, changes);

    if (isPlugin)
    {
        assign (state.isRunning, true, Property::isRunning, changes);
        assign (state.activeInputName, "HOST", Property::activeInputName, changes);
        notify (changes);
        return;
    }

    // Sent before the running check, so clearing mutedByPlayer is published even when already
    // listening or asking.
    notify (changes);

    // isStarting keeps a second start() from sending another permission request while one is
    // pending.
    if (state.isRunning || isStarting)
        return;

    isStarting = true;
    const juce::WeakReference<AudioManager> weak (this);
    auto answer = [weak] (bool granted) {
        if (auto* manager = weak.get())
            manager->permissionAnswered (granted);
    };

    // Without an access the refusal is still posted asynchronously, keeping the rule that the
    // answer never runs before start() returns.
    if (access != nullptr)
        access->requestPermission (std::move (answer));
    else
        juce::MessageManager::callAsync ([answer] { answer (false); });
}

void AudioManager::permissionAnswered (bool granted)
{
    // Cleared before either branch so any later start() may ask again.
    isStarting = false;

    if (granted)
    {
        beginCapture();
        return;
    }

    // Every refusal is announced, also one that finds the last still standing: the microphone
    // button's start() must be able to show the alert again.
    state.permissionDenied = true;
    Changes changes;
    changes.add (Property::permissionDenied);
    notify (changes);
}

void AudioManager::beginCapture()
{
    Changes changes;

    try
    {
        // A throw here means the capture could not start; nothing below runs, so inputs and the
        // chosen id are left as they were.
        engines->start (access->captureSource());
    }
    catch (const std::exception&)
    {
        // No input to listen to: stay stopped rather than show a deaf tuner as listening.
        assign (state.isRunning, false, Property::isRunning, changes);
        notify (changes);
        return;
    }

    assign (state.isRunning, true, Property::isRunning, changes);
    assign (state.permissionDenied, false, Property::permissionDenied, changes);
    refreshInputs (changes);

    // refreshInputs has just emptied the list, so this loop finds no built-in input and selects
    // nothing.
    if (! state.selectedInputUID.has_value())
    {
        for (const auto& input : state.inputs)
        {
            if (input.isBuiltIn)
            {
                assign (state.selectedInputUID, input.id, Property::selectedInputUID, changes);
                AudioSessionConfig::preferredInputUID = input.id;
                assign (state.activeInputName, "DEFAULT", Property::activeInputName, changes);
                break;
            }
        }
    }

    notify (changes);
}

void AudioManager::stop()
{
    if (isPlugin || ! state.isRunning)
        return;

    endListening();
}

// Also reached from onCaptureLost, which skips stop()'s isRunning check.
void AudioManager::endListening()
{
    engines->stop();

    // Every result of the run that ended is stale from here on, also those already queued.
    results->endRun();

    Changes changes;
    assign (state.isRunning, false, Property::isRunning, changes);
    assign (state.note, std::nullopt, Property::note, changes);
    assign (state.frequency, 0.0, Property::frequency, changes);
    assign (state.amplitude, 0.0f, Property::amplitude, changes);
    // Forgetting the smoothing keeps the next run's first pitch from being blended with this run's
    // last.
    smoothedFreq = 0.0;
    assign (state.activeInputName, stoppedName, Property::activeInputName, changes);
    assign (state.keyDetectOn, false, Property::keyDetectOn, changes);
    clearKeyAndTempo (changes);
    notify (changes);
}

void AudioManager::routeChanged()
{
    if (isPlugin || access == nullptr)
        return;

    // Engines follow the device's rate only while they listen; a stopped manager starts nothing.
    if (state.isRunning)
        engines->rateChanged (access->captureSource().captureSampleRate());

    // After a route change the next pitch starts unsmoothed, since the device's rate may differ.
    smoothedFreq = 0.0;

    Changes changes;
    refreshInputs (changes);
    notify (changes);
}

void AudioManager::setKeyDetectOn (bool on)
{
    Changes changes;
    assign (state.keyDetectOn, on, Property::keyDetectOn, changes);

    if (! on)
        clearKeyAndTempo (changes);

    notify (changes);
}

void AudioManager::clearKeyAndTempo (Changes& changes)
{
    assign (state.detectedKey, std::nullopt, Property::detectedKey, changes);
    assign (state.keyLocked, false, Property::keyLocked, changes);
    assign (state.detectedBPM, std::nullopt, Property::detectedBPM, changes);
    assign (state.tempoConfidence, 0.0, Property::tempoConfidence, changes);
}

void AudioManager::setMutedByPlayer (bool muted)
{
    Changes changes;
    assign (state.mutedByPlayer, muted, Property::mutedByPlayer, changes);
    notify (changes);
}

void AudioManager::dismissPermissionDenied()
{
    Changes changes;
    assign (state.permissionDenied, false, Property::permissionDenied, changes);
    notify (changes);
}

//==============================================================================
void AudioManager::handleResult (std::optional<double> f, float a)
{
    Changes changes;
    assign (state.amplitude, a, Property::amplitude, changes);

    const auto raw = f.has_value() ? NoteUtils::note (*f) : std::nullopt;

    if (raw.has_value())
    {
        const double s = smoothedFreq;
        // Example: previous 440 Hz, new 445 Hz: 5 is within 13.2 (3 %), so 0.6·445 + 0.4·440 =
        // 443. New 460 Hz: 20 exceeds 13.2, so 460 is taken as it is. With no previous (0) the new
        // value is always taken.
        const double c = (s != 0.0 && std::abs (*f - s) <= 0.03 * s) ? 0.6 * *f + 0.4 * s : *f;
        smoothedFreq = c;

        auto smoothed = NoteUtils::note (c);
        assign (state.frequency, c, Property::frequency, changes);
        // When the smoothed frequency names no note, the raw note is published alongside the
        // smoothed frequency.
        assign (state.note, smoothed.has_value() ? std::move (smoothed) : raw, Property::note, changes);
    }
    else
    {
        assign (state.note, std::nullopt, Property::note, changes);
        assign (state.frequency, 0.0, Property::frequency, changes);
        smoothedFreq = 0.0;
    }

    notify (changes);
}

void AudioManager::handleKeyResult (const KeyCandidate& key, bool locked)
{
    if (! state.keyDetectOn)
        return;

    Changes changes;
    assign (state.detectedKey, key, Property::detectedKey, changes);
    assign (state.keyLocked, locked, Property::keyLocked, changes);
    notify (changes);

    if (locked && onKeyDetected)
        onKeyDetected (key);
}

void AudioManager::handleTempoResult (double bpm, double confidence)
{
    // The magnitude bound keeps the rounded value within int before the cast; a tempo of 119.5
    // publishes as 120.
    if (! state.keyDetectOn || ! std::isfinite (bpm) || std::abs (bpm) > 1.0e6)
        return;

    Changes changes;
    assign (state.detectedBPM, static_cast<int> (std::round (bpm)), Property::detectedBPM, changes);
    assign (state.tempoConfidence, confidence, Property::tempoConfidence, changes);
    notify (changes);
}

//==============================================================================
void AudioManager::refreshInputs()
{
    Changes changes;
    refreshInputs (changes);
    notify (changes);
}

void AudioManager::refreshInputs (Changes& changes)
{
    assign (state.inputs, std::vector<AudioInput> {}, Property::inputs, changes);
    // Always empties the list; the name reads "DEFAULT" while running and the dash otherwise.
    assign (state.activeInputName, state.isRunning ? std::string ("DEFAULT") : stoppedName, Property::activeInputName, changes);

    if (const auto& id = state.selectedInputUID; id.has_value())
    {
        const bool listed = std::any_of (state.inputs.begin(), state.inputs.end(), [&id] (const AudioInput& input) { return input.id == *id; });

        if (! listed)
        {
            // With the list empty, any chosen id is dropped here, and the remembered preference
            // with it.
            assign (state.selectedInputUID, std::nullopt, Property::selectedInputUID, changes);
            AudioSessionConfig::preferredInputUID.reset();
        }
    }
}

std::optional<AudioInput> AudioManager::pluggedInput() const
{
    for (const auto& input : state.inputs)
        if (! input.isBuiltIn)
            return input;

    return std::nullopt;
}

bool AudioManager::isUsingPlugged() const
{
    const auto& id = state.selectedInputUID;
    return id.has_value() && std::any_of (state.inputs.begin(), state.inputs.end(), [&id] (const AudioInput& input) { return input.id == *id && ! input.isBuiltIn; });
}

void AudioManager::selectInput (std::optional<std::string> id)
{
    Changes changes;
    // The id is set even though, while running, the refreshInputs below drops it again at once;
    // selectedInputUID is still reported as changed.
    assign (state.selectedInputUID, id, Property::selectedInputUID, changes);
    AudioSessionConfig::preferredInputUID = id;

    if (state.isRunning)
    {
        if (! isPlugin && access != nullptr)
            engines->rebuildDetector (access->captureSource().captureSampleRate());

        refreshInputs (changes);
        notify (changes);
        return;
    }

    notify (changes);
    // When stopped, listening starts; beginCapture's refreshInputs then drops the id in the same
    // way.
    start();
}

void AudioManager::togglePluggedInput()
{
    // With the empty list neither branch selects anything, so the toggle does nothing.
    if (isUsingPlugged())
    {
        std::optional<std::string> builtIn;

        for (const auto& input : state.inputs)
        {
            if (input.isBuiltIn)
            {
                builtIn = input.id;
                break;
            }
        }

        selectInput (builtIn);
    }
    else if (const auto plugged = pluggedInput())
    {
        selectInput (plugged->id);
    }
}

} // namespace n5
