/*
 * Tests the tuner face widget on a real settings, key selection and page state. Each test lays the
 * face out at a width and feeds it TunerReadings, or clicks or presses it. It then checks rendered
 * pixels, painted text, recorded repaint areas, accessibility and layout rectangles. The face's
 * height comes from getIdealHeight for the width, so anything that changes what it shows needs
 * layOut again before bounds are read. Animated changes, such as a collapse or a new note name,
 * need testkit::pumpMessages before the face is at rest.
 */
#include "mainpage/TunerFace.h"

#include "design/SectionLabel.h"
#include "design/Theme.h"
#include "design/Typography.h"
#include "services/Text.h"
#include "tests/support/ComponentTesting.h"
#include "tests/support/RepaintRecorder.h"
#include "tests/support/TextCapture.h"

#include "tests/mainpage/MainPageTesting.h"

#include <gtest/gtest.h>

namespace n5
{
namespace
{
using testkit::paints;

class TunerFaceTest : public testing::Test
{
protected:
    // Members are built in declaration order and each one below takes the one above it, so this
    // order has to stay as it is.
    MemoryKeyValueStore settings;
    KeySelection keys { settings };
    MainPageState state { keys, settings };
    TunerFace face { state };

    // Every test starts 700 px wide.
    void SetUp() override { layOut (700.0f); }

    void layOut (float width)
    {
        // The height is derived from the width, so an instrument change, a collapse or a split
        // pane leaves stale bounds until this runs again.
        face.setSize (juce::roundToInt (width), juce::roundToInt (face.getIdealHeight (width)));
    }

