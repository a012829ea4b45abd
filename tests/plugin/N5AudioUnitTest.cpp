/*
 * Tests N5AudioUnit as a host drives it. The unit hands every block back unchanged, mixes it down
 * to mono, and feeds the mono block to its pitch, key and tempo engines; pitch results then reach
 * hook().handlers once queued messages are delivered. Most tests allocate through renderState()
 * with Threading::caller and call processPending themselves, so analysis runs on the test's
 * thread. A few use the host's prepareToPlay, which starts the engines' own threads. The last
 * tests open the editor and follow its manager and the shared settings file.
 */
#include "plugin/N5AudioUnit.h"
#include "plugin/N5AUViewController.h"

#include "services/SettingsStore.h"
#include "tests/support/MessagePump.h"

#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

namespace n5
{
namespace
{
using namespace std::chrono_literals;

constexpr double twoPi = 6.283185307179586;

/** Feeds `seconds` of a stereo sine (each channel scaled) through processBlock in blocks. */
void play (N5AudioUnit& unit, double rate, double hz, double seconds, int block, float leftGain = 0.5f, float rightGain = 0.5f)
{
    juce::AudioBuffer<float> buffer (2, block), before (2, block);
    juce::MidiBuffer midi;
    // A length that is not a multiple of the block still runs a final whole block, so slightly
    // more than the asked-for seconds is played.
    const auto total = (int) (rate * seconds);

    for (int done = 0; done < total; done += block)
    {
        for (int k = 0; k < block; ++k)
        {
            // The phase is taken from the absolute sample index, so the sine is continuous across
            // blocks.
            const auto s = (float) std::sin (twoPi * hz * (done + k) / rate);
            buffer.setSample (0, k, leftGain * s);
            buffer.setSample (1, k, rightGain * s);
        }

        // A copy taken before processing, so the assertion below can show the unit handed the
        // block back bit for bit.
        before.makeCopyOf (buffer, true);
        unit.processBlock (buffer, midi);
        for (int ch = 0; ch < 2; ++ch)
            ASSERT_EQ (std::memcmp (buffer.getReadPointer (ch), before.getReadPointer (ch), (size_t) block * sizeof (float)), 0);
        // With Threading::caller the engines analyse only when asked, so each block is processed
        // at once.
        unit.renderState().pitch.processPending();
        unit.renderState().key.processPending();
        unit.renderState().tempo.processPending();
    }
}

/** A unit whose engines run on the test's thread, and what reached its hook. */
struct Fixture
{
    std::unique_ptr<N5AudioUnit> unit = std::make_unique<N5AudioUnit>();
    std::vector<std::optional<double>> pitches;

    Fixture()
    {
        // Each result is recorded with its possibly empty frequency, so silence shows up as a
        // nullopt.
        unit->hook().handlers.pitch = [this] (std::optional<double> f, float) { pitches.push_back (f); };
    }

    void prepare (double rate, int block) { unit->renderState().allocate (rate, block, Threading::caller); }

