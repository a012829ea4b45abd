#pragma once

// Sound files for the end-to-end audio tests: a sine to play into the microphone, and what
// fake-mic recorded of our outputs. The program links libsndfile.

#include "analysis/PitchDetector.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

namespace n5::testkit
{

/** A mono float WAV of a sine at half scale (`hz` 0 gives silence). */
inline void writeSine (const juce::File& file, double hz, double seconds, double rate = 48000.0)
{
    SF_INFO info {};
    info.samplerate = static_cast<int> (rate);
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;

    std::vector<float> samples (static_cast<std::size_t> (seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = hz > 0.0 ? static_cast<float> (0.5 * std::sin (2.0 * std::numbers::pi * hz * static_cast<double> (i) / rate)) : 0.0f;

    SNDFILE* f = sf_open (file.getFullPathName().toRawUTF8(), SFM_WRITE, &info);
    ASSERT_NE (f, nullptr);
    sf_writef_float (f, samples.data(), static_cast<sf_count_t> (samples.size()));
    sf_close (f);
}

struct Recording
{
    int rate = 0;
    std::vector<std::vector<float>> channels;
};

/** The file's channels; none when it cannot be read. */
inline Recording readRecording (const juce::File& file)
{
    Recording r;
    SF_INFO info {};
    SNDFILE* f = sf_open (file.getFullPathName().toRawUTF8(), SFM_READ, &info);
    if (f == nullptr)
        return r;

    std::vector<float> interleaved (static_cast<std::size_t> (info.frames * info.channels));
    sf_readf_float (f, interleaved.data(), info.frames);
    sf_close (f);

    r.rate = info.samplerate;
    r.channels.assign (static_cast<std::size_t> (info.channels), {});
    for (sf_count_t i = 0; i < info.frames; ++i)
        for (int ch = 0; ch < info.channels; ++ch)
            r.channels[static_cast<std::size_t> (ch)].push_back (interleaved[static_cast<std::size_t> (i * info.channels + ch)]);
    return r;
}

inline float peakOf (std::span<const float> s)
{
    float peak = 0.0f;
    for (float v : s)
        peak = std::max (peak, std::abs (v));
    return peak;
}

/** The pitch read in each 2048-sample window of a channel that is not silent, in order. */
inline std::vector<double> pitchesHeard (std::span<const float> channel, double rate)
{
    PitchDetector detector (0.15f, 0.35f, rate, 55.0, 1200.0);
    std::vector<double> heard;

    for (std::size_t start = 0; start + 2048 <= channel.size(); start += 2048)
        if (const auto window = channel.subspan (start, 2048); peakOf (window) > 1.0e-3f)
            if (const auto f = detector.frequency (window))
                heard.push_back (*f);

    return heard;
}

} // namespace n5::testkit
