/*
 * Drives AudioManager through hand-built fakes, so every step runs on the test's own thread and at
 * its own pace. FakeEngines records starts, stops, detector rebuilds and rate changes, and keeps
 * the callbacks the manager hands it so tests can play the analysis threads. FakeAccess holds
 * permission requests until the test answers them and also serves as the capture source. Most
 * cases call handleResult, handleKeyResult and handleTempoResult directly; those that go through
 * engine callbacks must pump the message loop before results show. Recorder keeps each change set
 * the manager announces, so tests check notifications as well as values.
 */
#include "audio/AudioManager.h"

#include "tests/support/MessagePump.h"
#include "theory/NoteUtils.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <thread>

namespace n5
{

namespace
{
using Property = AudioManager::Property;

// Engines that only record how they are driven; the test plays their analysis threads.
struct FakeEngines final : ListeningEngines
{
    void setCallbacks (Callbacks c) override { callbacks = std::move (c); }

    // Starting capture can throw (FakeAccess does when captureWorks is false), and then starts,
    // capturingOn and running stay untouched, which the failed-capture case checks.
    void start (CaptureSource& source) override
    {
        // With a no-op sample callback no audio ever flows; results reach the manager only when a
        // test calls the stored callbacks or the handle methods.
        source.startCapture ([] (const float*, int) {});
        capturingOn = &source;
        ++starts;
        running = true;
    }

    void stop() override
    {
        if (capturingOn != nullptr)
            std::exchange (capturingOn, nullptr)->stopCapture();
        running = false;
    }
    void rebuildDetector (double) override { ++detectorRebuilds; }
    void rateChanged (double rate) override { rateChanges.push_back (rate); }

    Callbacks callbacks;
    CaptureSource* capturingOn = nullptr;
    int starts = 0;
    int detectorRebuilds = 0;
    bool running = false;
    std::vector<double> rateChanges;
};

// The machine as the test wants it: answers wait until the test gives them.
struct FakeAccess final : AudioAccess, CaptureSource
{
    // Requests are queued, not answered, so a test can call start several times before deciding
    // and see how many requests were made.
    void requestPermission (std::function<void (bool)> answer) override { pending.push_back (std::move (answer)); }
    CaptureSource& captureSource() override { return *this; }

    void startCapture (Callback) override
    {
        if (! captureWorks)
            throw std::runtime_error ("no input channel");
        capturing = true;
    }

    void stopCapture() override { capturing = false; }
    double captureSampleRate() const override { return rate; }

    void answer (bool granted)
    {
        // Swapping the list out first means an answer that asks again lands in the fresh list
        // rather than the one being walked, and asked() then shows the new request.
        for (auto& a : std::exchange (pending, {}))
            a (granted);
    }

    std::vector<std::function<void (bool)>> pending;
    // Counts only unanswered requests; answer() empties the list, so after a granted start this
    // reads 0.
    int asked() const { return static_cast<int> (pending.size()); }
    bool captureWorks = true;
    bool capturing = false;
    double rate = 48000.0;
};

struct Recorder final : AudioManager::Listener
{
    void audioManagerChanged (AudioManager&, AudioManager::Changes c) override { changes.push_back (c); }
    std::vector<AudioManager::Changes> changes;
};

AudioManager::Changes changesOf (std::initializer_list<Property> properties)
{
    AudioManager::Changes c;
    for (auto p : properties)
        c.add (p);
    return c;
}
} // namespace

class AudioManagerTest : public ::testing::Test
{
protected:
    // Every case starts with a standalone manager; the plugin case calls make again to replace it.
    void SetUp() override { make (false); }

    void TearDown() override
    {
        // The manager is destroyed before the queue is drained, so anything still posted is
        // delivered with no manager alive and cannot reach the next case.
        manager.reset();
        testkit::deliverPendingMessages();
    }

