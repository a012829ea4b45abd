// What one pitch result costs the message thread on the main page: handing the result to the
// page (no layout, no rebuild), and painting what it marks dirty (the tuner face at the window's
// 77 %; the lit fretboard cells are a few more small rectangles).
#include "mainpage/MainPage.h"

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

} // namespace