    std::optional<double> lastPitch()
    {
        // Results reach the handler through the message queue, so it is drained before the last
        // pitch is read.
        testkit::deliverPendingMessages();
        return pitches.empty() ? std::nullopt : pitches.back();
    }
};
} // namespace

TEST (N5AudioUnit, HasOneStereoInputAndOneStereoOutputBeforeAnyPreparation)
{
    N5AudioUnit unit;
    EXPECT_EQ (unit.getBusCount (true), 1);
    EXPECT_EQ (unit.getBusCount (false), 1);
    EXPECT_EQ (unit.getTotalNumInputChannels(), 2);
    EXPECT_EQ (unit.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (unit.renderState().monoCapacity(), 0);
    EXPECT_FALSE (unit.renderState().pitch.isRunning());
}

TEST (N5AudioUnit, TheBufferIsLeftExactlyAsTheHostGaveItEvenWithNaNs)
{
    Fixture f;
    f.prepare (48000.0, 512);

    juce::AudioBuffer<float> buffer (2, 300);
    const float special[] { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -0.0f, std::numeric_limits<float>::denorm_min(), 1e30f };
    for (int ch = 0; ch < 2; ++ch)
        for (int k = 0; k < 300; ++k)
            buffer.setSample (ch, k, k % 7 == 0 ? special[(k / 7) % 5] : (float) k / 300.0f - 0.5f * (float) ch);

    juce::AudioBuffer<float> before (buffer);
    juce::MidiBuffer midi;
    f.unit->processBlock (buffer, midi);
    f.unit->renderState().pitch.processPending();

    for (int ch = 0; ch < 2; ++ch)
        EXPECT_EQ (std::memcmp (buffer.getReadPointer (ch), before.getReadPointer (ch), 300 * sizeof (float)), 0);
}

TEST (N5AudioUnit, HearsTheHostsAudioAtItsRateAndBlockSizes)
{
    for (double rate : { 44100.0, 88200.0, 96000.0, 192000.0 })
        for (int block : { 1, 64, 333, 4096 })
        {
            SCOPED_TRACE (juce::String (rate) + " Hz, block " + juce::String (block));
            Fixture f;
            f.prepare (rate, block);
            // Single-frame blocks cost a call per sample: a quarter of a second shows enough.
            play (*f.unit, rate, 440.0, block == 1 ? 0.25 : 2.0, block);

            const auto pitch = f.lastPitch();
            ASSERT_TRUE (pitch.has_value());
            EXPECT_NEAR (*pitch, 440.0, 0.5);
        }
}

TEST (N5AudioUnit, RatesFarFromTheUsualOnesStillHearTheNote)
{
    // Telephone-rate sessions below, and rates above 192 kHz that the engines decimate.
    for (double rate : { 8000.0, 22050.0, 384000.0 })
    {
        SCOPED_TRACE (rate);
        Fixture f;
        f.prepare (rate, 512);
        play (*f.unit, rate, 440.0, 1.0, 512);

        const auto pitch = f.lastPitch();
        ASSERT_TRUE (pitch.has_value());
        // Measured in cents: 1200 times log2 of the ratio must stay within 5. For example, 441 Hz
        // against 440 is about 3.9 cents.
        EXPECT_NEAR (1200.0 * std::log2 (*pitch / 440.0), 0.0, 5.0);
    }
}

TEST (N5AudioUnit, OneSidedInputIsStillHeardThroughTheMonoMix)
{
    Fixture f;
    f.prepare (48000.0, 512);
    play (*f.unit, 48000.0, 440.0, 0.5, 512, 0.5f, 0.0f);

    const auto pitch = f.lastPitch();
    ASSERT_TRUE (pitch.has_value());
    EXPECT_NEAR (*pitch, 440.0, 0.5);
}

TEST (N5AudioUnit, TheMonoMixIsTheMeanOfBothSidesAndOversizedOrEmptyBlocksAreNotAnalysed)
{
    Fixture f;
    f.prepare (48000.0, 512);
    // The mono block's capacity equals the prepared block size.
    EXPECT_EQ (f.unit->renderState().monoCapacity(), 512);

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    for (int k = 0; k < 512; ++k)
    {
        buffer.setSample (0, k, (float) k);
        buffer.setSample (1, k, 1.0f - (float) (3 * k));
    }
    f.unit->processBlock (buffer, midi);
    for (int k : { 0, 1, 255, 511 })
        EXPECT_EQ (f.unit->renderState().monoBlock()[k], ((float) k + 1.0f - (float) (3 * k)) * 0.5f) << k;

    const auto resultsSoFar = [&f] {
        f.unit->renderState().pitch.processPending();
        testkit::deliverPendingMessages();
        return f.pitches.size();
    };

    // Two more blocks leave the engines 512 samples short of a window.
    f.unit->processBlock (buffer, midi);
    f.unit->processBlock (buffer, midi);
    EXPECT_EQ (resultsSoFar(), 0u);

    // Too large, or empty: passes through without reaching the engines or the mono block, so
    // only the next ordinary block completes the window.
    juce::AudioBuffer<float> large (2, 2048);
    large.clear();
    // Captured before the odd blocks, to show that they do not touch the mono block.
    const auto first = f.unit->renderState().monoBlock()[1];
    f.unit->processBlock (large, midi);
    juce::AudioBuffer<float> empty (2, 0);
    f.unit->processBlock (empty, midi);
    EXPECT_EQ (f.unit->renderState().monoBlock()[1], first);
    EXPECT_EQ (resultsSoFar(), 0u);

    // This fourth ordinary 512-sample block completes the 2048-sample window and yields exactly
    // one result.
    f.unit->processBlock (buffer, midi);
    EXPECT_EQ (resultsSoFar(), 1u);
}

TEST (N5AudioUnit, TinyHostBlocksAreAnalysedOncePerWindow)
{
    for (int block : { 1, 64 })
    {
        SCOPED_TRACE (block);
        Fixture f;
        f.prepare (48000.0, block);
        // 4096 samples at 48 kHz fill two windows of 2048, so exactly two results arrive, however
        // small the blocks are.
        play (*f.unit, 48000.0, 440.0, 4096.0 / 48000.0, block);
        testkit::deliverPendingMessages();
        EXPECT_EQ (f.pitches.size(), 2u);
    }
}

TEST (N5AudioUnit, DestroyingWithoutReleaseLeavesNoAnalysisThread)
{
    // Counts the process's threads whose name starts with "n." by reading /proc, so this test
    // relies on Linux.
    const auto analysisThreads = [] {
        int count = 0;
        for (const auto& task : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
            if (task.getChildFile ("comm").loadFileAsString().startsWith ("n."))
                ++count;
        return count;
    };

    const auto before = analysisThreads();
    {
        N5AudioUnit unit;
        unit.prepareToPlay (48000.0, 512);
        // Preparing adds three such threads, and preparing again at a new rate keeps the count at
        // three.
        EXPECT_EQ (analysisThreads(), before + 3);
        unit.prepareToPlay (44100.0, 256);
        EXPECT_EQ (analysisThreads(), before + 3);
    }
    // The destructor alone, with no releaseResources, brings the count back to where it started.
    EXPECT_EQ (analysisThreads(), before);
}

TEST (N5AudioUnit, PreparingAgainAtANewRateWithoutReleaseMovesTheDetector)
{
    Fixture f;
    f.prepare (48000.0, 512);
    play (*f.unit, 48000.0, 440.0, 0.3, 512);

    f.prepare (44100.0, 512);
    // Results from the 48 kHz run are dropped, so the last pitch read comes only from the 44.1 kHz
    // run.
    f.pitches.clear();
    play (*f.unit, 44100.0, 440.0, 0.5, 512);

    const auto pitch = f.lastPitch();
    ASSERT_TRUE (pitch.has_value());
    EXPECT_NEAR (*pitch, 440.0, 0.5);
}

TEST (N5AudioUnit, ReleaseStopsTheEnginesAndLaterBlocksAreOnlyPassedThrough)
{
    Fixture f;
    f.prepare (48000.0, 512);
    f.unit->releaseResources();
    EXPECT_FALSE (f.unit->renderState().pitch.isRunning());
    EXPECT_EQ (f.unit->renderState().monoCapacity(), 0);

    play (*f.unit, 48000.0, 440.0, 0.2, 512);
    testkit::deliverPendingMessages();
    EXPECT_TRUE (f.pitches.empty());
}

TEST (N5AudioUnit, ResultsQueuedWhenThePluginGoesAreDropped)
{
    Fixture f;
    f.prepare (48000.0, 512);
    play (*f.unit, 48000.0, 440.0, 0.2, 512);
    // The unit is destroyed while its results are still queued; delivering them afterwards must
    // not reach the handler.
    f.unit = nullptr;

    testkit::deliverPendingMessages();
    EXPECT_TRUE (f.pitches.empty());
}

TEST (N5AudioUnit, TheHostsOwnPreparationRunsTheEnginesOnTheirThreads)
{
    N5AudioUnit unit;
    std::optional<double> heard;
    int fed = 0;
    // Windows that still held the silence before the tone are not what we ask about.
    unit.hook().handlers.pitch = [&] (std::optional<double> f, float) { if (f && fed > 4096) heard = f; };
    unit.prepareToPlay (48000.0, 256);

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;

    // The lambda is called repeatedly while messages are pumped, until it returns true or ten
    // seconds pass.
    const bool arrived = testkit::runMessagesUntil ([&] {
        for (int k = 0; k < 256; ++k, ++fed)
            for (int ch = 0; ch < 2; ++ch)
                buffer.setSample (ch, k, 0.4f * (float) std::sin (twoPi * 220.0 * fed / 48000.0));
        unit.processBlock (buffer, midi);
        return heard.has_value();
    },
                                                    10s);

    ASSERT_TRUE (arrived);
    EXPECT_NEAR (*heard, 220.0, 0.5);
    unit.releaseResources();
}

TEST (N5AUViewController, TheEditorsManagerHearsThePluginUntilTheEditorCloses)
{
    N5AudioUnit unit;
    // Allocated on the caller's thread before the editor opens, so play drives the analysis
    // directly.
    unit.renderState().allocate (48000.0, 512, Threading::caller);
    auto editor = std::unique_ptr<juce::AudioProcessorEditor> (unit.createEditorIfNeeded());
    auto& view = dynamic_cast<N5AUViewController&> (*editor);
    auto& manager = view.audioManager();

    EXPECT_TRUE (manager.isPlugin);
    // The editor opens at 919 by 642 and cannot be shrunk below 736 by 420.
    EXPECT_EQ (view.getWidth(), 919);
    EXPECT_EQ (view.getHeight(), 642);
    ASSERT_NE (view.getConstrainer(), nullptr);
    EXPECT_EQ (view.getConstrainer()->getMinimumWidth(), 736);
    EXPECT_EQ (view.getConstrainer()->getMinimumHeight(), 420);
    EXPECT_EQ (RootView::leadingInset (RootView::headerMargin), 0.0f);
    EXPECT_EQ (view.rootView().getBounds(), view.getLocalBounds());

    // The host's audio flows from the start, so the face says so: no MIC to tap in a plug-in.
    EXPECT_TRUE (manager.isRunning());
    EXPECT_EQ (manager.activeInputName(), "HOST");
    play (unit, 48000.0, 440.0, 0.3, 512);
    testkit::deliverPendingMessages();
    ASSERT_TRUE (manager.note().has_value());
    EXPECT_EQ (manager.note()->name, "A");

    // A result without a frequency arrives too: silence clears the note.
    play (unit, 48000.0, 440.0, 0.3, 512, 0.0f, 0.0f);
    testkit::deliverPendingMessages();
    EXPECT_FALSE (manager.note().has_value());

    // The unit is told first and the editor destroyed after; from then on the pitch handler is
    // empty and later blocks reach no one.
    unit.editorBeingDeleted (editor.get());
    editor = nullptr;
    play (unit, 48000.0, 440.0, 0.2, 512);
    testkit::deliverPendingMessages();
    EXPECT_FALSE ((bool) unit.hook().handlers.pitch);
}

TEST (N5AUViewController, EditorsInOneHostShareThePlugInsOwnSettings)
{
    // Every plug-in instance reads and writes the same default settings file.
    EXPECT_EQ (SettingsStore::defaultFile().getFileName(), "N-5 Plug-in.settings");

    N5AudioUnit first, second;
    auto firstEditor = std::unique_ptr<juce::AudioProcessorEditor> (first.createEditorIfNeeded());
    auto& firstKeys = dynamic_cast<N5AUViewController&> (*firstEditor).rootView().getKeySelection();
    const auto oud = InstrumentTuning::oud().front();
    // Dropping a tuning onto rack slot 0 writes it to the settings file at once, as the file check
    // below shows.
    firstKeys.rackDrop (oud, 0);
    ASSERT_EQ (firstKeys.rack().front().id(), oud.id());
    EXPECT_TRUE (SettingsStore::defaultFile().loadFileAsString().contains (juce::String (oud.id())));

    // A second instance's editor opens on the rack the first one left.
    auto secondEditor = std::unique_ptr<juce::AudioProcessorEditor> (second.createEditorIfNeeded());
    const auto& secondKeys = dynamic_cast<N5AUViewController&> (*secondEditor).rootView().getKeySelection();
    // The second instance opens its editor after the write, so its rack starts with the tuning the
    // first one saved.
    EXPECT_EQ (secondKeys.rack().front().id(), oud.id());

    first.editorBeingDeleted (firstEditor.get());
    second.editorBeingDeleted (secondEditor.get());
}

} // namespace n5
