/*
 * Tests RootView with fakes that hold every asynchronous answer until the test gives it.
 * HeldAccess keeps each microphone permission request pending until answer(), HeldDelays keeps
 * delayed calls until runAll(), and QuietEngines does nothing but start capture. The fixture
 * builds one AudioManager per test, or one per case through makeAudio, and any number of views on
 * it. It records how many microphone requests had been made each time the window was sized, and it
 * destroys the views before the audio they were built on. The tests cover the welcome gate, scene
 * phases, the microphone button and alert, detected keys, the header and the faceplate geometry.
 */
#include "app/RootView.h"

#include "app/MicrophoneAlert.h"
#include "audio/TonePlayer.h"
#include "chrome/HollinWelcome.h"
#include "tests/support/MessagePump.h"
#include "views/tuning/TuningSheet.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace n5
{

namespace
{

// Engines that only follow start and stop.
struct QuietEngines final : ListeningEngines
{
    void setCallbacks (Callbacks) override {}
    // Starting capture with a callback that drops every buffer is enough for the manager to count
    // as running.
    void start (CaptureSource& source) override
    {
        source.startCapture ([] (const float*, int) {});
    }
    void stop() override {}
    void rebuildDetector (double) override {}
    void rateChanged (double) override {}
};

// The machine: each microphone request waits until the test answers it.
struct HeldAccess final : AudioAccess, CaptureSource
{
    // Counts the request and keeps its answer; nothing is decided until the test calls answer().
    void requestPermission (std::function<void (bool)> answer) override
    {
        ++asked;
        pending.push_back (std::move (answer));
    }

    CaptureSource& captureSource() override { return *this; }
    void startCapture (Callback) override {}
    void stopCapture() override {}
    double captureSampleRate() const override { return 48000.0; }

    void answer (bool granted)
    {
        // std::exchange empties pending before any answer runs, so a request made from inside an
        // answer waits for the next call.
        for (auto& a : std::exchange (pending, {}))
            a (granted);
    }

    int asked = 0;
    std::vector<std::function<void (bool)>> pending;
};

// Delays that run only when the test says so.
struct HeldDelays
{
    Later later()
    {
        // Records each delay and call; the delay is kept so tests can check it, as the manual test
        // does with 300.
        return [this] (int ms, std::function<void()> call) { calls.push_back ({ ms, std::move (call) }); };
    }

    void runAll()
    {
        // Calls queued while these run are left for the next runAll.
        for (auto& c : std::exchange (calls, {}))
            c.second();
    }

    std::vector<std::pair<int, std::function<void()>>> calls;
};

// The settings flag the welcome stores once it is passed; tests set it to true to skip waiting for
// the welcome.
const std::string doorKey = "hollin.welcome.N-5.v2";

} // namespace

class RootViewTest : public ::testing::Test
{
protected:
    void SetUp() override { makeAudio (false); }

    // Views are built on *audio, so they go before it; the pending messages are then delivered so
    // that none is left over for the next test.
    void TearDown() override
    {
        views.clear();
        audio.reset();
        testkit::deliverPendingMessages();
    }

    void makeAudio (bool isPlugin)
    {
        // Clears the views first for the same reason as TearDown. The raw access pointer is taken
        // before ownership moves into the manager and stays valid as long as audio lives.
        views.clear();
        auto a = std::make_unique<HeldAccess>();
        access = a.get();
        audio = std::make_unique<AudioManager> (isPlugin, std::make_unique<QuietEngines>(), std::move (a));
    }

    RootView::Services services()
    {
        // The window-sizing callback records access->asked at the moment of sizing, which lets a
        // test tell whether sizing came before the microphone request. The manual factory stays
        // empty unless withManual is set.
        RootView::Services s { settings, centre, driven, delays.later(), [this] { windowSizings.push_back (access->asked); }, {} };

        if (withManual)
            s.manual = [this] (std::function<void()> close) {
                closeManual = std::move (close);
                return std::make_unique<juce::Component>();
            };

        return s;
    }

    RootView& makeView()
    {
        views.push_back (std::make_unique<RootView> (*audio, services()));
        views.back()->setSize (919, 642);
        return *views.back();
    }

    /** A view that came on screen, with the microphone answered yes when asked. */
    RootView& listeningView()
    {
        // The door flag is set first so that open() asks for the microphone at once instead of
        // waiting for the welcome.
        settings.setBool (doorKey, true);
        auto& view = makeView();
        view.open();
        access->answer (true);
        EXPECT_TRUE (audio->isRunning());
        return view;
    }

    void press (juce::Button& button)
    {
        // triggerClick reaches the button's click handling through a posted message, so the
        // messages are delivered before the test checks the result.
        button.triggerClick();
        testkit::deliverPendingMessages();
    }

    MemoryKeyValueStore settings;
    NotificationCenter centre;
    HeldDelays delays;
    bool driven = false;
    bool withManual = false;
    std::function<void()> closeManual;
    std::vector<int> windowSizings; // how many microphone requests had been made at each sizing

    HeldAccess* access = nullptr;
    std::unique_ptr<AudioManager> audio;
    std::vector<std::unique_ptr<RootView>> views;
};

//==============================================================================
// Coming on screen

TEST_F (RootViewTest, OpenSizesTheWindowFirstThenSetsFullToneVolume)
{
    // The shared player outlives each test, so the volume is first set to something other than 1
    // to show that open() changes it.
    TonePlayer::shared().setVolume (0.25f);
    settings.setBool (doorKey, true);

    makeView().open();

    ASSERT_EQ (windowSizings.size(), 1u);
    // A value of 0 means no microphone request had been made yet when the window was sized.
    EXPECT_EQ (windowSizings[0], 0) << "the window is sized before listening is asked for";
    EXPECT_EQ (access->asked, 1);
    EXPECT_FLOAT_EQ (TonePlayer::shared().getVolume(), 1.0f);
}

TEST_F (RootViewTest, ClosedDoorWaitsForTheWelcomeToOpenIt)
{
    // The door flag is unset, so open() leaves a waiter for the welcome's post.
    auto& view = makeView();
    view.open();
    EXPECT_EQ (access->asked, 0) << "no listening before the welcome is passed";

    struct Case
    {
        const char* what;
        NotificationCenter::Object object;
        int askedAfter;
    };

    // askedAfter is a running total: only the first N-5 post starts listening, and the second
    // finds no waiter left.
    const Case cases[] {
        { "no object", std::nullopt, 0 },
        { "another product's tag", std::string ("Q-7"), 0 },
        { "our tag", std::string ("N-5"), 1 },
        { "our tag again: the waiter is gone", std::string ("N-5"), 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);

        if (c.object == std::optional<std::string> ("N-5"))
            settings.setBool (doorKey, true); // the welcome stores the flag before it posts

        centre.post (HollinWelcome::doorOpened, c.object);
        EXPECT_EQ (access->asked, c.askedAfter);

        // Stopped again, so that a second start would ask again.
        access->answer (true);
        audio->stop();
    }
}

// A plug-in's editor comes and goes with the host's window, and its door never opens: every
// opening used to leave a waiter behind for the life of the host.
TEST_F (RootViewTest, AViewKeepsOneDoorWaiterAndTakesItWhenItGoes)
{
    auto& view = makeView();
    for (int i = 0; i < 10; ++i)
        view.open();
    // Ten opens of one view still leave a single observer.
    EXPECT_EQ (centre.observerCount (HollinWelcome::doorOpened), 1u);

    for (int i = 0; i < 10; ++i)
        makeView().open();
    // Destroying the views removes every waiter they left, so the post below reaches none.
    views.clear();
    EXPECT_EQ (centre.observerCount (HollinWelcome::doorOpened), 0u);

    settings.setBool (doorKey, true);
    centre.post (HollinWelcome::doorOpened, std::string ("N-5"));
    EXPECT_EQ (access->asked, 0) << "a view that left starts nothing";
}

TEST_F (RootViewTest, OpenDoorOrDrivenRunStartsAtOnceWithoutWaiter)
{
    struct Case
    {
        const char* what;
        bool flag;
        bool driven;
    };

    for (const auto& c : { Case { "welcome passed before", true, false }, Case { "driven by a launch argument", false, true } })
    {
        SCOPED_TRACE (c.what);
        // A fresh manager per case resets the request count to 0 and drops the previous case's
        // views.
        makeAudio (false);
        settings.setBool (doorKey, c.flag);
        driven = c.driven;

        makeView().open();
        EXPECT_EQ (access->asked, 1);

        access->answer (true);
        audio->stop();
        // The post comes after the stop, so a leftover waiter would make a second request.
        centre.post (HollinWelcome::doorOpened, std::string ("N-5"));
        EXPECT_EQ (access->asked, 1) << "no waiter was left";
    }
}

//==============================================================================
// Window phases and the microphone button

TEST_F (RootViewTest, ScenePhasesStartAndStopListening)
{
    // Each case gets its own manager and view. Listening is started directly and answered before
    // the phase change, and asksAfter counts only the requests made by scenePhaseChanged.
    struct Case
    {
        const char* what;
        ScenePhase phase;
        bool listening, muted, doorOpen;
        bool listeningAfter;
        int asksAfter;
    };

    // The table shows active starts only when the player has not muted and the door is open,
    // background always stops, and inactive changes nothing.
    const Case cases[] {
        { "background stops", ScenePhase::background, true, false, true, false, 0 },
        { "active starts", ScenePhase::active, false, false, true, false, 1 },
        { "active: muted stays off", ScenePhase::active, false, true, true, false, 0 },
        { "active: door closed stays off", ScenePhase::active, false, false, false, false, 0 },
        { "inactive keeps listening", ScenePhase::inactive, true, false, true, true, 0 },
        { "inactive keeps silence", ScenePhase::inactive, false, false, true, false, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        makeAudio (false);
        settings.setBool (doorKey, true);
        auto& view = makeView();

        if (c.listening)
        {
            audio->start();
            access->answer (true);
        }

        audio->setMutedByPlayer (c.muted);
        // The door flag is set per case only after the view exists, so only the phase change sees
        // the closed door.
        settings.setBool (doorKey, c.doorOpen);
        const auto askedBefore = access->asked;

        view.scenePhaseChanged (c.phase);

        EXPECT_EQ (access->asked - askedBefore, c.asksAfter);
        EXPECT_EQ (audio->isRunning(), c.listeningAfter);
    }
}

TEST_F (RootViewTest, MicrophoneButtonMutesUntilPressedAgain)
{
    auto& view = listeningView();
    auto& mic = view.getHeader().getMicrophoneButton();
    EXPECT_TRUE (mic.isLit());
    EXPECT_EQ (mic.getTitle(), "Mute microphone");

    press (mic);
    EXPECT_TRUE (audio->mutedByPlayer());
    EXPECT_FALSE (audio->isRunning());
    EXPECT_FALSE (mic.isLit());
    EXPECT_EQ (mic.getTitle(), "Start microphone");

    const auto asked = access->asked;
    // Going to the background and back would normally restart listening; a player's mute must
    // survive it.
    view.scenePhaseChanged (ScenePhase::background);
    view.scenePhaseChanged (ScenePhase::active);
    EXPECT_EQ (access->asked, asked) << "a mute lasts across activation";

    press (mic);
    EXPECT_FALSE (audio->mutedByPlayer());
    // Unmuting asks for the microphone again, and the button lights only once the request is
    // granted.
    EXPECT_EQ (access->asked, asked + 1);
    access->answer (true);
    EXPECT_TRUE (mic.isLit());
}

//==============================================================================
// Detected keys

TEST_F (RootViewTest, LockedKeyBecomesTheSelectionsKey)
{
    auto& view = listeningView();
    // Key results are only taken while key detection is on.
    audio->setKeyDetectOn (true);

    struct Case
    {
        int root;
        bool minor;
        const char* scale;
    };

    for (const auto& c : { Case { 9, true, "Minor" }, Case { 4, false, "Major" }, Case { 11, true, "Minor" } })
    {
        SCOPED_TRACE (c.root);
        // The second argument true marks the key as locked; each locked result replaces the
        // selection's root and scale in turn.
        audio->handleKeyResult ({ c.root, c.minor, 0.9 }, true);
        EXPECT_EQ (view.getKeySelection().root(), c.root);
        ASSERT_TRUE (view.getKeySelection().scaleType().has_value());
        EXPECT_EQ (view.getKeySelection().scaleType()->name, c.scale);
    }

    // The root stays 11, the root from the last locked case.
    audio->handleKeyResult ({ 2, false, 0.5 }, false);
    EXPECT_EQ (view.getKeySelection().root(), 11) << "a tentative key changes nothing";
}

TEST_F (RootViewTest, DetectedKeyGoesToTheViewThatCameOnScreenLast)
{
    auto& first = listeningView();
    auto& second = makeView();
    second.open();
    audio->setKeyDetectOn (true);

    // Only the view opened last gets the key; the first view keeps its starting root of 0.
    audio->handleKeyResult ({ 7, false, 0.9 }, true);
    EXPECT_EQ (second.getKeySelection().root(), 7);
    EXPECT_EQ (first.getKeySelection().root(), 0);

    views.pop_back(); // the view that installed the callback leaves
    // After that view is gone, a result neither crashes nor goes back to the first view.
    EXPECT_NO_FATAL_FAILURE (audio->handleKeyResult ({ 5, true, 0.9 }, true));
    EXPECT_EQ (first.getKeySelection().root(), 0);
}

//==============================================================================
// The microphone alert

TEST_F (RootViewTest, RefusalShowsTheAlertOncePerRefusal)
{
    settings.setBool (doorKey, true);
    auto& view = makeView();
    view.open();
    EXPECT_FALSE (view.isShowingMicrophoneAlert());

    // A refusal after open() counts as reported, so the alert shows.
    access->answer (false);
    ASSERT_TRUE (view.isShowingMicrophoneAlert());
    EXPECT_EQ (MicrophoneAlert::title(), "Microphone Access Needed");
    EXPECT_EQ (view.getMicrophoneAlert()->getOkButton().getButtonText(), "OK");

    // Dismissing the alert leaves the microphone button unlit.
    press (view.getMicrophoneAlert()->getOkButton());
    EXPECT_FALSE (view.isShowingMicrophoneAlert());
    EXPECT_FALSE (view.getHeader().getMicrophoneButton().isLit());

    view.scenePhaseChanged (ScenePhase::active); // the automatic retry is refused again
    access->answer (false);
    EXPECT_FALSE (view.isShowingMicrophoneAlert()) << "an automatic retry does not show it again";

    view.toggleMicrophone(); // the MIC button after that silent refusal reports it again
    access->answer (false);
    ASSERT_TRUE (view.isShowingMicrophoneAlert());
    press (view.getMicrophoneAlert()->getOkButton());

    // A granted start re-arms the alert, so the next refusal shows it even though it comes from an
    // automatic retry.
    view.scenePhaseChanged (ScenePhase::active); // a start that succeeds arms it again
    access->answer (true);
    audio->stop();
    view.scenePhaseChanged (ScenePhase::active);
    access->answer (false);
    EXPECT_TRUE (view.isShowingMicrophoneAlert());
}

TEST_F (RootViewTest, AfterADismissedRefusalTheMicButtonShowsTheAlertAgain)
{
    settings.setBool (doorKey, true);
    auto& view = makeView();
    view.open();
    access->answer (false);
    ASSERT_TRUE (view.isShowingMicrophoneAlert());

    press (view.getMicrophoneAlert()->getOkButton());
    // Dismissing the alert clears the manager's denied state, so only the next refusal sets it
    // again.
    EXPECT_FALSE (audio->permissionDenied());

    view.toggleMicrophone();
    access->answer (false);
    EXPECT_TRUE (audio->permissionDenied());
    EXPECT_TRUE (view.isShowingMicrophoneAlert());
}

//==============================================================================
// The header

TEST_F (RootViewTest, HeaderShowsTheRackAndTheAudioState)
{
    auto& view = makeView();
    auto& header = view.getHeader();

    // The rack label starts on the standard guitar tuning.
    EXPECT_EQ (header.getRackLabel().getText(), juce::String::fromUTF8 ("GUITAR \xc2\xb7 STANDARD"));

    auto& input = header.getInputButton();
    EXPECT_EQ (input.getCaption(), "IN");
    // The input button is disabled and dimmed to LedButton::disabledOpacity, and neither button is
    // lit before listening starts.
    EXPECT_FALSE (input.isEnabled());
    EXPECT_FLOAT_EQ (input.getAlpha(), LedButton::disabledOpacity);
    EXPECT_FALSE (input.isLit());
    EXPECT_EQ (header.getMicrophoneButton().getCaption(), "MIC");
    EXPECT_FALSE (header.getMicrophoneButton().isLit());

    press (header.getNextButton());
    const auto next = header.getRackLabel().getText();
    EXPECT_NE (next, juce::String::fromUTF8 ("GUITAR \xc2\xb7 STANDARD"));
    // The label follows the selection's current tuning rather than holding a text of its own.
    EXPECT_EQ (next, juce::String::fromUTF8 (view.getKeySelection().tuning().rackLabel().c_str()));

    press (header.getPreviousButton());
    EXPECT_EQ (header.getRackLabel().getText(), juce::String::fromUTF8 ("GUITAR \xc2\xb7 STANDARD"));

    auto custom = InstrumentTuning::standard();
    custom.name = "ré ouvert";
    custom.isCustom = true;
    // Saving a custom tuning updates the label to show its name in capitals.
    view.getKeySelection().saveCustom (custom);
    EXPECT_EQ (header.getRackLabel().getText(), juce::String::fromUTF8 ("GUITAR · RÉ OUVERT"));
}

TEST_F (RootViewTest, PluginViewHasNoInputOrMicrophoneButton)
{
    makeAudio (true);
    auto& header = makeView().getHeader();

    // In a plug-in both buttons still exist but are never added to the header.
    EXPECT_FALSE (header.hasButtons());
    EXPECT_EQ (header.getInputButton().getParentComponent(), nullptr);
    EXPECT_EQ (header.getMicrophoneButton().getParentComponent(), nullptr);
}

TEST_F (RootViewTest, RackLabelOpensTheTuningSheetUntilItCloses)
{
    auto& view = makeView();
    press (view.getHeader().getRackLabel());

    ASSERT_TRUE (view.isShowingTuningPicker());
    EXPECT_EQ (view.getTuningSheet()->getParentComponent(), &view);
    // The sheet is a child of the view itself, not of the scaled faceplate, so it takes the view's
    // full bounds.
    EXPECT_EQ (view.getTuningSheet()->getBounds(), view.getLocalBounds()) << "the sheet covers the window, unscaled";

    view.getTuningSheet()->close();
    EXPECT_FALSE (view.isShowingTuningPicker());
}

TEST_F (RootViewTest, ManualOpensFromTheWordmarkAndFromTheWelcome)
{
    withManual = true;
    auto& view = makeView();

    press (view.getHeader().getWordmarkButton());
    EXPECT_TRUE (view.isShowingManual());
    // Opening from the wordmark sets HollinManualMark::foundKey.
    EXPECT_TRUE (settings.getBool (HollinManualMark::foundKey, false)) << "the mark remembers the manual was opened";
    closeManual();
    EXPECT_FALSE (view.isShowingManual());

    // A welcome request does not open the manual at once; it schedules the opening 300 ms later
    // through the later callback.
    centre.post (HollinWelcome::openManual, std::string ("N-5"));
    EXPECT_FALSE (view.isShowingManual());
    ASSERT_EQ (delays.calls.size(), 1u);
    EXPECT_EQ (delays.calls[0].first, 300);
    delays.runAll();
    EXPECT_TRUE (view.isShowingManual());
}

TEST_F (RootViewTest, WithoutAManualTheWordmarkOpensNothing)
{
    auto& view = makeView();
    press (view.getHeader().getWordmarkButton());
    EXPECT_FALSE (view.isShowingManual());
    // With no factory the wordmark neither opens anything nor sets foundKey.
    EXPECT_FALSE (settings.getBool (HollinManualMark::foundKey, false));
}

//==============================================================================
// Geometry

TEST (RootViewGeometry, LeadingInsetLeavesRoomForTheWindowButtons)
{
    struct Case
    {
        float margin;
        bool plugin;
        double inset;
    };

    // The table shows an application's inset is 101.2987 minus the margin, floored at 0, so 16
    // gives 85.2987, and a plug-in's inset is always 0. 101.2987 is 78 divided by the faceplate
    // scale of 0.77.
    const Case cases[] {
        { 16.0f, false, 85.2987012987013 },
        { 16.0f, true, 0.0 },
        { 0.0f, false, 101.2987012987013 },
        { 101.2987012987013f, false, 0.0 },
        { 120.0f, false, 0.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.margin << (c.plugin ? " plug-in" : " application"));
        EXPECT_NEAR (RootView::leadingInset (c.margin, c.plugin), c.inset, 1.0e-4);
    }

    // The wordmark begins 78 window points from the window's left edge.
    EXPECT_NEAR ((RootView::headerMargin + RootView::leadingInset (RootView::headerMargin, false)) * RootView::faceplateScale, 78.0, 1.0e-4);
}

TEST (RootViewGeometry, FaceplateIsLaidOutLargerAndDrawnAt77Percent)
{
    const auto size = RootView::faceplateSize (919.0f, 610.0f);
    EXPECT_NEAR (size.width, 1193.5, 0.1);
    EXPECT_NEAR (size.height, 792.2, 0.1);

    MemoryKeyValueStore settings;
    NotificationCenter centre;
    AudioManager audio (true, std::make_unique<QuietEngines>(), nullptr);
    // A plug-in manager with no access, a later callback that drops every call, and no sizing or
    // manual callbacks: enough for layout.
    RootView view (audio, RootView::Services { settings, centre, false, [] (int, std::function<void()>) {}, {}, {} });
    view.setSize (919, 610);

    auto& faceplate = view.getFaceplate();
    // The component rounds both sides up, 1193.5 to 1194 and 792.2 to 793, so the scaled corner
    // lands at 919.38 by 610.61, inside the window's last point.
    EXPECT_EQ (faceplate.getWidth(), 1194);
    EXPECT_EQ (faceplate.getHeight(), 793);
    EXPECT_FLOAT_EQ (faceplate.getTransform().mat00, 0.77f);
    EXPECT_FLOAT_EQ (faceplate.getTransform().mat11, 0.77f);
    EXPECT_FLOAT_EQ (faceplate.getTransform().mat01, 0.0f);

    // The faceplate reaches the window's bottom-right corner, and no further than a point past it.
    const auto corner = view.getLocalPoint (&faceplate, juce::Point<float> ((float) faceplate.getWidth(), (float) faceplate.getHeight()));
    EXPECT_GE (corner.x, 919.0f);
    EXPECT_LT (corner.x, 920.0f);
    EXPECT_GE (corner.y, 610.0f);
    EXPECT_LT (corner.y, 611.0f);

    // The header: 14 below the top, 16 in from each side, 34 high.
    const auto header = view.getHeader().getBounds();
    // The header is placed in faceplate coordinates, 1162 wide after 16 on each side, and the page
    // starts 16 below it, at 64.
    EXPECT_EQ (header, juce::Rectangle<int> (16, 14, 1194 - 32, 34));
    EXPECT_EQ (view.getPage().getY(), 14 + 34 + 16);
}

TEST (RootViewGeometry, HeaderRowSharesItsFreeSpace)
{
    const Size mark { 40.0f, 30.0f };
    const auto inset = RootView::leadingInset (RootView::headerMargin, false);

    struct Case
    {
        float width;
        bool buttons;
    };

    // 1161.5 is the faceplate width of 1193.5 less two margins of 16. The 600 case checks that the
    // gaps keep the minimum when space runs short.
    for (const auto& c : { Case { 1161.5f, true }, Case { 2000.0f, true }, Case { 1161.5f, false }, Case { 600.0f, true } })
    {
        SCOPED_TRACE (testing::Message() << c.width << (c.buttons ? " with buttons" : " without"));
        const auto l = RootHeader::layout (c.width, inset, mark, c.buttons);

        EXPECT_FLOAT_EQ (l.wordmarkHit.getX(), 0.0f);
        EXPECT_FLOAT_EQ (l.wordmarkHit.getRight(), l.wordmark.getRight());
        EXPECT_FLOAT_EQ (l.wordmark.getX(), inset);

        // 8 between neighbours; the two flexible gaps are equal and at least 8.
        const auto leftGap = l.previous.getX() - l.wordmarkHit.getRight() - 2.0f * RootHeader::spacing;
        // Without buttons the row end is moved one spacing out, so the same two-spacing
        // subtraction leaves the gap up to the row's end less one spacing.
        const auto end = c.buttons ? l.input.getX() : c.width + RootHeader::spacing;
        const auto rightGap = end - l.next.getRight() - 2.0f * RootHeader::spacing;
        EXPECT_NEAR (leftGap, rightGap, 1.0e-3);
        EXPECT_GE (leftGap, RootHeader::minimumGap);

        EXPECT_FLOAT_EQ (l.rackLabel.getX() - l.previous.getRight(), RootHeader::spacing);
        EXPECT_FLOAT_EQ (l.next.getX() - l.rackLabel.getRight(), RootHeader::spacing);
        EXPECT_LE (l.rackLabel.getWidth(), RackLabel::maxWidth);
        EXPECT_FLOAT_EQ (l.rackLabel.getHeight(), 34.0f);

        if (c.buttons)
        {
            EXPECT_FLOAT_EQ (l.microphone.getX() - l.input.getRight(), RootHeader::spacing);
            EXPECT_NEAR (l.microphone.getRight(), c.width, 1.0e-3) << "the buttons end the row";
            EXPECT_EQ (l.input.getWidth(), 34.0f);
        }
        else
        {
            EXPECT_TRUE (l.input.isEmpty());
            EXPECT_TRUE (l.microphone.isEmpty());
        }

        // The label takes an equal share with the gaps, up to its widest.
        if (c.width < 1900.0f && c.width > 1000.0f)
        {
            EXPECT_NEAR (l.rackLabel.getWidth(), leftGap, 1.0e-3);
        }
        if (c.width >= 1900.0f)
        {
            EXPECT_FLOAT_EQ (l.rackLabel.getWidth(), RackLabel::maxWidth);
        }
    }
}

} // namespace n5
