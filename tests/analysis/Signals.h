#pragma once

// Test signals generated in code, shared by the engine tests and the n5-analyze tests.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace n5::testkit
{

/** `count` samples of a sum of harmonics of `hz`: harmonic h (from 1) has amplitude / h. */
inline std::vector<float> harmonicTone (double hz, double rate, int count, int harmonics = 1, double amplitude = 0.5, double phase = 0.3)
{
    std::vector<float> out (static_cast<std::size_t> (count));
    for (int i = 0; i < count; ++i)
    {
        double v = 0.0;
        for (int h = 1; h <= harmonics; ++h)
            if (h * hz < rate / 2)
                v += amplitude / h * std::sin (2.0 * std::numbers::pi * h * hz * i / rate + phase * h);
        out[static_cast<std::size_t> (i)] = static_cast<float> (v);
    }
    return out;
}

inline std::vector<float> sine (double hz, double rate, int count, double amplitude = 0.5)
{
    return harmonicTone (hz, rate, count, 1, amplitude);
}

inline double midiHz (int midi)
{
    return 440.0 * std::exp2 ((midi - 69) / 12.0);
}

/** Chords of harmonic tones, `seconds` each: every chord is a list of MIDI notes (bass included). */
inline std::vector<float> chords (const std::vector<std::vector<int>>& progression, double rate, double seconds)
{
    const int each = static_cast<int> (seconds * rate);
    std::vector<float> out;
    for (const auto& notes : progression)
    {
        std::vector<float> chord (static_cast<std::size_t> (each), 0.0f);
        for (int midi : notes)
        {
            const auto tone = harmonicTone (midiHz (midi), rate, each, 6, 0.12);
            for (std::size_t i = 0; i < chord.size(); ++i)
                chord[i] += tone[i];
        }
        out.insert (out.end(), chord.begin(), chord.end());
    }
    return out;
}

/** A click track: every beat a 4 ms burst of decaying noise, silence between. */
inline std::vector<float> clicks (double bpm, double rate, double seconds)
{
    std::vector<float> out (static_cast<std::size_t> (seconds * rate), 0.0f);
    const double period = rate * 60.0 / bpm;
    const int burst = static_cast<int> (0.004 * rate);
    std::uint32_t noise = 12345;

    for (double beat = 0.0; beat < static_cast<double> (out.size()); beat += period)
    {
        const auto start = static_cast<std::size_t> (beat);
        for (int i = 0; i < burst && start + static_cast<std::size_t> (i) < out.size(); ++i)
        {
            noise = noise * 1664525u + 1013904223u;
            const double white = static_cast<double> (noise >> 8) / double (1u << 24) * 2.0 - 1.0;
            out[start + static_cast<std::size_t> (i)] = static_cast<float> (0.8 * white * std::exp (-i / (0.001 * rate)));
        }
    }
    return out;
}

/** Cents from `reference` to `hz`. */
inline double cents (double hz, double reference)
{
    return 1200.0 * std::log2 (hz / reference);
}

} // namespace n5::testkit