    void make (bool isPlugin)
    {
        auto e = std::make_unique<FakeEngines>();
        auto a = std::make_unique<FakeAccess>();
        // The raw pointers are taken before ownership moves into the manager and stay valid only
        // as long as that manager lives.
        engines = e.get();
        access = a.get();
        manager = std::make_unique<AudioManager> (isPlugin, std::move (e), std::move (a));
        // Subscribed after construction, so nothing announced by the constructor is recorded.
        manager->addListener (&recorder);
    }

    void listen()
    {
        manager->start();
        access->answer (true);
        // Fatal if permission was granted but the manager still is not running, since later steps
        // rely on live engines.
        ASSERT_TRUE (manager->isRunning());
    }

    // Results as the engines hand them over: from threads of their own, through the message loop.
    template <typename Report>
    void fromAnalysisThread (Report&& report)
    {
        // Joining before returning means the callback has fully run on another thread, yet its
        // result waits in the message queue until the test delivers it.
        std::thread analysis (std::forward<Report> (report));
        analysis.join();
    }

    void pitchFromEngine (std::optional<double> f, float a)
    {
        fromAnalysisThread ([this, f, a] { engines->callbacks.pitch (f, a); });
    }

    FakeEngines* engines = nullptr;
    FakeAccess* access = nullptr;
    Recorder recorder;
    std::unique_ptr<AudioManager> manager;
};

//==============================================================================
TEST_F (AudioManagerTest, SmoothsSmallStepsAndFollowsJumpsAtOnce)
{
    const struct
    {
        // published is what frequency() should read after the two pitches: 440 then 445 gives 0.6
        // × 445 + 0.4 × 440 = 443, while 440 then 454 or 460 is taken unchanged.
        double previous, next, published;
    } cases[] {
        { 440.0, 445.0, 443.0 },
        { 440.0, 460.0, 460.0 },
        { 440.0, 430.0, 434.0 },
        { 440.0, 453.0, 0.6 * 453.0 + 0.4 * 440.0 },
        { 440.0, 454.0, 454.0 },
        { 82.41, 82.0, 0.6 * 82.0 + 0.4 * 82.41 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.previous << " then " << c.next);
        // A pitchless result clears the smoothing, so previous is published as is and only next is
        // blended with it.
        manager->handleResult (std::nullopt, 0.0f);
        manager->handleResult (c.previous, 0.5f);
        manager->handleResult (c.next, 0.6f);

        EXPECT_NEAR (manager->frequency(), c.published, 1.0e-9);
        ASSERT_TRUE (manager->note().has_value());
        // The note is derived from the published, smoothed frequency, not from the raw one.
        EXPECT_EQ (manager->note(), NoteUtils::note (c.published));
        EXPECT_EQ (manager->amplitude(), 0.6f);
    }
}

TEST_F (AudioManagerTest, AResultWithoutAPitchClearsTheNoteAndRestartsTheSmoothing)
{
    // Zero, negative, NaN and infinite frequencies are all handled the same as no pitch.
    for (double noPitch : { 0.0, -5.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        SCOPED_TRACE (noPitch);
        manager->handleResult (440.0, 0.5f);
        manager->handleResult (noPitch, 0.01f);

        EXPECT_FALSE (manager->note().has_value());
        EXPECT_EQ (manager->frequency(), 0.0);
        // Amplitude is still published with a pitchless result.
        EXPECT_EQ (manager->amplitude(), 0.01f);

        // The first pitch after silence is taken as it is.
        manager->handleResult (445.0, 0.5f);
        EXPECT_EQ (manager->frequency(), 445.0);

        manager->handleResult (std::nullopt, 0.02f);
        EXPECT_FALSE (manager->note().has_value());
        EXPECT_EQ (manager->frequency(), 0.0);
    }
}

TEST_F (AudioManagerTest, ListenersHearOnlyWhatChanged)
{
    manager->handleResult (440.0, 0.5f);
    ASSERT_EQ (recorder.changes.size(), 1u);
    // One result that moves three values yields a single notification naming all three.
    EXPECT_EQ (recorder.changes.back(), changesOf ({ Property::note, Property::frequency, Property::amplitude }));

    manager->handleResult (std::nullopt, 0.1f);
    manager->handleResult (std::nullopt, 0.2f);
    manager->handleResult (std::nullopt, 0.2f);
    // The second pitchless result moves only amplitude, and the third repeats it exactly, so it
    // announces nothing and the count stays at 3.
    ASSERT_EQ (recorder.changes.size(), 3u);
    EXPECT_EQ (recorder.changes.back(), changesOf ({ Property::amplitude }));

    manager->setKeyDetectOn (false); // already off, nothing cleared
    EXPECT_EQ (recorder.changes.size(), 3u);
}

//==============================================================================
TEST_F (AudioManagerTest, TwoStartsBeforeTheAnswerAskOnceAndAYesListens)
{
    manager->setMutedByPlayer (true);
    // The second start finds a request pending and does not ask again; start also clears the
    // player's mute.
    manager->start();
    manager->start();
    EXPECT_EQ (access->asked(), 1);
    EXPECT_FALSE (manager->mutedByPlayer());
    EXPECT_FALSE (manager->isRunning());

    access->answer (true);
    EXPECT_TRUE (manager->isRunning());
    EXPECT_FALSE (manager->permissionDenied());
    EXPECT_EQ (manager->activeInputName(), "DEFAULT");
    EXPECT_EQ (engines->starts, 1);
    EXPECT_TRUE (access->capturing);

    manager->start(); // listening already: nothing more is asked
    // Reads 0 because the earlier request was answered and no new one was added.
    EXPECT_EQ (access->asked(), 0);
}

TEST_F (AudioManagerTest, ANoIsPublishedAndTheNextStartAsksAgain)
{
    manager->start();
    access->answer (false);

    EXPECT_TRUE (manager->permissionDenied());
    EXPECT_FALSE (manager->isRunning());
    // A refusal leaves the input name at the placeholder shown when nothing is listening.
    EXPECT_EQ (manager->activeInputName(), "\u2014");
    EXPECT_EQ (engines->starts, 0);

    manager->start();
    // A refusal is not final: the next start makes a fresh request.
    EXPECT_EQ (access->asked(), 1);
    access->answer (true);
    EXPECT_TRUE (manager->isRunning());
    EXPECT_FALSE (manager->permissionDenied());
}

// The microphone button's start() after a refusal nobody dismissed must still be heard.
TEST_F (AudioManagerTest, EveryRefusalIsAnnouncedEvenWhileTheLastStillStands)
{
    for (int refusal = 1; refusal <= 2; ++refusal)
    {
        SCOPED_TRACE (refusal);
        recorder.changes.clear();
        manager->start();
        access->answer (false);

        EXPECT_TRUE (manager->permissionDenied());
        ASSERT_FALSE (recorder.changes.empty());
        // Unlike other values, permissionDenied is announced again although it was already true.
        EXPECT_TRUE (recorder.changes.back().contains (Property::permissionDenied));
    }
}

TEST_F (AudioManagerTest, CaptureThatCannotStartLeavesTheManagerStopped)
{
    access->captureWorks = false;
    manager->start();
    // Permission is granted but the engines' start throws; the manager ends stopped and, since the
    // answer was yes, not denied.
    access->answer (true);

    EXPECT_FALSE (manager->isRunning());
    EXPECT_FALSE (manager->permissionDenied());
    EXPECT_EQ (manager->activeInputName(), "\u2014");
    EXPECT_FALSE (engines->running);

    // A later start asks again and can succeed.
    access->captureWorks = true;
    listen();
}

//==============================================================================
TEST_F (AudioManagerTest, KeyAndTempoArePublishedOnlyWhileKeyDetectionIsOn)
{
    const KeyCandidate aMinor { 9, true, 0.8 };

    manager->handleKeyResult (aMinor, true);
    manager->handleTempoResult (120.0, 0.7);
    EXPECT_FALSE (manager->detectedKey().has_value());
    EXPECT_FALSE (manager->detectedBPM().has_value());
    // While key detection is off, key and tempo results are dropped without any notification.
    EXPECT_TRUE (recorder.changes.empty());

    manager->setKeyDetectOn (true);
    // The second argument is the lock flag, published as keyLocked.
    manager->handleKeyResult (aMinor, false);
    manager->handleTempoResult (120.0, 0.7);
    EXPECT_EQ (manager->detectedKey(), aMinor);
    EXPECT_FALSE (manager->keyLocked());
    EXPECT_EQ (manager->detectedBPM(), 120);
    EXPECT_EQ (manager->tempoConfidence(), 0.7);
}

TEST_F (AudioManagerTest, OnlyLockedKeysReachTheKeyDetectedCallback)
{
    std::vector<KeyCandidate> called;
    // Set before any result so every locked report is caught.
    manager->onKeyDetected = [&] (const KeyCandidate& k) { called.push_back (k); };
    manager->setKeyDetectOn (true);

    const struct
    {
        KeyCandidate key;
        bool locked;
    } reports[] {
        { { 0, false, 0.50 }, false },
        { { 0, false, 0.60 }, true },
        { { 0, false, 0.63 }, true },
        { { 7, false, 0.50 }, false },
    };

    for (const auto& r : reports)
        manager->handleKeyResult (r.key, r.locked);

    // Only the two reports flagged locked reach the callback; detectedKey follows every report, so
    // it ends on the last, unlocked one.
    EXPECT_EQ (called, (std::vector<KeyCandidate> { reports[1].key, reports[2].key }));
    EXPECT_EQ (manager->detectedKey(), reports[3].key);
    EXPECT_FALSE (manager->keyLocked());
}

TEST_F (AudioManagerTest, TemposRoundToWholeBeatsHalvesAwayFromZero)
{
    manager->setKeyDetectOn (true);

    const struct
    {
        double bpm;
        int published;
    } cases[] { { 119.5, 120 }, { 120.4, 120 }, { 120.5, 121 }, { 64.49, 64 }, { 165.0, 165 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bpm);
        manager->handleTempoResult (c.bpm, 0.9);
        EXPECT_EQ (manager->detectedBPM(), c.published);
    }

    // Not a tempo: nothing changes.
    manager->handleTempoResult (std::numeric_limits<double>::quiet_NaN(), 0.5);
    EXPECT_EQ (manager->detectedBPM(), 165);
    // A NaN tempo is ignored as a whole, so neither the bpm nor its confidence moves.
    EXPECT_EQ (manager->tempoConfidence(), 0.9);
}

TEST_F (AudioManagerTest, SwitchingKeyDetectionOffClearsKeyLockTempoAndConfidence)
{
    manager->setKeyDetectOn (true);
    manager->handleKeyResult ({ 2, false, 0.9 }, true);
    manager->handleTempoResult (98.0, 0.6);
    // Cleared so only the notification from switching off is counted.
    recorder.changes.clear();

    manager->setKeyDetectOn (false);

    EXPECT_FALSE (manager->keyDetectOn());
    EXPECT_FALSE (manager->detectedKey().has_value());
    EXPECT_FALSE (manager->keyLocked());
    EXPECT_FALSE (manager->detectedBPM().has_value());
    EXPECT_EQ (manager->tempoConfidence(), 0.0);
    ASSERT_EQ (recorder.changes.size(), 1u);
    // Switching off resets all four outputs and announces them together with the switch in one
    // notification.
    EXPECT_EQ (recorder.changes[0], changesOf ({ Property::keyDetectOn, Property::detectedKey, Property::keyLocked, Property::detectedBPM, Property::tempoConfidence }));

    // Switching it on again publishes nothing until the next results.
    manager->setKeyDetectOn (true);
    EXPECT_FALSE (manager->detectedKey().has_value());
}

//==============================================================================
TEST_F (AudioManagerTest, StopResetsEveryPublishedOutput)
{
    listen();
    manager->setKeyDetectOn (true);
    manager->handleResult (440.0, 0.5f);
    manager->handleKeyResult ({ 9, true, 0.8 }, true);
    manager->handleTempoResult (120.0, 0.7);
    // Set last so stop can be seen to leave it alone.
    manager->setMutedByPlayer (true);

    manager->stop();

    EXPECT_FALSE (manager->isRunning());
    EXPECT_FALSE (manager->note().has_value());
    EXPECT_EQ (manager->frequency(), 0.0);
    EXPECT_EQ (manager->amplitude(), 0.0f);
    EXPECT_EQ (manager->activeInputName(), "\u2014");
    // stop also switches key detection off, which is why key and tempo read empty.
    EXPECT_FALSE (manager->keyDetectOn());
    EXPECT_FALSE (manager->detectedKey().has_value());
    EXPECT_FALSE (manager->keyLocked());
    EXPECT_FALSE (manager->detectedBPM().has_value());
    EXPECT_EQ (manager->tempoConfidence(), 0.0);
    EXPECT_TRUE (manager->mutedByPlayer()); // the root view's to set
    EXPECT_FALSE (engines->running);
    EXPECT_FALSE (access->capturing);

    // The first pitch of the next run is not smoothed against the last one.
    listen();
    manager->handleResult (445.0, 0.5f);
    // Stop clears the smoothing, so 445 is published unblended.
    EXPECT_EQ (manager->frequency(), 445.0);
}

TEST_F (AudioManagerTest, EngineResultsArriveThroughTheMessageLoop)
{
    listen();
    manager->setKeyDetectOn (true);

    pitchFromEngine (440.0, 0.5f);
    fromAnalysisThread ([this] { engines->callbacks.key ({ 4, false, 0.7 }, true); });
    fromAnalysisThread ([this] { engines->callbacks.tempo (99.6, 0.8); });
    // The three results were posted from other threads; none is applied until the message loop
    // runs.
    EXPECT_FALSE (manager->note().has_value());

    testkit::deliverPendingMessages();
    ASSERT_TRUE (manager->note().has_value());
    EXPECT_EQ (manager->note()->name, "A");
    EXPECT_EQ (manager->detectedKey(), (KeyCandidate { 4, false, 0.7 }));
    // 99.6 is rounded to 100 on the way in.
    EXPECT_EQ (manager->detectedBPM(), 100);
}

TEST_F (AudioManagerTest, ResultsQueuedBeforeStopAreDropped)
{
    listen();
    manager->setKeyDetectOn (true);
    pitchFromEngine (440.0, 0.5f);
    fromAnalysisThread ([this] { engines->callbacks.key ({ 4, false, 0.7 }, true); });

    // stop discards results already queued from the engines' threads, so delivering afterwards
    // changes nothing.
    manager->stop();
    testkit::deliverPendingMessages();

    EXPECT_FALSE (manager->note().has_value());
    EXPECT_EQ (manager->amplitude(), 0.0f);
    EXPECT_FALSE (manager->detectedKey().has_value());

    // The next run's results are taken again.
    listen();
    pitchFromEngine (440.0, 0.5f);
    testkit::deliverPendingMessages();
    EXPECT_TRUE (manager->note().has_value());
}

TEST_F (AudioManagerTest, AResultForAManagerThatIsGoneIsDropped)
{
    listen();
    // The callback is copied out so it can still be called; the result it posts outlives the
    // manager.
    const auto pitch = engines->callbacks.pitch;
    pitch (440.0, 0.5f);

    // The posted result must not reach the destroyed manager: under AddressSanitizer a delivery
    // would be a use after free. ResultReceiver's own tests count what arrives.
    manager.reset();
    testkit::deliverPendingMessages();
}

//==============================================================================
TEST_F (AudioManagerTest, CaptureLostOnItsOwnStopsListening)
{
    listen();
    manager->handleResult (440.0, 0.5f);

    // The manager set this handler on the access layer when it started listening; calling it
    // stands for the capture source going away.
    access->onCaptureLost();

    EXPECT_FALSE (manager->isRunning());
    EXPECT_FALSE (manager->note().has_value());
    EXPECT_EQ (manager->activeInputName(), "\u2014");
    EXPECT_FALSE (engines->running);
}

TEST_F (AudioManagerTest, ARouteChangeMovesRunningEnginesToTheNewRate)
{
    // A stopped standalone manager has the handler set but passes no rate to the engines.
    access->onRouteChange();
    EXPECT_TRUE (engines->rateChanges.empty()); // a stopped manager starts nothing

    listen();
    manager->handleResult (440.0, 0.5f);
    access->rate = 44100.0;
    access->onRouteChange();

    // A running manager passes the capture source's new rate to the engines once and keeps the
    // default input name.
    EXPECT_EQ (engines->rateChanges, (std::vector<double> { 44100.0 }));
    EXPECT_EQ (manager->activeInputName(), "DEFAULT");

    // Smoothing starts over at the new rate.
    manager->handleResult (445.0, 0.5f);
    EXPECT_EQ (manager->frequency(), 445.0);
}

TEST_F (AudioManagerTest, InputsStayEmptyAndAChosenIdIsDropped)
{
    manager->selectInput ("usb-mic");
    EXPECT_EQ (access->asked(), 1); // stopped: choosing an input starts listening
    access->answer (true);

    EXPECT_TRUE (manager->inputs().empty());
    EXPECT_FALSE (manager->selectedInputUID().has_value());
    // The chosen id is neither kept by the manager nor written to the shared session setting.
    EXPECT_FALSE (AudioSessionConfig::preferredInputUID.has_value());

    manager->selectInput ("usb-mic");
    // While running, selecting an input rebuilds the detector once even though the id itself is
    // dropped.
    EXPECT_EQ (engines->detectorRebuilds, 1);
    EXPECT_FALSE (manager->selectedInputUID().has_value());
    EXPECT_FALSE (manager->pluggedInput().has_value());
    EXPECT_FALSE (manager->isUsingPlugged());

    manager->togglePluggedInput();
    // With no plugged input, toggling neither rebuilds the detector nor changes the input name.
    EXPECT_EQ (engines->detectorRebuilds, 1);
    EXPECT_EQ (manager->activeInputName(), "DEFAULT");
}

//==============================================================================
TEST_F (AudioManagerTest, APluginManagerOnlyMarksItselfRunningAndTakesResultsAnyway)
{
    // Replaces the standalone manager from SetUp; the assignment inside make destroys the old one.
    make (true);
    EXPECT_TRUE (manager->isPlugin);

    // Results arrive whether or not the view has started.
    manager->handleResult (440.0, 0.4f);
    EXPECT_TRUE (manager->note().has_value());

    manager->setMutedByPlayer (true);
    manager->start();
    // A plugin manager never asks for permission or starts engines; start only marks it running
    // under the host's input and clears the mute.
    EXPECT_TRUE (manager->isRunning());
    EXPECT_EQ (manager->activeInputName(), "HOST");
    EXPECT_FALSE (manager->mutedByPlayer());
    EXPECT_EQ (access->asked(), 0);
    EXPECT_EQ (engines->starts, 0);

    manager->setKeyDetectOn (true);
    manager->stop();
    // stop leaves a plugin manager running, with key detection and its last note kept.
    EXPECT_TRUE (manager->isRunning());
    EXPECT_EQ (manager->activeInputName(), "HOST");
    EXPECT_TRUE (manager->keyDetectOn());
    EXPECT_TRUE (manager->note().has_value());

    // Nothing is registered with the capture path.
    EXPECT_FALSE (access->onRouteChange);
    EXPECT_FALSE (access->onCaptureLost);
}

TEST_F (AudioManagerTest, WithoutAnAccessLayerEveryStartIsRefused)
{
    // With no access layer, start has nobody to ask and posts a refusal instead.
    manager = std::make_unique<AudioManager> (false, std::make_unique<FakeEngines>(), nullptr);
    manager->start();
    EXPECT_FALSE (manager->permissionDenied()); // the answer comes later, on the message loop

    testkit::deliverPendingMessages();
    EXPECT_TRUE (manager->permissionDenied());
    EXPECT_FALSE (manager->isRunning());
}

} // namespace n5
