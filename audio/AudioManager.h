#pragma once

#include "analysis/KeyCandidate.h"
#include "audio/AudioAccess.h"
#include "audio/ListeningEngines.h"
#include "audio/ResultReceiver.h"
#include "theory/DetectedNote.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace n5
{

/** An audio input the user could pick. Listening uses the default input, so none is ever listed. */
struct AudioInput
{
    std::string id;
    std::string name;
    bool isBuiltIn = false;
    std::string tag; ///< A short label.

    bool operator== (const AudioInput&) const = default;
};

/** Remembers the input last chosen or dropped. [message thread] */
struct AudioSessionConfig
{
    static inline std::optional<std::string> preferredInputUID;
};

/** The audio state the views show and control: whether we listen, the note heard, its level, the
    detected key and tempo. It owns the pitch, key and tempo engines, asks for the microphone,
    starts and stops listening, and takes the engines' results on the message thread.

    Every published value changes on the message thread only; listeners are told once per change,
    with the set of values that actually changed. The application has one manager (isPlugin
    false); each plug-in view has its own (isPlugin true), which never listens itself: the plug-in
    feeds its results through the three handlers. */
class AudioManager
{
public:
    /** The published values. */
    enum class Property
    {
        note,
        frequency,
        amplitude,
        isRunning,
        permissionDenied,
        mutedByPlayer,
        detectedKey,
        keyLocked,
        detectedBPM,
        tempoConfidence,
        keyDetectOn,
        inputs,
        selectedInputUID,
        activeInputName
    };

    /** A set of published values. */
    class Changes
    {
    public:
        bool contains (Property p) const noexcept { return (bits & bit (p)) != 0; }
        bool isEmpty() const noexcept { return bits == 0; }
        void add (Property p) noexcept { bits |= bit (p); }
        bool operator== (const Changes&) const = default;

    private:
        static constexpr std::uint32_t bit (Property p) noexcept { return 1u << static_cast<unsigned> (p); }
        std::uint32_t bits = 0;
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** Some published values changed; `changed` names them. [message thread] */
        virtual void audioManagerChanged (AudioManager& manager, Changes changed) = 0;
    };

    /** Not listening, nothing heard. The application's manager (false) listens through the
        microphone of the shared audio graph; a plug-in view's (true) registers nothing with it.
        [message thread] */
    explicit AudioManager (bool isPlugin);

    /** The same with given engines and access to the machine (tests). Without an access layer
        every start() is refused. [message thread] */
    AudioManager (bool isPlugin, std::unique_ptr<ListeningEngines> engines, std::unique_ptr<AudioAccess> access);

    /** Stops listening. Results still on their way are dropped. [message thread] */
    ~AudioManager();

    //==============================================================================
    // Published values. [message thread]

    /** The note nearest the smoothed frequency; none when nothing is heard. */
    const std::optional<DetectedNote>& note() const noexcept { return state.note; }

    /** The smoothed frequency in Hz, 0 when nothing is heard. */
    double frequency() const noexcept { return state.frequency; }

    /** The level of the last analysed window, 0 to 1. */
    float amplitude() const noexcept { return state.amplitude; }

    /** Listening (in the plug-in: marked so by start()). */
    bool isRunning() const noexcept { return state.isRunning; }

    /** The last microphone request was refused. */
    bool permissionDenied() const noexcept { return state.permissionDenied; }

    /** The user muted the microphone (set by the root view). */
    bool mutedByPlayer() const noexcept { return state.mutedByPlayer; }

    /** The last key reported while key detection was on. */
    const std::optional<KeyCandidate>& detectedKey() const noexcept { return state.detectedKey; }

    /** That key is locked. */
    bool keyLocked() const noexcept { return state.keyLocked; }

    /** The last tempo reported while key detection was on, in whole beats per minute. */
    std::optional<int> detectedBPM() const noexcept { return state.detectedBPM; }

    /** The confidence of that tempo. */
    double tempoConfidence() const noexcept { return state.tempoConfidence; }

    /** Key and tempo results are published. */
    bool keyDetectOn() const noexcept { return state.keyDetectOn; }

    /** Inputs to choose from: always empty. */
    const std::vector<AudioInput>& inputs() const noexcept { return state.inputs; }

    /** The chosen input's id. */
    const std::optional<std::string>& selectedInputUID() const noexcept { return state.selectedInputUID; }

    /** "—" (U+2014) when stopped, "DEFAULT" when listening, "HOST" in the plug-in. */
    const std::string& activeInputName() const noexcept { return state.activeInputName; }

    /** True in the plug-in: start() only marks running and stop() does nothing. */
    const bool isPlugin;

    //==============================================================================
    // Control. [message thread]

    /** Starts listening: asks for the microphone, and on a yes starts capture and the engines.
        Clears mutedByPlayer first. A no sets permissionDenied and announces it even when it was
        already set, so every refusal is reported; capture that cannot start leaves
        the manager stopped. While asking or listening only mutedByPlayer changes. In the plug-in
        it marks the manager running with the input name "HOST" and asks nothing. */
    void start();

    /** Stops listening and clears every output, switching key detection off. Results of the run
        that ended are dropped even if they arrive later. Does nothing in the plug-in. */
    void stop();

    /** Switches key and tempo publishing; switching it off clears the key, the lock, the tempo
        and its confidence. Starts and stops no engine. */
    void setKeyDetectOn (bool on);

    /** Set by the root view from the microphone button; start() clears it. */
    void setMutedByPlayer (bool muted);

    /** The user dismissed the refusal: permissionDenied goes back to false, so the next refusal
        is published again. */
    void dismissPermissionDenied();

    /** Called with a key that locked while key detection is on (not for tentative keys).
        Installed by the root view. */
    std::function<void (const KeyCandidate& key)> onKeyDetected;

    //==============================================================================
    // Results: from this manager's own engines, or from the plug-in's. They do not look at
    // isRunning. [message thread]

    /** A pitch result: publishes the amplitude; with a frequency that names a note, smooths it
        (0.6 new + 0.4 previous when within 3 % of the previous) and publishes it with its note;
        otherwise clears the note and the frequency and forgets the smoothing. */
    void handleResult (std::optional<double> frequency, float amplitude);

    /** A key result, published only while key detection is on; a locked one also calls
        onKeyDetected. */
    void handleKeyResult (const KeyCandidate& key, bool locked);

    /** A tempo result, published only while key detection is on, rounded to whole beats per
        minute (halves away from zero). A tempo that is not finite is ignored. */
    void handleTempoResult (double bpm, double confidence);

#if N5_PLUGIN
    // The plug-in's way in for its audio unit's results; each passes its arguments on unchanged.
    void ingestPitch (std::optional<double> frequency, float amplitude) { handleResult (frequency, amplitude); }
    void ingestKey (const KeyCandidate& key, bool locked) { handleKeyResult (key, locked); }
    void ingestTempo (double bpm, double confidence) { handleTempoResult (bpm, confidence); }
#endif

    //==============================================================================
    // Inputs: the list stays empty, so these settle on the default input. [message thread]

    /** Chooses an input id (none for the default); starts listening when stopped. */
    void selectInput (std::optional<std::string> id);

    /** Publishes the (empty) input list and the input name; drops a chosen id not in the list. */
    void refreshInputs();

    /** The first input that is not built in, if any (never, with the empty list). */
    std::optional<AudioInput> pluggedInput() const;

    /** A plugged input is chosen (never, with the empty list). */
    bool isUsingPlugged() const;

    /** Switches between the built-in and a plugged input (does nothing with the empty list). */
    void togglePluggedInput();

    //==============================================================================
    /** [message thread] */
    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

private:
    struct State
    {
        std::optional<DetectedNote> note;
        double frequency = 0.0;
        float amplitude = 0.0f;
        bool isRunning = false;
        bool permissionDenied = false;
        bool mutedByPlayer = false;
        std::optional<KeyCandidate> detectedKey;
        bool keyLocked = false;
        std::optional<int> detectedBPM;
        double tempoConfidence = 0.0;
        bool keyDetectOn = false;
        std::vector<AudioInput> inputs;
        std::optional<std::string> selectedInputUID;
        std::string activeInputName = "\u2014";
    };

    template <typename T, typename V>
    void assign (T& field, V&& value, Property property, Changes& changes);

    void notify (Changes changes);
    void permissionAnswered (bool granted);
    void beginCapture();
    void endListening();
    void routeChanged();
    void clearKeyAndTempo (Changes& changes);
    void refreshInputs (Changes& changes);

    State state;
    double smoothedFreq = 0.0;
    bool isStarting = false;

    std::unique_ptr<ListeningEngines> engines;
    std::unique_ptr<AudioAccess> access;

    // Where this manager's own engines' results arrive; a result of a run that ended is dropped.
    std::shared_ptr<ResultReceiver> results = std::make_shared<ResultReceiver>();

    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE (AudioManager)
    JUCE_DECLARE_NON_COPYABLE (AudioManager)
};

} // namespace n5
