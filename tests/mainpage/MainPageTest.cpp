/*
 * Widget tests of the whole MainPage, built over fresh in-memory settings, a KeySelection and a
 * hand-fed AudioManager. Tests act as a user would: they press chips and buttons at their centres,
 * resize the page and pump messages so animations settle. They then check the text the page
 * paints, pixels from a render, visibility and bounds of the pieces, and the resulting state in
 * keys, audio and settings. Positions are always converted into the page's coordinates, so pieces
 * in different nested components can be compared. The tests cover the default view, the tuner LCD
 * and meter, chord picking, key and scale chips, detection, the instrument switch, the capo, piano
 * octaves, collapsing and layout by pane size.
 */
#include "mainpage/MainPage.h"

#include "design/Theme.h"
#include "mainpage/KeyMapText.h"
#include "tests/support/ComponentTesting.h"
#include "tests/support/TextCapture.h"
#include "theory/ChordLibrary.h"
#include "theory/NoteUtils.h"

#include "tests/mainpage/MainPageTesting.h"

#include <gtest/gtest.h>

namespace n5
{
namespace
{
using namespace testkit;
using testkit::paints;

void press (juce::Component& button)
{
    // Clicks at the centre of the component's own bounds, so callers need no knowledge of where it
    // sits on the page.
    testkit::click (button, button.getLocalBounds().getCentre().toFloat());
}

/** A page over a fresh selection and settings, with a plug-in style manager (no device opens:
    start() only marks it running, and results are fed by hand). */
class MainPageTest : public testing::Test
{
protected:
    MemoryKeyValueStore settings;
    KeySelection keys { settings };
    AudioManager audio { true };
    // Built last because it takes the three members above; declaration order is construction
    // order.
    MainPage page { keys, audio, settings };

    // 1400 x 1000 passes the desk test on both sides, being at least 900 x 560.
    void SetUp() override { page.setSize (1400, 1000); } // desk, with everything in view

    void hear (double frequency)
    {
        // Starting the manager first takes the page out of its mic-off display before the result
        // arrives.
        audio.start();
        audio.handleResult (frequency, 0.5f);
    }

    /** A point of a piece, in the page's coordinates. */
    juce::Point<float> onPage (juce::Component& piece, juce::Point<float> point)
    {
        // Converts a point from the piece's coordinates into the page's, through any nesting in
        // between.
        return page.getLocalPoint (&piece, point);
    }

