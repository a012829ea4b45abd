#include "mainpage/TunerFace.h"

#include "design/Theme.h"
#include "tests/support/ComponentTesting.h"
#include "tests/support/TextCapture.h"

#include <gtest/gtest.h>

namespace n5
{
namespace
{
using testkit::paints;

class TunerFaceTest : public testing::Test
{
protected:
    MemoryKeyValueStore settings;
    KeySelection keys { settings };
    MainPageState state { keys, settings };
    TunerFace face { state };

    void SetUp() override { layOut (700.0f); }

    void layOut (float width)
    {
        face.setSize (juce::roundToInt (width), juce::roundToInt (face.getIdealHeight (width)));
    }

    juce::Button& stringLabelled (const char* label)
    {
        for (auto* button : face.stringButtons())
            if (button->getButtonText() == label)
                return *button;

        throw std::invalid_argument ("no such string");
    }
};

TEST_F (TunerFaceTest, AStringButtonPlaysItsOwnNote)
{
    std::vector<int> played;
    face.onPlayString = [&] (int midi) { played.push_back (midi); };

    auto& low = stringLabelled ("E2");
    auto& high = stringLabelled ("E4");
    testkit::click (low, low.getLocalBounds().getCentre().toFloat());
    testkit::click (high, high.getLocalBounds().getCentre().toFloat());

    EXPECT_EQ (played, (std::vector<int> { 40, 64 }));
    EXPECT_EQ (low.getTitle(), "Play E2 reference tone");
}

TEST_F (TunerFaceTest, TheHeardStringGlowsInTheTint)
{
    auto& low = stringLabelled ("E2");
    const auto inkOf = [&] {
        const auto image = testkit::render (face);
        const auto area = face.getLocalArea (&low, low.getLocalBounds());
        return std::pair { testkit::countNear (image, area, Theme::signal, 12), testkit::countNear (image, area, Theme::lcdGreen, 12) };
    };

    const auto [idleSignal, idleGreen] = inkOf();
    EXPECT_EQ (idleSignal, 0);
    EXPECT_EQ (idleGreen, 0); // faded to 38 %

    face.setReadings ({ .note = DetectedNote { "E", 2, 4, 82.41, 10.0 }, .isRunning = true });
    const auto [sharpSignal, sharpGreen] = inkOf();
    EXPECT_GT (sharpGreen, 10);
    EXPECT_GT (sharpGreen, 3 * sharpSignal); // only antialiased edges pass for the other green

    face.setReadings ({ .note = DetectedNote { "E", 2, 4, 82.41, 1.0 }, .isRunning = true });
    const auto [tuneSignal, tuneGreen] = inkOf();
    EXPECT_GT (tuneSignal, 10);
    EXPECT_EQ (tuneGreen, 0);
}

TEST_F (TunerFaceTest, TuningsWithoutStringsOrWithAnOddCountFillTheColumns)
{
    keys.setTuning (InstrumentTuning::bass()[2]); // five strings
    std::vector<juce::String> labels;
    for (auto* button : face.stringButtons())
        labels.push_back (button->getButtonText());
    EXPECT_EQ (labels, (std::vector<juce::String> { "A1", "E1", "B0", "G2", "D2" }));

    keys.selectInstrument (InstrumentKind::piano);
    layOut (700.0f);
    EXPECT_TRUE (face.stringButtons().empty());

    // The note alone, centred in the LCD.
    EXPECT_NEAR (face.noteNameBounds().getCentreX(), face.lcdBounds().getCentreX(), 0.5f);
}

TEST_F (TunerFaceTest, DetectionOnWithoutListeningStillSaysTheMicIsOff)
{
    face.setReadings ({ .isRunning = false, .keyDetectOn = true, .detectedBPM = 120 });
    const auto lines = testkit::paintedText (face);
    EXPECT_TRUE (paints (lines, "MIC OFF · TAP MIC"));
    EXPECT_FALSE (paints (lines, "LISTENING… · 120 BPM"));
    EXPECT_TRUE (face.detectButton().isActive());

    face.setReadings ({ .isRunning = true, .keyDetectOn = true, .detectedBPM = 120, .tempoConfidence = 0.8 });
    EXPECT_TRUE (paints (testkit::paintedText (face), "LISTENING… · 120 BPM"));
}

TEST_F (TunerFaceTest, TheCardShrinksToItsHeaderAndCompactSizesFollowThePane)
{
    const auto open = face.getIdealHeight (700.0f);
    EXPECT_EQ (face.facePadding(), 16.0f);
    EXPECT_EQ (face.lcdBounds().getHeight(), 120.0f);

    state.noteSize (1200.0, 500.0); // a split pane
    layOut (700.0f);
    EXPECT_TRUE (face.isCompact());
    EXPECT_EQ (face.facePadding(), 12.0f);
    EXPECT_EQ (face.lcdBounds().getHeight(), 86.0f);
    EXPECT_EQ (face.segmentBounds (meterCentre).getHeight(), 23.0f);
    EXPECT_EQ (face.segmentBounds (0).getWidth(), 7.0f);
    EXPECT_LT (face.getIdealHeight (700.0f), open);

    testkit::click (face, face.headerBounds().getCentre());
    testkit::pumpMessages (250);
    EXPECT_TRUE (state.tunerShut());
    EXPECT_FLOAT_EQ (face.getIdealHeight (700.0f), 2.0f * 12.0f + face.headerBounds().getHeight());
    EXPECT_GE (face.headerBounds().getHeight(), TunerFace::shutHeaderMinHeight);
}

TEST_F (TunerFaceTest, ANewNoteNameRollsInAndComesToRestOnThePlainDrawing)
{
    const auto reading = [] (const char* name, int pitchClass, double cents) { return TunerReadings { .note = DetectedNote { name, 4, pitchClass, 440.0, cents }, .isRunning = true }; };

    // Pixels of the area that differ between the face now and another at rest with the same reading.
    const auto differsFromRest = [this] (const TunerReadings& shown, juce::Rectangle<float> where) {
        const auto mine = testkit::render (face);
        TunerFace other { state };
        other.setSize (face.getWidth(), face.getHeight());
        other.setReadings (shown);
        testkit::pumpMessages (250);
        const auto rest = testkit::render (other);
        const auto area = where.getSmallestIntegerContainer();
        int differing = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                differing += mine.getPixelAt (x, y) != rest.getPixelAt (x, y) ? 1 : 0;
        return differing;
    };

    face.setReadings (reading ("A", 9, 0.0));
    testkit::pumpMessages (250);
    EXPECT_EQ (differsFromRest (reading ("A", 9, 0.0), face.lcdBounds()), 0);

    // Only the cents change: the name stays put.
    face.setReadings (reading ("A", 9, 3.0));
    EXPECT_EQ (differsFromRest (reading ("A", 9, 3.0), face.lcdBounds()), 0);

    face.setReadings (reading ("B", 11, 0.0));
    EXPECT_GT (differsFromRest (reading ("B", 11, 0.0), face.lcdBounds()), 200);
    testkit::pumpMessages (250);
    EXPECT_EQ (differsFromRest (reading ("B", 11, 0.0), face.lcdBounds()), 0);

    // Collapsed, the header's name and octave roll the same way.
    state.setTunerShut (true);
    testkit::pumpMessages (250);
    layOut (700.0f);
    face.setReadings (reading ("C", 0, 0.0));
    EXPECT_GT (differsFromRest (reading ("C", 0, 0.0), face.headerBounds()), 20);
    testkit::pumpMessages (250);
    EXPECT_EQ (differsFromRest (reading ("C", 0, 0.0), face.headerBounds()), 0);
}

TEST_F (TunerFaceTest, TheDeskCardKeepsMeterAndLcdWithin620)
{
    face.setDeskStyle (true);
    layOut (1200.0f);
    EXPECT_EQ (face.lcdBounds().getWidth(), TunerFace::deskInnerMaxWidth);
    EXPECT_NEAR (face.lcdBounds().getCentreX(), 600.0f, 0.5f);
    EXPECT_EQ (face.headerBounds().getWidth(), 1200.0f - 2.0f * face.facePadding());
}

} // namespace
} // namespace n5
