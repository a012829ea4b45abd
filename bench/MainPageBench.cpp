// What one pitch result costs the message thread on the main page: handing the result to the
// page (no layout, no rebuild), and painting what it marks dirty (the tuner face at the window's
// 77 %; the lit fretboard cells are a few more small rectangles).
#include "design/Chassis.h"
#include "mainpage/MainPage.h"
#include "tests/support/RepaintRecorder.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace
{

struct ListeningPage
{
    juce::ScopedJuceInitialiser_GUI juce;
    n5::MemoryKeyValueStore settings;
    n5::KeySelection keys { settings };
    n5::AudioManager audio { true };
    n5::MainPage page { keys, audio, settings };

    ListeningPage()
    {
        page.setSize (1193, 728); // the application's smallest window, as the faceplate sees it
        page.getState().setLiveMap (true);
        audio.start();
    }

    // A note wandering around A4, so every result moves the meter.
    double frequency (int64_t i) const { return 440.0 * std::pow (2.0, 30.0 * std::sin ((double) i * 0.3) / 1200.0); }
};

void PitchResultToPage (benchmark::State& state)
{
    ListeningPage p;
    int64_t i = 0;

    for (auto _ : state)
        p.audio.handleResult (p.frequency (i++), 0.5f);
}
BENCHMARK (PitchResultToPage);

void TunerFacePaint (benchmark::State& state)
{
    ListeningPage p;
    auto& tuner = p.page.tunerFace();
    juce::Image image (juce::Image::ARGB, tuner.getWidth(), tuner.getHeight(), true);
    int64_t i = 0;

    for (auto _ : state)
    {
        p.audio.handleResult (p.frequency (i++), 0.5f);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (0.77f));
        tuner.paintEntireComponent (g, true);
    }
}
BENCHMARK (TunerFacePaint)->Unit (benchmark::kMicrosecond);

/** The window's content as the window system paints it: the chassis with the page drawn at 77 %
    over it. Every repaint the page asks for is collected here instead of going to a window. */
struct PaintedWindow final : juce::Component
{
    explicit PaintedWindow (ListeningPage& listening)
        : image (juce::Image::ARGB, 919, 561, true), dirty (n5::testkit::RepaintRecorder::attachTo (*this))
    {
        setSize (image.getWidth(), image.getHeight());
        addAndMakeVisible (listening.page);
        listening.page.setTransform (juce::AffineTransform::scale (0.77f));
    }

    ~PaintedWindow() override { removeAllChildren(); }

    void paint (juce::Graphics& g) override { n5::paintChassis (g, getLocalBounds().toFloat()); }

    /** Paints what was asked for since the last call; returns how many pixels that was. */
    int paintDirty()
    {
        const auto areas = dirty.take();
        int pixels = 0;

        for (const auto& area : areas)
            pixels += area.getWidth() * area.getHeight();

        if (! areas.isEmpty())
        {
            juce::Graphics g (image);
            g.reduceClipRegion (areas);
            paintEntireComponent (g, true);
        }

        return pixels;
    }

    juce::Image image;
    n5::testkit::RepaintRecorder& dirty;
};

// One result and the repaint it asks for, as the window would paint it; returns the pixels
// painted. Kept out of line so that a profiler can count it alone
// (valgrind --tool=callgrind --toggle-collect='*readingPainted*').
[[gnu::noinline]] int readingPainted (ListeningPage& p, PaintedWindow& window, double frequency)
{
    p.audio.handleResult (frequency, 0.5f);
    return window.paintDirty();
}

// A note wandering 30 cents either side of A4 moves the meter with every result; a steady A4 (a
// few hundredths of a hertz of wobble) changes nothing that is shown.
void ReadingPaint (benchmark::State& state, bool wandering)
{
    ListeningPage p;
    PaintedWindow window (p);
    int64_t i = 0;
    double pixels = 0.0;

    const auto result = [&] { return wandering ? p.frequency (i++) : 440.0 + 0.02 * std::sin ((double) i++); };

    // The first results paint the whole page once; the loop measures the ones after.
    for (int settle = 0; settle < 8; ++settle)
    {
        p.audio.handleResult (result(), 0.5f);
        window.paintDirty();
    }

    for (auto _ : state)
        pixels += readingPainted (p, window, result());

    state.counters["pixels"] = benchmark::Counter (pixels, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE (ReadingPaint, wandering, true)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (ReadingPaint, steady, false)->Unit (benchmark::kMicrosecond);

} // namespace