    juce::Button& stringLabelled (const char* label)
    {
        // The match is on the exact button text, e.g. "E2". An unknown label throws, so the test
        // fails at once instead of holding a dangling reference.
        for (auto* button : face.stringButtons())
            if (button->getButtonText() == label)
                return *button;

        throw std::invalid_argument ("no such string");
    }
};

TEST_F (TunerFaceTest, AStringButtonPlaysItsOwnNote)
{
    // Records the MIDI number handed to onPlayString for each click.
    std::vector<int> played;
    face.onPlayString = [&] (int midi) { played.push_back (midi); };

    auto& low = stringLabelled ("E2");
    auto& high = stringLabelled ("E4");
    testkit::click (low, low.getLocalBounds().getCentre().toFloat());
    testkit::click (high, high.getLocalBounds().getCentre().toFloat());

    // E2 is MIDI 40 and E4 is MIDI 64, two octaves apart. Getting { 40, 64 } in click order shows
    // each button played only its own string.
    EXPECT_EQ (played, (std::vector<int> { 40, 64 }));
    EXPECT_EQ (low.getTitle(), "Play E2 reference tone");
}

TEST_F (TunerFaceTest, TheHeardStringGlowsInTheTint)
{
    auto& low = stringLabelled ("E2");
    // Renders afresh on each call, then counts pixels inside the E2 button within a tolerance of
    // 12 of the signal colour and of the LCD green.
    const auto inkOf = [&] {
        const auto image = testkit::render (face);
        const auto area = face.getLocalArea (&low, low.getLocalBounds());
        return std::pair { testkit::countNear (image, area, Theme::signal, 12), testkit::countNear (image, area, Theme::lcdGreen, 12) };
    };

    const auto [idleSignal, idleGreen] = inkOf();
    EXPECT_EQ (idleSignal, 0);
    EXPECT_EQ (idleGreen, 0); // faded to 38 %

    // At 10 cents sharp the note is outside the ±4 cent in-tune window, so the string glows green.
    // At 1 cent it is inside the window and glows in the signal colour instead.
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
    // The labels come out left column first, then the right one, each highest first. This matches
    // stringColumns splitting five strings into three and two.
    keys.setTuning (InstrumentTuning::bass()[2]); // five strings
    std::vector<juce::String> labels;
    for (auto* button : face.stringButtons())
        labels.push_back (button->getButtonText());
    EXPECT_EQ (labels, (std::vector<juce::String> { "A1", "E1", "B0", "G2", "D2" }));

    // A piano has no strings, and the face is laid out again because the string rows are gone.
    keys.selectInstrument (InstrumentKind::piano);
    layOut (700.0f);
    EXPECT_TRUE (face.stringButtons().empty());

    // The note alone, centred in the LCD.
    EXPECT_NEAR (face.noteNameBounds().getCentreX(), face.lcdBounds().getCentreX(), 0.5f);
}

TEST_F (TunerFaceTest, DetectionOnWithoutListeningStillSaysTheMicIsOff)
{
    // Key detection is on but the mic is not running. The status still reports the mic as off, no
    // tempo is shown, and the detect toggle keeps its on state.
    face.setReadings ({ .isRunning = false, .keyDetectOn = true, .detectedBPM = 120 });
    const auto lines = testkit::paintedText (face);
    EXPECT_TRUE (paints (lines, "MIC OFF · TAP MIC"));
    EXPECT_FALSE (paints (lines, "LISTENING… · 120 BPM"));
    EXPECT_TRUE (face.detectButton().isActive());

    // Once the mic runs, a tempo with confidence 0.8 joins the listening line.
    face.setReadings ({ .isRunning = true, .keyDetectOn = true, .detectedBPM = 120, .tempoConfidence = 0.8 });
    EXPECT_TRUE (paints (testkit::paintedText (face), "LISTENING… · 120 BPM"));
}

TEST_F (TunerFaceTest, TheCardShrinksToItsHeaderAndCompactSizesFollowThePane)
{
    // The open height is kept so it can be compared with the compact layout below.
    const auto open = face.getIdealHeight (700.0f);
    EXPECT_EQ (face.facePadding(), 16.0f);
    EXPECT_EQ (face.lcdBounds().getHeight(), 120.0f);

    // Reporting the pane as 1200 by 500 is expected to make the face compact at the same 700 px
    // width. Padding, LCD and meter segments all shrink.
    state.noteSize (1200.0, 500.0); // a split pane
    layOut (700.0f);
    EXPECT_TRUE (face.isCompact());
    EXPECT_EQ (face.facePadding(), 12.0f);
    EXPECT_EQ (face.lcdBounds().getHeight(), 86.0f);
    EXPECT_EQ (face.segmentBounds (meterCentre).getHeight(), 23.0f);
    EXPECT_EQ (face.segmentBounds (0).getWidth(), 7.0f);
    EXPECT_LT (face.getIdealHeight (700.0f), open);

    // A click on the header collapses the card. Pumping lets the collapse finish before anything
    // is measured.
    testkit::click (face, face.headerBounds().getCentre());
    testkit::pumpMessages (250);
    EXPECT_TRUE (state.tunerShut());
    // Shut, the card is only the header with compact padding above and below: 2 × 12 plus the
    // header height.
    EXPECT_FLOAT_EQ (face.getIdealHeight (700.0f), 2.0f * 12.0f + face.headerBounds().getHeight());
    EXPECT_GE (face.headerBounds().getHeight(), TunerFace::shutHeaderMinHeight);
}

TEST_F (TunerFaceTest, ANewNoteNameRollsInAndComesToRestOnThePlainDrawing)
{
    // Frequency and octave are fixed. Only the name, pitch class and cents vary, because those
    // decide whether the name rolls.
    const auto reading = [] (const char* name, int pitchClass, double cents) { return TunerReadings { .note = DetectedNote { name, 4, pitchClass, 440.0, cents }, .isRunning = true }; };

    // Pixels of the area that differ between the face now and another at rest with the same reading.
    const auto differsFromRest = [this] (const TunerReadings& shown, juce::Rectangle<float> where) {
        // Renders this face as it is now, then a fresh face of the same size given the same
        // reading and pumped to rest. It counts differing pixels inside where, so 0 means this
        // face is already at rest.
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

    // After pumping, the first name has finished rolling in and matches a face at rest.
    face.setReadings (reading ("A", 9, 0.0));
    testkit::pumpMessages (250);
    EXPECT_EQ (differsFromRest (reading ("A", 9, 0.0), face.lcdBounds()), 0);

    // Only the cents change: the name stays put.
    face.setReadings (reading ("A", 9, 3.0));
    // The name is unchanged, so there is no roll, and the face matches rest even without pumping.
    EXPECT_EQ (differsFromRest (reading ("A", 9, 3.0), face.lcdBounds()), 0);

    face.setReadings (reading ("B", 11, 0.0));
    // Right after a new name arrives the roll is in progress, so well over 200 LCD pixels differ.
    // After pumping, none do.
    EXPECT_GT (differsFromRest (reading ("B", 11, 0.0), face.lcdBounds()), 200);
    testkit::pumpMessages (250);
    EXPECT_EQ (differsFromRest (reading ("B", 11, 0.0), face.lcdBounds()), 0);

    // Collapsed, the header's name and octave roll the same way.
    state.setTunerShut (true);
    // Collapsing also animates. The pump lets it settle, then layOut gives the face its shorter,
    // header-only height.
    testkit::pumpMessages (250);
    layOut (700.0f);
    face.setReadings (reading ("C", 0, 0.0));
    // The threshold is lower than the LCD's 200 because the header's name is drawn much smaller.
    EXPECT_GT (differsFromRest (reading ("C", 0, 0.0), face.headerBounds()), 20);
    testkit::pumpMessages (250);
    EXPECT_EQ (differsFromRest (reading ("C", 0, 0.0), face.headerBounds()), 0);
}

TEST_F (TunerFaceTest, AReadingRepaintsOnlyWhatItChangesOnScreen)
{
    const auto a4 = [] (double cents) { return TunerReadings { .note = DetectedNote { "A", 4, 9, 440.0, cents }, .isRunning = true }; };
    // take() returns the areas repainted since the previous take.
    auto& recorder = testkit::RepaintRecorder::attachTo (face);
    face.setReadings (a4 (0.0));
    auto shown = testkit::render (face);
    // Clears the areas from the first reading, so each step below sees only its own repaints.
    recorder.take();

    // Each step gives a reading and whether it should repaint anything at all. A change that
    // alters nothing visible, such as 0.05 cents, must not repaint.
    const struct
    {
        const char* what;
        TunerReadings reading;
        bool repaints;
    } steps[] {
        { "the same reading", a4 (0.0), false },
        { "a few hundredths of a cent: still IN TUNE · 440.0 HZ", a4 (0.05), false },
        { "440.1 HZ: the status line only", a4 (0.5), true },
        { "20 cents sharp", a4 (20.0), true },
        { "30 cents sharp: the lit segment moves", a4 (30.0), true },
        { "a new note", TunerReadings { .note = DetectedNote { "B", 4, 11, 493.88, -30.0 }, .isRunning = true }, true },
        { "silence", TunerReadings { .isRunning = true }, true },
        { "detection on, listening", TunerReadings { .isRunning = true, .keyDetectOn = true, .key = "C Major", .keyConfidence = 0.7 }, true },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        face.setReadings (step.reading);
        const auto areas = recorder.take();
        EXPECT_EQ (! areas.isEmpty(), step.repaints);

        // What was repainted, painted over the last picture, is the whole new picture (JUCE may
        // draw the last column of a clip one level fainter than a whole paint does).
        {
            // Paints the face only inside the recorded areas, over the previous picture. If a
            // needed area were left out, stale pixels there would differ from the full render
            // below.
            juce::Graphics g (shown);
            g.reduceClipRegion (areas);
            g.fillAll (Theme::chassis);
            face.paintEntireComponent (g, true);
        }

        const auto whole = testkit::render (face);
        int differing = 0;
        for (int y = 0; y < whole.getHeight(); ++y)
            for (int x = 0; x < whole.getWidth(); ++x)
                differing += testkit::near (whole.getPixelAt (x, y), shown.getPixelAt (x, y), 1) ? 0 : 1;
        EXPECT_EQ (differing, 0);

        testkit::pumpMessages (250); // a new name comes to rest
        // Drops the animation's repaints and takes a fresh baseline, so the next step is compared
        // against the picture at rest.
        recorder.take();
        shown = testkit::render (face);
    }

    // A change of the status alone stays on the status line; a step of the meter keeps off the name.
    face.setReadings (a4 (0.0));
    recorder.take();
    face.setReadings (a4 (0.5));
    // Every area repainted for a 0.5 cent step must lie within the status line grown by 2 px.
    EXPECT_TRUE (face.statusBounds().expanded (2.0f).getSmallestIntegerContainer().contains (recorder.take().getBounds()));

    face.setReadings (a4 (20.0));
    recorder.take();
    face.setReadings (a4 (30.0));
    // The name's area is cut 2 px above the status line, so a meter step must not touch the name's
    // glyphs.
    const auto name = face.noteNameBounds().withBottom (face.statusBounds().getY() - 2.0f);
    for (const auto& area : recorder.take())
        EXPECT_FALSE (area.intersects (name.getSmallestIntegerContainer())) << area.toString();
}

TEST_F (TunerFaceTest, TheHeaderIsOneButtonThatCollapsesAndExpandsTheTuner)
{
    // The header's accessibility handler stands for the whole header row.
    const auto header = face.headerAccessibility();
    EXPECT_EQ (header->getRole(), juce::AccessibilityRole::button);
    EXPECT_EQ (header->getHelp(), "Collapse tuner");
    EXPECT_EQ (header->getTitle(), "TUNER");
    // Its component covers exactly the header's bounds, rounded out to whole pixels.
    EXPECT_EQ (face.getLocalArea (&header->getComponent(), header->getComponent().getLocalBounds()),
               face.headerBounds().getSmallestIntegerContainer());

    // Pressing through accessibility collapses the tuner, just as a click on the header does.
    ASSERT_TRUE (header->getActions().invoke (juce::AccessibilityActionType::press));
    EXPECT_TRUE (state.tunerShut());
    testkit::pumpMessages (250);

    // Collapsed, the row's texts are its title.
    face.setReadings ({ .note = DetectedNote { "A", 4, 9, 440.0, 0.0 }, .isRunning = true });
    EXPECT_EQ (header->getHelp(), "Expand tuner");
    // Collapsed, the title joins the label, the note with its octave and the status line,
    // separated by commas.
    EXPECT_EQ (header->getTitle(), fromUtf8 ("TUNER, A4, IN TUNE · 440.0 HZ"));

    ASSERT_TRUE (header->getActions().invoke (juce::AccessibilityActionType::press));
    EXPECT_FALSE (state.tunerShut());
}

TEST_F (TunerFaceTest, TheCollapsedDetectReadoutIsCutToItsBox)
{
    // The tuner is collapsed and only 250 px wide, so the detect readout cannot fit in full.
    state.setTunerShut (true);
    testkit::pumpMessages (250);
    layOut (250.0f);

    // An unsure key and tempo draw in inkDim, the note 20 cents sharp in LCD green.
    face.setReadings ({ .note = DetectedNote { "A", 4, 9, 440.0, 20.0 }, .isRunning = true, .keyDetectOn = true, .key = "A# Minor", .keyConfidence = 0.4, .detectedBPM = 120, .tempoConfidence = 0.1 });

    const auto status = face.shutStatusBounds();
    const auto header = face.headerBounds();
    // labelRight is where the header's chevron, spacing and "TUNER" end, measured in the same
    // fonts the section label uses.
    const auto labelRight = header.getX() + Text::width (SectionLabel::chevronFont(), SectionLabel::chevronFor (true)) + SectionLabel::spacing + Text::width (SectionLabel::labelFont(), "TUNER");
    ASSERT_GT (status.getX(), labelRight + 10.0f);

    const auto image = testkit::render (face, Theme::panel);
    // The strip between the label and the status box, inset 1 px on each side. No dim ink here
    // shows the readout was cut to its box instead of spilling left.
    const auto between = juce::Rectangle<float> (labelRight + 1.0f, header.getY(), status.getX() - labelRight - 2.0f, header.getHeight());
    EXPECT_EQ (testkit::countNear (image, between.getSmallestIntegerContainer(), Theme::inkDim, 30), 0);
    EXPECT_GT (testkit::countNear (image, status.getSmallestIntegerContainer(), Theme::inkDim, 30), 20);

    const auto lines = testkit::paintedText (face);
    // The upper-cased key ending in an ellipsis shows that the text was truncated.
    EXPECT_TRUE (std::any_of (lines.begin(), lines.end(), [] (const auto& line) { return line.startsWith ("A# MINOR") && line.endsWith (fromUtf8 ("…")); }));
}

TEST_F (TunerFaceTest, TheDeskCardKeepsMeterAndLcdWithin620)
{
    // At a 1200 px width in desk style, the LCD is capped at deskInnerMaxWidth and centred. The
    // header still spans the full width inside the padding.
    face.setDeskStyle (true);
    layOut (1200.0f);
    EXPECT_EQ (face.lcdBounds().getWidth(), TunerFace::deskInnerMaxWidth);
    EXPECT_NEAR (face.lcdBounds().getCentreX(), 600.0f, 0.5f);
    EXPECT_EQ (face.headerBounds().getWidth(), 1200.0f - 2.0f * face.facePadding());
}

} // namespace
} // namespace n5
