// Pictures of the design components, the fretboard and the piano in their main states, each at
// rest, written as PNG files (two pixels a point) into the folder named on the command line.
// scripts/test runs it and keeps the pictures.
#include "tests/support/Gallery.h"
#include "design/FlowLayout.h"
#include "design/Panel.h"
#include "design/SectionLabel.h"
#include "design/Tag.h"
#include "design/Wordmark.h"
#include "design/WrapRow.h"
#include "services/Text.h"
#include "tests/support/ComponentTesting.h"
#include "views/FretboardView.h"
#include "views/NoteNames.h"
#include "views/PianoView.h"

#include <iostream>

namespace n5
{

namespace
{

/** Lays its children out top to bottom at their ideal heights for its width. */
class Column final : public juce::Component
{
public:
    // The column starts with zero height, and each add call grows it.
    explicit Column (int widthToUse) { setSize (widthToUse, 0); }

    void add (juce::Component& child, int gap = 12)
    {
        const auto width = (float) getWidth();
        // The child's ideal size is asked for at the column's width, so wrapping children lay out
        // as they would in a column that wide.
        const auto size = IdealSize::of (child, width);
        // The gap goes only between children. The first child sits at y 0, and a second added with
        // gap 20 under a 30-tall first child sits at y 50.
        const auto y = getHeight() + (getNumChildComponents() > 0 ? gap : 0);
        addAndMakeVisible (child);
        // The width is capped at the column's width, and both sides are rounded up to whole points
        // so nothing is clipped.
        child.setBounds (0, y, (int) std::ceil (juce::jmin (size.width, width)), (int) std::ceil (size.height));
        // Growing to the new child's bottom is what gives the next add its starting y.
        setSize (getWidth(), child.getBottom());
    }
};

/** Writes the scene's picture once it is at rest. */
bool save (juce::Component& scene, const juce::File& folder, const juce::String& name, bool waitForRest = true)
{
    const auto file = folder.getChildFile (name + ".png");

    // With waitForRest set, a scene that never settles is reported on stderr and nothing is
    // written for it.
    if (waitForRest && ! testkit::settle (scene))
    {
        std::cerr << name << " did not come to rest\n";
        return false;
    }

    if (! testkit::savePicture (scene, file))
    {
        std::cerr << "could not write " << file.getFullPathName() << "\n";
        return false;
    }

    // Each picture written has its full path printed on stdout, one per line.
    std::cout << file.getFullPathName() << "\n";
    return true;
}

// This finds a scale type by its exact name. An unknown name falls back to the first type in the
// list, the same one the tests use as major.
Scale scaleOf (int root, const char* typeName)
{
    for (const auto& type : ScaleType::all())
        if (type.name == typeName)
            return { root, type };

    return { root, ScaleType::all().front() };
}

// Each scene lives in its own block, so its components are gone before the next scene is built.
// The &= means a failure is recorded while the remaining pictures are still attempted.
bool designComponents (const juce::File& folder)
{
    auto ok = true;

    {
        Column scene (240);
        Wordmark full (false), compact (true);
        scene.add (full);
        scene.add (compact, 20);
        ok &= save (scene, folder, "wordmark");
    }

    {
        Column scene (520);
        FlowLayout chips (6, 6);
        Tag c ("C", true), d ("D"), pentatonic ("MINOR PENTATONIC"), live ("LIVE", true, Theme::signal), add ("+ NEW");
        // The label holds a non-ASCII middle dot, so it is passed through fromUtf8.
        TagFace face (fromUtf8 ("GUITAR \u00B7 DADGAD"), true);

        // The chips are of two types, Tag and TagFace. The casts give the braced list one element
        // type, Component pointer, so it can be deduced.
        for (juce::Component* chip : { (juce::Component*) &c, (juce::Component*) &d, (juce::Component*) &pentatonic,
                                       (juce::Component*) &live, (juce::Component*) &add, (juce::Component*) &face })
            chips.addAndMakeVisible (*chip);

        scene.add (chips);
        ok &= save (scene, folder, "tags");
    }

    {
        Column scene (360);
        juce::Value open (false), shut (true);
        SectionLabel plain ("THE RACK", juce::String ("THE CHEVRONS WALK THESE"));
        SectionLabel neck ("NECK", juce::String ("DROP D"), open);
        SectionLabel piano ("PIANO", juce::String ("OCT +2"), shut);
        scene.add (plain);
        scene.add (neck);
        scene.add (piano);
        ok &= save (scene, folder, "section-labels");
    }

    {
        Column scene (460);
        juce::Value keyShut (false), chordsShut (true);
        // These vectors own the Tags that the panel builders create, while the rows only show
        // them. They are declared before their panels, so they are destroyed after them.
        std::vector<std::unique_ptr<Tag>> roots;

        Panel key ("FIND A KEY", juce::String ("C MAJOR"), keyShut, true, [&roots] {
            auto row = std::make_unique<WrapRow> (6, 6);

            for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
                row->addAndMakeVisible (*roots.emplace_back (std::make_unique<Tag> (NoteNames::sharp (pitchClass), pitchClass == 0)));

            return row;
        });
        Panel chords ("CHORDS IN C MAJOR", std::nullopt, chordsShut, false, [] { return std::make_unique<Tag> ("I"); });
        std::vector<std::unique_ptr<Tag>> instruments;
        Panel instrument ("INSTRUMENT", std::nullopt, std::nullopt, false, [&instruments] {
            auto row = std::make_unique<FlowLayout> (6, 6);

            for (const auto* name : { "PIANO", "GUITAR", "BASS", "OUD" })
                row->addAndMakeVisible (*instruments.emplace_back (std::make_unique<Tag> (name, juce::String (name) == "GUITAR")));

            return row;
        });

        scene.add (key);
        scene.add (chords);
        scene.add (instrument);
        ok &= save (scene, folder, "panels");
    }

    {
        Column scene (300);
        FlowLayout rack (6, 6);
        std::vector<std::unique_ptr<TagFace>> chips;

        // make_unique is evaluated before emplace_back adds anything. So chips.empty() is true
        // only for the first label, and only that chip gets true.
        for (const auto* label : { "PIANO", "GUITAR \u00B7 STANDARD", "GUITAR \u00B7 DADGAD", "BASS \u00B7 STANDARD", "OUD \u00B7 ARABIC" })
            rack.addAndMakeVisible (*chips.emplace_back (std::make_unique<TagFace> (fromUtf8 (label), chips.empty())));

        scene.add (rack);
        ok &= save (scene, folder, "flow-layout");
    }

    return ok;
}

/** Brings a view to rest, then taps it: the tap's highlight holds still for a moment, and the
    picture is taken within it. */
bool saveTapped (juce::Component& view, juce::Component& target, juce::Point<float> at, const juce::File& folder, const juce::String& name)
{
    // The view settles before the click, and save is told not to wait afterward. Otherwise waiting
    // for rest could outlast the tap's highlight.
    if (! testkit::settle (view))
    {
        std::cerr << name << " did not come to rest\n";
        return false;
    }

    testkit::click (target, at);
    return save (view, folder, name, false);
}

bool fretboards (const juce::File& folder)
{
    auto ok = true;
    // Each scene starts from a fresh view with standard tuning in C major, and then configure
    // overrides what it needs. The size is the ideal size rounded up to whole points.
    auto neckScene = [&] (const char* name, auto configure) {
        FretboardView view;
        view.setTuning (InstrumentTuning::standard());
        view.setScale (scaleOf (0, "Major"));
        configure (view);
        const auto size = view.getIdealSize();
        view.setSize ((int) std::ceil (size.width), (int) std::ceil (size.height));
        ok &= save (view, folder, name);
    };

    neckScene ("fretboard-c-major", [] (FretboardView&) {});

    neckScene ("fretboard-chord-live", [] (FretboardView& view) {
        // A three-note scale, C E G, is given with the open C chord shape and E4 live. That shows
        // live, finger, muted and scale marks together.
        view.setScale (Scale { 0, ScaleType { "C", { 0, 4, 7 } } });
        view.setChordShape (GuitarShape { { -1, 3, 2, 0, 1, 0 } });
        view.setLiveMidi (64);
    });

    {
        FretboardView view;
        view.setTuning (InstrumentTuning::standard());
        // This is G major with a capo at 3. The tap on the B string at fret 1 (C4) lands below the
        // capo.
        view.setScale (scaleOf (7, "Major"));
        view.setCapo (3);
        const auto size = view.getIdealSize();
        view.setSize ((int) std::ceil (size.width), (int) std::ceil (size.height));
        ok &= saveTapped (view, view.getNeck(), view.cellBounds (1, 1).getCentre(), folder, "fretboard-capo-pressed");
    }

    neckScene ("fretboard-bass-chromatic", [] (FretboardView& view) {
        view.setTuning (InstrumentTuning::bass().front());
        // With no scale the bass shows faint marks, with 33 live.
        view.setScale (std::nullopt);
        view.setLiveMidi (33);
    });

    neckScene ("fretboard-oud-filled", [] (FretboardView& view) {
        view.setTuning (InstrumentTuning::oud().front());
        view.setScale (scaleOf (2, "Minor"));
        // Fill width and fill height stretch the columns and rows beyond their default sizes.
        view.setFillWidth (1000.0f);
        view.setFillHeight (330.0f);
    });

    return ok;
}

bool pianos (const juce::File& folder)
{
    auto ok = true;
    auto pianoScene = [&] (const char* name, int width, auto configure) {
        PianoView piano;
        piano.setScale (scaleOf (0, "Major"));
        configure (piano);
        // The scene is as tall as the keyboard, and its width is the one passed in.
        piano.setSize (width, (int) piano.getKeyboardHeight());
        ok &= save (piano, folder, name);
    };

    pianoScene ("piano-c2-c6", 900, [] (PianoView& piano) {
        // Starting at 36 with four octaves plus the top C gives C2 to C6, which is 29 white keys.
        piano.setRange (36, 4, true);
        piano.setShowOctaveLabels (true);
    });

    pianoScene ("piano-live-black", 560, [] (PianoView& piano) {
        piano.setScale (scaleOf (2, "Major"));
        piano.setRange (48, 2, true);
        // In D major, 54 is F♯3, a black key inside the scale.
        piano.setLiveMidi (54);
    });

    pianoScene ("piano-live-white-labels", 900, [] (PianoView& piano) {
        piano.setRange (36, 4, true);
        piano.setShowOctaveLabels (true);
        piano.setLiveMidi (64);
    });

    {
        PianoView piano;
        piano.setScale (std::nullopt);
        piano.setRange (60, 2, true);
        // Fixed 30-point keys make a 450-point keyboard inside a 600-point scene.
        piano.setWhiteKeyWidth (30.0f);
        piano.setSize (600, (int) piano.getKeyboardHeight());
        piano.onTapKey = [] (int) {};
        ok &= saveTapped (piano, piano, piano.blackKeyBounds (4).getCentre(), folder, "piano-fixed-keys-pressed"); // F♯4
    }

    return ok;
}

} // namespace

} // namespace n5

int main (int argc, char** argv)
{
    // The lambda is called with the output folder.
    return n5::testkit::galleryMain (argc, argv, [] (const juce::File& folder) {
        // Bitwise & instead of && runs all three groups even when an earlier one fails, and the
        // result is true only if every picture was saved.
        return n5::designComponents (folder) & n5::fretboards (folder) & n5::pianos (folder);
    });
}