    std::vector<juce::Component*> children() const
    {
        // Depth-first, each parent before its children. The order is fixed, so two walks can be
        // compared element by element.
        std::vector<juce::Component*> all;
        // Wrapped in a std::function because the lambda has to call itself.
        const std::function<void (const juce::Component&)> walk = [&] (const juce::Component& c) {
            for (auto* child : c.getChildren())
            {
                all.push_back (child);
                walk (*child);
            }
        };
        walk (page);
        return all;
    }
};

//==============================================================================
TEST_F (MainPageTest, ADefaultPageShowsCMajorOnTheStandardGuitar)
{
    // Asserted because the text checks below assume the desk layout, where every panel is shown.
    ASSERT_EQ (page.currentLayout(), PageLayout::desk);
    const auto lines = testkit::paintedText (page);

    for (const auto* text : { "FIND A KEY", "C MAJOR", "C  D  E  F  G  A  B",
                              "THE BRIGHT, SETTLED ONE. MOST POP, COUNTRY AND FOLK SONGS.", "CHORDS IN C MAJOR",
                              "SHOW IT ON", "GUITAR", "BASS", "PIANO", "OUD", "NECK", "CAPO", "LIVE", "DETECT",
                              "TUNER", "MIC OFF · TAP MIC", "C: THE HOME NOTE THE KEY IS NAMED AFTER",
                              "THE OTHER NOTES IN THE KEY" })
        EXPECT_TRUE (paints (lines, text)) << text;

    // Every note name must be painted, one per root chip.
    for (const auto& name : NoteUtils::names)
        EXPECT_TRUE (paints (lines, std::string (name).c_str())) << name;

    // Every scale type name must be painted in upper case.
    for (const auto& type : ScaleType::all())
        EXPECT_TRUE (paints (lines, fromUtf8 (type.name).toUpperCase().toRawUTF8())) << type.name;

    // The seven diatonic chords of C major, each with its numeral.
    for (const auto& [numeral, chord] : { std::pair { "I", "C" }, { "ii", "Dm" }, { "iii", "Em" }, { "IV", "F" }, { "V", "G" }, { "vi", "Am" }, { "vii°", "B°" } })
        EXPECT_TRUE (paints (lines, numeral) && paints (lines, chord)) << numeral << " " << chord;

    // No note yet: the LCD's dash, and no live legend entry.
    EXPECT_TRUE (paints (lines, "–"));
    EXPECT_FALSE (paints (lines, "THE NOTE YOU ARE PLAYING"));
}

TEST_F (MainPageTest, TheLcdNamesTheStringsLowHalfLeftHighestOnTop)
{
    std::vector<std::pair<juce::String, juce::Point<float>>> shown;

    for (auto* button : page.tunerFace().stringButtons())
        shown.emplace_back (button->getButtonText(), onPage (*button, button->getLocalBounds().getCentre().toFloat()));

    ASSERT_EQ (shown.size(), 6u);
    // Left column, top to bottom: D3, A2, E2, the low half with the highest string on top. Right
    // column: E4, B3, G3.
    const char* expected[] { "D3", "A2", "E2", "E4", "B3", "G3" };

    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ (shown[i].first, expected[i]);

    // Top to bottom within a column, left column left of the right one.
    EXPECT_LT (shown[0].second.y, shown[1].second.y);
    EXPECT_LT (shown[1].second.y, shown[2].second.y);
    EXPECT_LT (shown[3].second.y, shown[4].second.y);
    EXPECT_LT (shown[0].second.x, shown[3].second.x);
    // Both columns start on the same row.
    EXPECT_FLOAT_EQ (shown[0].second.y, shown[3].second.y);

    const auto lines = testkit::paintedText (page);
    for (const auto* label : expected)
        EXPECT_TRUE (paints (lines, label)) << label;
}

TEST_F (MainPageTest, AListeningPageFedA440ShowsItInTune)
{
    // 440 Hz is A4 exactly, 0 cents off.
    hear (440.0);
    const auto lines = testkit::paintedText (page);

    EXPECT_TRUE (paints (lines, "A"));
    EXPECT_TRUE (paints (lines, "4"));
    EXPECT_TRUE (paints (lines, "IN TUNE · 440.0 HZ"));
    EXPECT_FALSE (paints (lines, "MIC OFF · TAP MIC"));

    auto& tuner = page.tunerFace();
    const auto image = testkit::render (page);

    for (int i = 0; i < meterSegments; ++i)
    {
        SCOPED_TRACE (testing::Message() << "segment " << i);
        const auto centre = onPage (tuner, tuner.segmentBounds (i).getCentre());
        // near() accepts colours within a tolerance of 6; in tune, exactly segments 6 to 8 show
        // the signal green.
        const auto green = testkit::near (testkit::pixel (image, centre), Theme::signal, 6);
        EXPECT_EQ (green, i >= 6 && i <= 8);
    }
}

TEST_F (MainPageTest, AnOutOfTuneNoteLightsItsSegmentRedAndItsMark)
{
    // 440 × 2^(47/1200) ≈ 440 × 1.0275 ≈ 452.1.
    hear (452.1); // A4 47 cents sharp
    const auto lines = testkit::paintedText (page);
    EXPECT_TRUE (paints (lines, "452.1 HZ · +47 CENTS"));

    auto& tuner = page.tunerFace();
    const auto image = testkit::render (page);
    // At +47 cents the lit segment is 14, drawn in the LED red.
    const auto lit = testkit::pixel (image, onPage (tuner, tuner.segmentBounds (14).getCentre()));
    EXPECT_TRUE (testkit::near (lit, Theme::ledRed, 6));

    // The sharp mark at full green, the flat one faded.
    const auto sharp = page.getLocalArea (&tuner, tuner.sharpBounds()).toNearestInt();
    const auto flat = page.getLocalArea (&tuner, tuner.flatBounds()).toNearestInt();
    // The sharp mark must hold more than 5 green pixels, and the flat mark none.
    EXPECT_GT (testkit::countNear (image, sharp, Theme::lcdGreen, 30), 5);
    EXPECT_EQ (testkit::countNear (image, flat, Theme::lcdGreen, 30), 0);
}

TEST_F (MainPageTest, APitchResultRebuildsAndMovesNothing)
{
    hear (440.0);
    const auto before = children();
    std::vector<juce::Rectangle<int>> bounds;
    for (auto* child : before)
        bounds.push_back (child->getBounds());

    // Fifty results from 400 Hz to 645 Hz in 5 Hz steps.
    for (int i = 0; i < 50; ++i)
        audio.handleResult (400.0 + i * 5.0, 0.5f);

    const auto after = children();
    // The same pointers in the same order show that no child was destroyed or replaced; the loop
    // then checks that none moved.
    ASSERT_EQ (after, before);
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ (after[i]->getBounds(), bounds[i]);
}

TEST_F (MainPageTest, TheHeardNoteLightsTheMapOnlyWithTheLiveSwitch)
{
    hear (440.0);
    // The live switch starts off, so a heard note leaves the map unlit.
    EXPECT_FALSE (page.neckSection().fretboard().getLiveMidi());

    press (page.neckSection().liveButton());
    EXPECT_TRUE (settings.getBool (MainPageState::liveMapKey, false));
    // A4 at 440 Hz is MIDI 69.
    EXPECT_EQ (page.neckSection().fretboard().getLiveMidi(), 69);
    EXPECT_TRUE (paints (testkit::paintedText (page), "THE NOTE YOU ARE PLAYING"));

    // A result with no pitch clears the live note again.
    audio.handleResult (std::nullopt, 0.0f);
    EXPECT_FALSE (page.neckSection().fretboard().getLiveMidi());
}

//==============================================================================
TEST_F (MainPageTest, PickingAChordShowsItEverywhereUntilTheKeyChanges)
{
    // The panel's content is reached by type. The assert stops the test before a null would be
    // dereferenced.
    auto* content = page.chordsPanel().getPanel().getContentAs<ChordsPanel::Content>();
    ASSERT_NE (content, nullptr);
    auto chips = content->chordRow().chips();
    ASSERT_EQ (chips.size(), 7u);

    // Chips are indexed from 0 and degrees from 1, so chip 1 is degree 2.
    press (*chips[1]); // ii
    EXPECT_EQ (page.getState().selectedDegree(), 2);

    auto lines = testkit::paintedText (page);
    EXPECT_TRUE (paints (lines, "DM · ii"));
    EXPECT_TRUE (paints (lines, "D  F  A"));
    // While a chord is picked, the key's description gives way to the chord hints.
    EXPECT_FALSE (paints (lines, "THE BRIGHT, SETTLED ONE. MOST POP, COUNTRY AND FOLK SONGS."));
    EXPECT_TRUE (paints (lines, "DOTS ON THE NECK = WHERE YOUR FINGERS GO · ✕ = DON'T PLAY"));
    EXPECT_TRUE (paints (lines, "PUT A FINGER HERE"));
    EXPECT_TRUE (paints (lines, "ALSO IN THE CHORD"));

    // The shape chooser: OPEN first and drawn on the neck; A-SHAPE takes over when tapped.
    auto tags = content->shapeTags();
    ASSERT_EQ (tags.size(), 3u);
    EXPECT_EQ (tags[0]->getLabel(), "OPEN");
    EXPECT_TRUE (tags[0]->isActive());
    // Root 2 is D, so these are the D minor shapes offered by the library; OPEN comes first and is
    // drawn by default.
    const auto offered = ChordLibrary::shapes (2, ChordQuality::minor);
    EXPECT_EQ (page.neckSection().fretboard().getChordShape(), offered[0].shape);

    // The third tag's shape replaces OPEN on the neck.
    press (*tags[2]);
    EXPECT_EQ (page.neckSection().fretboard().getChordShape(), offered[2].shape);
    EXPECT_TRUE (content->shapeTags()[2]->isActive());

    // Another root ends the chord and brings the description back.
    auto* keyContent = page.keyPanel().getPanel().getContentAs<KeyPanel::Content>();
    // Root chip 2 is D. Changing the root clears the chord, so the shape disappears and the key
    // becomes D major.
    press (*keyContent->rootRow().chips()[2]);
    EXPECT_FALSE (page.getState().selectedDegree());
    EXPECT_EQ (page.neckSection().fretboard().getChordShape(), std::nullopt);
    lines = testkit::paintedText (page);
    EXPECT_TRUE (paints (lines, "D MAJOR"));
    EXPECT_TRUE (paints (lines, "THE BRIGHT, SETTLED ONE. MOST POP, COUNTRY AND FOLK SONGS."));
}

TEST_F (MainPageTest, OtherTuningsGetTheChordTonesButNoShapes)
{
    keys.setTuning (InstrumentTuning::guitar()[1]); // Drop D
    page.getState().tapChord (1);

    auto* content = page.chordsPanel().getPanel().getContentAs<ChordsPanel::Content>();
    ASSERT_NE (content, nullptr);
    // With a tuning other than standard, no shape tags are offered. Only the hint about lit chord
    // tones is shown.
    EXPECT_TRUE (content->shapeTags().empty());
    EXPECT_EQ (content->hintText(), "CHORD TONES LIT ON THE NECK AND PIANO");
    EXPECT_EQ (page.neckSection().fretboard().getChordShape(), std::nullopt);
    EXPECT_TRUE (paints (testkit::paintedText (page), "DROP D"));
}

TEST_F (MainPageTest, KeyChipsSwitchDetectionOffAndTheActiveScaleChipClearsTheScale)
{
    audio.start();
    // Detection has to be running for the next check to show that a chip press switches it off.
    audio.setKeyDetectOn (true);

    auto* content = page.keyPanel().getPanel().getContentAs<KeyPanel::Content>();
    ASSERT_NE (content, nullptr);
    // Pressing the root already chosen still switches detection off, and the root stays 0.
    press (*content->rootRow().chips()[0]); // the root already chosen
    EXPECT_FALSE (audio.keyDetectOn());
    EXPECT_EQ (keys.root(), 0);

    auto* major = content->scaleRow().chips()[0];
    // Pressing the active scale chip clears the scale, which also hides the chords panel.
    press (*major);
    EXPECT_FALSE (keys.scaleType());
    EXPECT_FALSE (page.chordsPanel().isVisible());

    const auto lines = testkit::paintedText (page);
    EXPECT_TRUE (paints (lines, "PICK A SCALE TO LIGHT THE NECK"));
    EXPECT_FALSE (paints (lines, "THE OTHER NOTES IN THE KEY")); // no legend without a scale

    // A second press brings Major back, and the chords panel with it.
    press (*major);
    EXPECT_EQ (keys.scaleType()->name, "Major");
    EXPECT_TRUE (page.chordsPanel().isVisible());
}

TEST_F (MainPageTest, DetectStartsListeningFirstAndOnlySwitchesItselfOff)
{
    auto& detect = page.tunerFace().detectButton();

    // The first press starts listening and turns detection on.
    press (detect);
    EXPECT_TRUE (audio.isRunning());
    EXPECT_TRUE (audio.keyDetectOn());
    EXPECT_TRUE (detect.isActive());
    EXPECT_TRUE (paints (testkit::paintedText (page), "LISTENING…"));

    // The second press turns only detection off; listening goes on.
    press (detect);
    EXPECT_FALSE (audio.keyDetectOn());
    EXPECT_TRUE (audio.isRunning());
}

TEST_F (MainPageTest, TheInstrumentSwitchSwapsTheNeckForThePiano)
{
    auto& buttons = page.neckSection().instrumentSwitch();
    // Choosing the piano swaps the piano tuning in, shows the piano section in place of the neck,
    // and leaves the LCD with no string buttons.
    press (buttons.button (InstrumentKind::piano));

    EXPECT_EQ (keys.tuning(), InstrumentTuning::piano());
    EXPECT_TRUE (page.pianoSection().isVisible());
    EXPECT_FALSE (page.neckSection().isVisible());
    EXPECT_TRUE (page.tunerFace().stringButtons().empty()); // the LCD shows the note alone

    // The piano section has its own instrument switch, on which only the piano button is active.
    for (const auto kind : instrumentSwitchOrder)
        EXPECT_EQ (page.pianoSection().instrumentSwitch().button (kind).isActive(), kind == InstrumentKind::piano);

    press (page.pianoSection().instrumentSwitch().button (InstrumentKind::oud));
    EXPECT_TRUE (paints (testkit::paintedText (page), "OUD NECK"));
    // The oud gets no capo chips.
    EXPECT_FALSE (page.neckSection().capoChips().isVisible());
}

TEST_F (MainPageTest, TheCapoChipsSetTheCapoAndItsLine)
{
    auto& capo = page.neckSection().capoChips();
    // The summary chip opens fret picking and shows the fret chips.
    press (capo.summaryChip());
    EXPECT_TRUE (page.getState().capoPicking());
    EXPECT_TRUE (capo.fretChips()[3]->isVisible());

    // Picking fret 3 sets the capo and closes the picker.
    press (*capo.fretChips()[3]);
    EXPECT_EQ (keys.capo(), 3);
    EXPECT_FALSE (page.getState().capoPicking());
    EXPECT_EQ (capo.summaryChip().getLabel(), "CAPO 3");
    EXPECT_TRUE (capo.summaryChip().isActive());
    EXPECT_EQ (page.neckSection().fretboard().getCapo(), 3);
    // A capo at fret 3 lowers the fingering by 3 semitones: C (0) − 3 = A (9), so A major shapes
    // sound C major.
    EXPECT_TRUE (paints (testkit::paintedText (page), "CAPO 3 · FINGER LIKE A MAJOR TO SOUND C MAJOR"));

    // The capo keeps a picked chord, and its shapes stay the uncapoed ones.
    page.getState().tapChord (1);
    // Even at capo 5, degree 1 stays picked and the neck keeps the uncapoed C major open shape.
    keys.setCapo (5);
    EXPECT_EQ (page.getState().selectedDegree(), 1);
    EXPECT_EQ (page.neckSection().fretboard().getChordShape(), ChordLibrary::shapes (0, ChordQuality::major)[0].shape);
    // Put back to 3 so the guitar can be shown to recover that value after the bass.
    keys.setCapo (3);

    // The bass takes no capo; the guitar gets it back.
    keys.selectInstrument (InstrumentKind::bass);
    // The bass shows no capo and no capo line, while the guitar's capo is kept for when it
    // returns.
    EXPECT_EQ (page.neckSection().fretboard().getCapo(), 0);
    EXPECT_FALSE (page.neckSection().capoLine());
    keys.selectInstrument (InstrumentKind::guitar);
    EXPECT_EQ (page.neckSection().fretboard().getCapo(), 3);
}

TEST_F (MainPageTest, OctaveButtonsShiftTheKeyboardWithinItsBounds)
{
    keys.selectInstrument (InstrumentKind::piano);
    auto& piano = page.pianoSection();
    // At this width the keyboard spans four octaves, starting at C2 (MIDI 36).
    EXPECT_EQ (piano.keyboard().getLowMidi(), 36); // wide: four octaves from C2
    EXPECT_EQ (piano.keyboard().getOctaves(), 4);

    // Four presses against a limit of +3: the last press changes nothing.
    for (int i = 0; i < 4; ++i)
        press (piano.octaveUp());

    EXPECT_EQ (page.getState().pianoShift(), 3);
    EXPECT_EQ (settings.getInt (MainPageState::pianoOctaveKey, 0), 3);
    EXPECT_EQ (piano.keyboard().getLowMidi(), 60);
    EXPECT_TRUE (paints (testkit::paintedText (page), "OCT +3"));

    page.setSize (560, 900); // a keyboard under 600 wide: two octaves
    // Narrower, the keyboard drops to two octaves and its lowest key moves to 84.
    EXPECT_EQ (piano.keyboard().getOctaves(), 2);
    EXPECT_EQ (piano.keyboard().getLowMidi(), 84);
}

TEST_F (MainPageTest, ACollapsedNeckShowsOnlyTheSwitchAndItsHeading)
{
    // A capo is set so the capo line would be painted if the neck were open.
    keys.setCapo (2);
    page.getState().setNeckShut (true);
    // Lets the collapse finish before anything is checked.
    testkit::pumpMessages (300);

    auto& neck = page.neckSection();
    EXPECT_FALSE (neck.capoChips().isVisible());
    EXPECT_FALSE (neck.liveButton().isVisible());
    EXPECT_FALSE (neck.fretboard().isVisible());
    EXPECT_EQ (neck.heading().chevron(), juce::String::fromUTF8 ("▸"));

    const auto lines = testkit::paintedText (page);
    // C (0) − 2 = A♯ (10), so this is the capo line that the collapsed neck must hide.
    EXPECT_FALSE (paints (lines, "CAPO 2 · FINGER LIKE A♯ MAJOR TO SOUND C MAJOR"));
    EXPECT_FALSE (paints (lines, "THE OTHER NOTES IN THE KEY"));
}

TEST_F (MainPageTest, AnOudOffersTheMaqamatWithTheirNoteAndNoDescription)
{
    keys.selectInstrument (InstrumentKind::oud);
    keys.setScaleType (ScaleType::maqamat().front());

    auto* content = page.keyPanel().getPanel().getContentAs<KeyPanel::Content>();
    ASSERT_NE (content, nullptr);
    const auto chips = content->scaleRow().chips();
    ASSERT_EQ (chips.size(), 7u);
    // The first maqam's chip is active; the chips are cast to Tag to read that.
    EXPECT_TRUE (static_cast<Tag*> (chips[0])->isActive());

    const auto lines = testkit::paintedText (page);
    EXPECT_TRUE (paints (lines, fromUtf8 (ScaleType::maqamat().front().name).toUpperCase().toRawUTF8()));
    EXPECT_TRUE (paints (lines, "MAQAMAT MAPPED TO 12 TONES — QUARTER-TONE MAQAMS NOT SHOWN"));
    // Maqamat carry no description text.
    EXPECT_FALSE (content->descriptionText());
    // Not even "C MAJOR" is painted: the key name uses the maqam, and the ordinary scales are not
    // offered.
    EXPECT_FALSE (paints (lines, "MAJOR")); // the ordinary scales are not offered
}

//==============================================================================
TEST_F (MainPageTest, TheLayoutFollowsThePaneSize)
{
    const struct
    {
        int w, h;
        bool tunerShut;
        PageLayout layout;
        bool slot, chords;
    } cases[] {
        { 900, 560, false, PageLayout::desk, false, true },
        { 899, 700, false, PageLayout::stacked, true, true },
        { 1000, 1000, false, PageLayout::stacked, true, true },
        { 1200, 559, false, PageLayout::split, false, false },
        { 1200, 559, true, PageLayout::stacked, false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.w << " x " << c.h);
        // The tuner flag is set before the size, so the layout is chosen with it.
        page.getState().setTunerShut (c.tunerShut);
        page.setSize (c.w, c.h);
        // Each row starts from the previous row's state, so the pump lets any tuner collapse or
        // expansion settle first.
        testkit::pumpMessages (250); // let the tuner finish collapsing

        EXPECT_EQ (page.currentLayout(), c.layout);
        EXPECT_EQ (page.mapSlot().has_value(), c.slot);
        EXPECT_EQ (page.chordsPanel().isVisible(), c.chords);
        EXPECT_EQ (page.getState().paneWidth(), c.w);
        EXPECT_EQ (page.getState().deskActive(), c.layout == PageLayout::desk);
    }

    // The short pane with the tuner shut: a centred column at most 900 wide, the neck told to fill 1200.
    const auto panel = page.getLocalArea (page.keyPanel().getParentComponent(), page.keyPanel().getBounds());
    // The last row, 1200 wide: (1200 − 900) / 2 = 150 of margin to the centred column, then a 16
    // inset.
    EXPECT_EQ (panel.getX(), 150 + 16);
    EXPECT_EQ (panel.getWidth(), 900 - 32);
    EXPECT_FLOAT_EQ (page.neckSection().fretboard().columnWidth(), 75.0f);
}

TEST_F (MainPageTest, TheDeskNeckStretchesToTheBottomOfThePane)
{
    // A larger desk pane: the neck reaches 10 above the bottom, and its rows grow past 34.
    page.setSize (1600, 1100);
    auto& neck = page.neckSection();
    const auto bottom = page.getLocalArea (neck.getParentComponent(), neck.getBounds()).getBottom();
    EXPECT_EQ (bottom, 1100 - 10);
    EXPECT_GT (neck.fretboard().rowHeight(), 34.0f);
}

TEST_F (MainPageTest, TheNeckShowsEveryStringAndItsNumbersWhateverItWasSizedForBefore)
{
    // Where a piece can be seen, in the page's coordinates: its bounds cut by each parent's up to
    // the scrolling column (what lies below the pane can still be scrolled to).
    const auto visible = [this] (juce::Component& piece) {
        auto* column = page.scroller().getViewedComponent();
        auto area = page.getLocalArea (&piece, piece.getLocalBounds());
        // The walk stops below the column's parent, so that parent's clip is not applied. What
        // lies scrolled out of view still counts.
        for (auto* parent = piece.getParentComponent(); parent != nullptr && parent != column->getParentComponent(); parent = parent->getParentComponent())
            area = area.getIntersection (page.getLocalArea (parent, parent->getLocalBounds()));
        return area;
    };

    const auto expectWholeNeck = [&] (const char* when) {
        SCOPED_TRACE (when);
        auto& board = page.neckSection().fretboard();
        auto& grid = board.getNeck();
        const auto shown = visible (grid);
        // Rounds a float rectangle outward to whole pixels, then converts it from the grid into
        // the page's coordinates.
        const auto inPage = [&] (juce::Rectangle<float> r) { return page.getLocalArea (&grid, r.getSmallestIntegerContainer()); };

        // Asserted so the row loop below checks at least one row.
        ASSERT_GT (board.rowCount(), 0);
        for (int row = 0; row < board.rowCount(); ++row)
        {
            // Only the first cell of each row is checked; its top and bottom are enough to show
            // the whole string row is in view.
            const auto cell = inPage (board.cellBounds (row, 0));
            EXPECT_GE (cell.getY(), shown.getY()) << "string row " << row;
            EXPECT_LE (cell.getBottom(), shown.getBottom()) << "string row " << row;
        }

        const auto numbers = inPage (board.numberBounds (0));
        EXPECT_GE (numbers.getY(), shown.getY());
        EXPECT_LE (numbers.getBottom(), shown.getBottom());
    };

    // The application's window at its first size, larger, and back (the faceplate's points).
    page.setSize (1193, 760);
    expectWholeNeck ("at 919 x 642");
    page.setSize (1649, 1090);
    expectWholeNeck ("at 1270 x 890");
    page.setSize (1193, 760);
    expectWholeNeck ("back at 919 x 642");

    // Grown and shrunk again first, so the oud is laid out right after a size change.
    page.setSize (1649, 1090);
    page.setSize (1193, 760);
    keys.selectInstrument (InstrumentKind::oud);
    expectWholeNeck ("oud");
    keys.selectInstrument (InstrumentKind::guitar);
    expectWholeNeck ("oud, then the guitar again");

    // A hand-built seven-string tuning, MIDI 35 up to 64, with one string below the standard six.
    InstrumentTuning seven { "Seven", InstrumentKind::guitar, "", {}, true };
    for (const auto midi : { 35, 40, 45, 50, 55, 59, 64 })
        seven.strings.emplace_back (midi);
    keys.setTuning (seven);
    expectWholeNeck ("seven strings");
    keys.setTuning (InstrumentTuning::standard());
    expectWholeNeck ("six strings again");
}

TEST_F (MainPageTest, CollapsingTheTunerInAShortPaneBringsTheChordsPanelIn)
{
    // A short pane with the tuner open gives the split layout.
    page.setSize (1000, 500);
    EXPECT_EQ (page.currentLayout(), PageLayout::split);

    auto& tuner = page.tunerFace();
    // Clicking the tuner's header shuts it.
    testkit::click (tuner, tuner.headerBounds().getCentre());
    testkit::pumpMessages (250);

    EXPECT_TRUE (page.getState().tunerShut());
    EXPECT_EQ (page.currentLayout(), PageLayout::stacked);
    EXPECT_TRUE (page.chordsPanel().isVisible());
    // Collapsed, the tuner takes its ideal height for its current width, rounded.
    EXPECT_EQ (tuner.getHeight(), juce::roundToInt (tuner.getIdealHeight ((float) tuner.getWidth())));

    // Collapsed, the header carries the note and a compact status.
    hear (440.0);
    const auto lines = testkit::paintedText (page);
    // The collapsed header combines note and octave as "A4".
    EXPECT_TRUE (paints (lines, "A4"));
    EXPECT_TRUE (paints (lines, "IN TUNE · 440.0 HZ"));
}

} // namespace
} // namespace n5
