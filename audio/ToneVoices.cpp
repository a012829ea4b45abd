/*
 * Carries tones from the message thread to the audio thread: play writes a voice number and raw
 * sample pointer into the fifo, mixInto applies waiting commands to the voices and adds to the
 * taken count, and play holds each replaced buffer in retired until that count shows the replacing
 * command was taken.
 */
#include "audio/ToneVoices.h"

#include <algorithm>

namespace n5
{

ToneVoices::ToneVoices()
{
    retired.reserve (queueSize + voiceCount);
}

ToneVoices::~ToneVoices() = default;

int ToneVoices::play (std::shared_ptr<const ToneBuffer> tone)
{
    // Runs before any early return, so tones are released even when this call plays nothing.
    releaseRetired();

    if (tone == nullptr || tone->samples.empty())
        return -1;

    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    fifo.prepareToWrite (1, start1, size1, start2, size2);

    if (size1 + size2 < 1)
        return -1;

    const int voice = next;
    commands[static_cast<std::size_t> (size1 > 0 ? start1 : start2)] = { voice, tone->samples.data(), static_cast<int> (tone->samples.size()) };
    fifo.finishedWrite (1);
    ++queued;

    // The old tone may still be read until the audio thread takes this command.
    auto& slot = current[static_cast<std::size_t> (voice)];
    if (slot != nullptr)
        retired.emplace_back (queued, std::move (slot));

    slot = std::move (tone);
    next = (next + 1) % voiceCount;
    return voice;
}

void ToneVoices::releaseRetired()
{
    const auto done = taken.load (std::memory_order_acquire);
    std::erase_if (retired, [done] (const auto& entry) { return entry.first <= done; });
}

void ToneVoices::mixInto (float* out, int count) noexcept
{
    if (const int ready = fifo.getNumReady(); ready > 0)
    {
        int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
        fifo.prepareToRead (ready, start1, size1, start2, size2);

        auto apply = [this] (const Command& c) { voices[static_cast<std::size_t> (c.voice)] = { c.samples, c.length, 0 }; };

        for (int i = 0; i < size1; ++i)
            apply (commands[static_cast<std::size_t> (start1 + i)]);

        for (int i = 0; i < size2; ++i)
            apply (commands[static_cast<std::size_t> (start2 + i)]);

        fifo.finishedRead (size1 + size2);
        // Release ordering, paired with the acquire load in releaseRetired, publishes the voice
        // updates before the count that lets buffers be freed.
        taken.fetch_add (static_cast<std::uint64_t> (size1 + size2), std::memory_order_release);
    }

    for (auto& v : voices)
    {
        if (v.samples == nullptr)
            continue;

        const int n = std::min (count, v.length - v.position);

        for (int i = 0; i < n; ++i)
            out[i] += v.samples[v.position + i];

        v.position += n;

        if (v.position >= v.length)
            v = {};
    }
}

} // namespace n5
