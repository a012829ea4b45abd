/*
 * Plays reference tones through the shared audio graph: play turns a MIDI note into a frequency,
 * finds or renders a buffer cached by note and output rate, and hands it to the graph; the volume
 * lives in the graph.
 */
#include "audio/TonePlayer.h"

#include "audio/AudioGraph.h"
#include "theory/NoteUtils.h"

#include <cmath>
#include <numbers>

namespace n5
{

namespace
{
// The tone's shape, in seconds so it sounds the same at every rate.
constexpr double attackSeconds = 529.0 / 44100.0;
constexpr double releaseSeconds = 0.04;
constexpr double decaySeconds = 0.6;
} // namespace

TonePlayer& TonePlayer::shared()
{
    static TonePlayer player;
    return player;
}

std::optional<double> TonePlayer::frequencyOf (int midi)
{
    const double f = NoteUtils::frequency (midi);

    if (! std::isfinite (f) || f <= 0.0)
        return std::nullopt;

    return f;
}

void TonePlayer::play (int midi)
{
    const auto frequency = frequencyOf (midi);

    if (! frequency.has_value())
        return;

    auto& graph = AudioGraph::shared();
    const double rate = graph.outputSampleRate();

    if (rate <= 0.0)
        return;

    // A first lookup inserts a null entry; if rendering fails it stays null, and rendering is
    // tried again on the next play.
    auto& tone = cache[{ midi, rate }];

    if (tone == nullptr)
        tone = makeBuffer (*frequency, toneSeconds, rate);

    graph.play (tone);
}

void TonePlayer::setVolume (float newVolume)
{
    AudioGraph::shared().setVolume (newVolume);
}

float TonePlayer::getVolume() const
{
    return AudioGraph::shared().getVolume();
}

std::shared_ptr<const ToneBuffer> TonePlayer::makeBuffer (double frequency, double duration, double sampleRate)
{
    for (double v : { frequency, duration, sampleRate })
        if (! std::isfinite (v) || v <= 0.0)
            return nullptr;

    // Flooring keeps the tone within its duration: 1.1 s at 48000 Hz gives 52800 frames. The upper
    // cap keeps the count within int range.
    const double frameCount = std::floor (duration * sampleRate);

    if (frameCount < 1.0 || frameCount > 1.0e8)
        return nullptr;

    const auto frames = static_cast<int> (frameCount);
    const double attack = std::round (attackSeconds * sampleRate);
    // At 48000 Hz the release spans 1920 samples and the decay's time constant is 28800 samples.
    const double release = std::round (releaseSeconds * sampleRate);
    const double decay = decaySeconds * sampleRate;
    const double omega = 2.0 * std::numbers::pi * frequency;

    auto tone = std::make_shared<ToneBuffer>();
    tone->sampleRate = sampleRate;
    tone->samples.resize (static_cast<std::size_t> (frames));

    for (int i = 0; i < frames; ++i)
    {
        const double t = i / sampleRate;
        // The harmonic amplitudes sum to 1.35, so after the 0.3 scale the wave stays within
        // ±0.405.
        const double wave = (std::sin (omega * t) + 0.25 * std::sin (2.0 * omega * t) + 0.1 * std::sin (3.0 * omega * t)) * 0.3;

        double envelope = std::exp (-i / decay);

        if (i < attack)
            envelope *= 0.5 * (1.0 - std::cos (std::numbers::pi * i / attack));

        // Only the last release samples fade; the final sample gets (frames - i) = 1, a small but
        // nonzero factor.
        if (i > frames - release)
            envelope *= 0.5 * (1.0 - std::cos (std::numbers::pi * (frames - i) / release));

        tone->samples[static_cast<std::size_t> (i)] = static_cast<float> (wave * envelope);
    }

    return tone;
}

} // namespace n5
