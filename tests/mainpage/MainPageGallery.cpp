// Pictures of the main page in its layouts and main states, each at rest, written as PNG files into
// the folder named on the command line, for a person to compare with the design. scripts/test runs
// it and keeps the pictures.
#include "design/Theme.h"
#include "mainpage/MainPage.h"
#include "tests/support/ComponentTesting.h"
#include "tests/support/Gallery.h"
#include "theory/KeySelection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace n5
{
namespace
{

// Pictures are drawn at 1.5 pixels per point, so a 728-point height becomes 1092 pixels.
constexpr float pixelsPerPoint = 1.5f;

/** One page over its own selection, settings and (plug-in style, so nothing opens a device) audio. */
struct Scene
{
    MemoryKeyValueStore settings;
    // Built from settings, which is declared above it; members are initialised in declaration
    // order.
    KeySelection keys { settings };
    AudioManager audio { true };
    // Declared last, so it is destroyed first, before the selection, audio and settings it was
    // built from.
    std::unique_ptr<MainPage> page;

    Scene (int width, int height)
    {
        page = std::make_unique<MainPage> (keys, audio, settings);
        page->setSize (width, height);
    }

    // Starts audio, then hands it one result as if a pitch had been detected.
    void listen (std::optional<double> frequency)
    {
        audio.start();
        audio.handleResult (frequency, 0.5f);
    }
};

// Returns the first scale with the given name, or the first scale of all when none matches.
const ScaleType& scaleNamed (const char* name)
{
    for (const auto& type : ScaleType::all())
        if (type.name == name)
            return type;

    return ScaleType::all().front();
}

bool save (Scene& scene, const juce::File& folder, const juce::String& name)
{
    auto& page = *scene.page;

    // A page that never settles is reported and gets no picture, and the whole run then returns
    // false.
    if (! testkit::settle (page))
    {
        std::cerr << name << " did not come to rest\n";
        return false;
    }

    juce::Image image (juce::Image::RGB, juce::roundToInt ((float) page.getWidth() * pixelsPerPoint),
                       juce::roundToInt ((float) page.getHeight() * pixelsPerPoint), true);
    {
        // The inner block closes the Graphics context before the image is saved.
        juce::Graphics g (image);
        g.fillAll (Theme::chassis);
        // The fill comes first, in pixels; the scale then lets the page paint in points.
        g.addTransform (juce::AffineTransform::scale (pixelsPerPoint));
        page.paintEntireComponent (g, true);
    }

    const auto file = folder.getChildFile (name + ".png");

    if (! testkit::writePng (image, file))
    {
        std::cerr << "could not write " << file.getFullPathName() << "\n";
        return false;
    }

    // Each written path is printed, one per line.
    std::cout << file.getFullPathName() << "\n";
    return true;
}

bool gallery (const juce::File& folder)
{
    // Every save runs even after one fails, and ok ends false if any did.
    auto ok = true;

    {
        Scene desk (1193, 728);
        ok &= save (desk, folder, "desk-idle");
        desk.listen (440.0);
        ok &= save (desk, folder, "desk-in-tune");
        // The empty result between the two listens drops the in-tune note before the sharp one:
        // 452.1 Hz is about 47 cents above 440.
        desk.audio.handleResult (std::nullopt, 0.0f);
        desk.listen (452.1);
        ok &= save (desk, folder, "desk-sharp");
    }
    {
        Scene chord (1193, 728);
        chord.page->getState().tapChord (2);
        chord.page->getState().setLiveMap (true);
        chord.listen (146.8); // D3, a chord tone
        ok &= save (chord, folder, "desk-chord-picked-live");
    }
    {
        Scene capo (1193, 728);
        // The capo is set on the shared selection rather than on the page's state, and the page
        // shows it from there.
        capo.keys.setCapo (3);
        ok &= save (capo, folder, "desk-capo-3");
        capo.page->getState().setCapoPicking (true);
        ok &= save (capo, folder, "desk-capo-picking");
    }
    {
        Scene piano (1193, 728);
        piano.keys.selectInstrument (InstrumentKind::piano);
        piano.page->getState().setLiveMap (true);
        piano.listen (261.6);
        ok &= save (piano, folder, "desk-piano-live");
    }
    {
        Scene stacked (800, 1000);
        ok &= save (stacked, folder, "stacked-idle");
        // 329.0 Hz is just below E4, at about 329.6.
        stacked.listen (329.0);
        ok &= save (stacked, folder, "stacked-flat-note");
    }
    {
        Scene narrow (700, 760);
        narrow.keys.setScaleType (scaleNamed ("Minor"));
        narrow.keys.setRoot (9);
        ok &= save (narrow, folder, "stacked-narrow-a-minor");
    }
    {
        Scene split (1000, 500);
        ok &= save (split, folder, "split-idle");
        // 82.6 Hz is just above low E, at about 82.4.
        split.listen (82.6);
        ok &= save (split, folder, "split-low-e");
        // The same scene with the tuner shut gives the short-layout picture.
        split.page->getState().setTunerShut (true);
        ok &= save (split, folder, "short-tuner-shut");
    }
    {
        Scene detect (1193, 728);
        detect.listen (220.0);
        detect.audio.setKeyDetectOn (true);
        detect.audio.handleKeyResult ({ 9, true, 0.8 }, true);
        detect.audio.handleTempoResult (120.0, 0.6);
        ok &= save (detect, folder, "desk-detecting");
    }
    {
        Scene oud (1193, 728);
        oud.keys.selectInstrument (InstrumentKind::oud);
        oud.keys.setScaleType (ScaleType::maqamat().front());
        ok &= save (oud, folder, "desk-oud-maqam");
    }

    // True only if every picture came to rest and was written.
    return ok;
}

} // namespace
} // namespace n5

int main (int argc, char** argv)
{
    return n5::testkit::galleryMain (argc, argv, n5::gallery);
}
