// What the analysis costs: one window of each engine's analysis, and whole files through the
// engines as the application feeds them. Our pitch analysis is measured beside aubio's yin and
// yinfast (a benchmark-only dependency) on the same 2048-sample window; the goal is to cost no
// more than yinfast, and PitchBesideAubio prints the ratio.

#include "analysis/AnalysisEngines.h"
#include "analysis/KeyEngine.h"
#include "analysis/PitchDetector.h"
#include "analysis/PitchEngine.h"
#include "analysis/TempoEngine.h"

#include <aubio/aubio.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace
{
constexpr double rate = 48000.0;
constexpr int window = 2048;

// A bass note with harmonics, a chord above it and a click every half second: enough for every
// engine to have something to find.
std::vector<float> music (double seconds)
{
    std::vector<float> out (static_cast<std::size_t> (seconds * rate));
    std::uint32_t noise = 1;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double> (i) / rate;
        double v = 0.0;
        for (double hz : { 110.0, 261.63, 329.63, 392.0 })
            for (int h = 1; h <= 4; ++h)
                v += 0.05 / h * std::sin (2.0 * std::numbers::pi * hz * h * t);

        if (std::fmod (t, 0.5) < 0.004)
        {
            noise = noise * 1664525u + 1013904223u;
            v += 0.5 * (static_cast<double> (noise >> 8) / double (1u << 24) - 0.5);
        }
        out[i] = static_cast<float> (v);
    }
    return out;
}

const std::vector<float>& pitchWindow()
{
    static const auto w = [] {
        const auto second = music (1.0);
        return std::vector<float> (second.begin() + 4800, second.begin() + 4800 + window);
    }();
    return w;
}

// aubio's own pitch object over one 2048-sample window (hop = window, so each call analyses the
// whole window once), reporting Hz like ours.
struct AubioYin
{
    explicit AubioYin (const char* method)
        : pitch (new_aubio_pitch (method, window, window, static_cast<uint_t> (rate))), in (new_fvec (window)), out (new_fvec (1))
    {
        aubio_pitch_set_unit (pitch, "Hz");
        for (int i = 0; i < window; ++i)
            in->data[i] = pitchWindow()[static_cast<std::size_t> (i)];
    }

    ~AubioYin()
    {
        del_aubio_pitch (pitch);
        del_fvec (in);
        del_fvec (out);
    }

    float run()
    {
        aubio_pitch_do (pitch, in, out);
        return out->data[0];
    }

    aubio_pitch_t* pitch;
    fvec_t* in;
    fvec_t* out;
};

n5::PitchDetector ourDetector()
{
    return n5::PitchDetector (0.15f, 0.35f, rate, 55.0, 1200.0);
}
} // namespace

static void PitchWindow2048 (benchmark::State& state)
{
    auto detector = ourDetector();
    for (auto _ : state)
        benchmark::DoNotOptimize (detector.frequency (pitchWindow()));
}
BENCHMARK (PitchWindow2048);

static void AubioYinWindow2048 (benchmark::State& state)
{
    AubioYin aubio ("yin");
    for (auto _ : state)
        benchmark::DoNotOptimize (aubio.run());
}
BENCHMARK (AubioYinWindow2048);

static void AubioYinFastWindow2048 (benchmark::State& state)
{
    AubioYin aubio ("yinfast");
    for (auto _ : state)
        benchmark::DoNotOptimize (aubio.run());
}
BENCHMARK (AubioYinFastWindow2048);

// Both on the same window, alternating within one run, so machine load hits them alike.
static void PitchBesideAubio (benchmark::State& state)
{
    auto detector = ourDetector();
    AubioYin aubio ("yinfast");
    using Clock = std::chrono::steady_clock;
    Clock::duration ours {}, theirs {};

    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize (detector.frequency (pitchWindow()));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize (aubio.run());
        const auto t2 = Clock::now();
        ours += t1 - t0;
        theirs += t2 - t1;
    }

    const auto micros = [&] (Clock::duration d) { return std::chrono::duration<double, std::micro> (d).count() / static_cast<double> (state.iterations()); };
    state.counters["ours_us"] = micros (ours);
    state.counters["yinfast_us"] = micros (theirs);
    state.counters["ratio"] = micros (ours) / micros (theirs); // goal: at most 1
}
BENCHMARK (PitchBesideAubio);

// One key analysis of an 8192-sample window, with the 4096-sample capture that brings it.
static void KeyAnalysis8192 (benchmark::State& state)
{
    const auto audio = music (1.0);
    n5::KeyEngine engine;
    engine.start (rate, n5::Threading::caller);
    engine.capture (audio.data(), 8192);

    for (auto _ : state)
    {
        engine.capture (audio.data() + 8192, 4096);
        engine.processPending();
    }
}
BENCHMARK (KeyAnalysis8192);

// One tempo analysis, with the capture of the 32 frames (16384 samples) that bring it.
static void TempoAnalysis (benchmark::State& state)
{
    const auto audio = music (6.0);
    n5::TempoEngine engine;
    engine.start (rate, n5::Threading::caller);
    engine.capture (audio.data(), 256 * 512);

    for (auto _ : state)
    {
        engine.capture (audio.data() + 256 * 512, 32 * 512);
        engine.processPending();
    }
}
BENCHMARK (TempoAnalysis);

// The audio thread's share of one 2048-sample block, the three engines wired as the application
// wires them; at 192 kHz each engine decimates first. The second argument scales the music down
// into denormal numbers (1), as a decaying input or a host's quiet audio brings them: such a block
// should cost no more than a normal one (0).
static void CaptureBlock2048 (benchmark::State& state)
{
    const double captureRate = static_cast<double> (state.range (0));
    auto audio = music (1.0);
    if (state.range (1) != 0)
        for (auto& v : audio)
            v = std::ldexp (v, -130);

    n5::AnalysisEngines engines;
    engines.start (captureRate, n5::Threading::caller);

    std::size_t at = 0;
    for (auto _ : state)
    {
        engines.capture (audio.data() + at, window);
        at = (at + window) % (audio.size() - window);
    }
}
BENCHMARK (CaptureBlock2048)->ArgsProduct ({ { 48000, 192000 }, { 0, 1 } })->ArgNames ({ "rate", "denormal" });

// A minute of audio through each engine in 2048-sample blocks, as the application feeds them.
template <typename Engine>
static void WholeFile (benchmark::State& state)
{
    const auto audio = music (60.0);
    for (auto _ : state)
    {
        Engine engine;
        engine.start (rate, n5::Threading::caller);
        for (std::size_t at = 0; at + window <= audio.size(); at += window)
        {
            engine.capture (audio.data() + at, window);
            engine.processPending();
        }
    }
    state.counters["audio_seconds_per_cpu_second"] = benchmark::Counter (60.0 * static_cast<double> (state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK (WholeFile<n5::PitchEngine>)->Unit (benchmark::kMillisecond);
BENCHMARK (WholeFile<n5::KeyEngine>)->Unit (benchmark::kMillisecond);
BENCHMARK (WholeFile<n5::TempoEngine>)->Unit (benchmark::kMillisecond);
