#pragma once

#include "analysis/InputReblocker.h"
#include "audio/ToneVoices.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace n5
{

/** The work of the audio device's callback: the input's first channel goes, in blocks of
    InputReblocker::blockSize samples, to the capture callback; the tones are mixed, scaled by the
    volume and written to every output channel. Input never reaches the output.

    The capture callback is swapped on the message thread while the audio thread may be calling
    it: the audio thread reads it through an atomic pointer and marks when it is inside, so
    clearCapture() can wait until no call is in progress. */
class GraphProcessor
{
public:
    using Capture = std::function<void (const float* samples, int count)>;

    GraphProcessor();
    ~GraphProcessor();

    /** One device block; denormal numbers count as zero meanwhile. Never allocates, locks or
        waits. [audio thread] */
    void process (const float* const* inputs, int numInputs, float* const* outputs, int numOutputs, int numSamples) noexcept;

    /** Sends the input to `capture` from the next block on, starting a fresh block; replaces any
        earlier callback. [message thread] */
    void setCapture (Capture capture);

    /** Stops sending the input; once this returns no call to the old callback is in progress or
        follows. [message thread] */
    void clearCapture();

    /** [message thread] */
    bool isCapturing() const noexcept { return active.load() != nullptr; }

    /** Input samples handed on to the capture callback so far: how a stalled device shows. [any thread] */
    std::uint64_t capturedSamples() const noexcept { return captured.load (std::memory_order_relaxed); }

    /** Starts a tone on the next of the eight voices; see ToneVoices::play. [message thread] */
    int play (std::shared_ptr<const ToneBuffer> tone) { return voices.play (std::move (tone)); }

    /** The tones' gain: values above 1 play at 1, below 0 and NaN at 0. [message thread] */
    void setVolume (float newVolume) noexcept;

    /** The gain in use, 0 to 1. [any thread] */
    float getVolume() const noexcept { return volume.load (std::memory_order_relaxed); }

private:
    void feedCapture (const float* input, int numSamples) noexcept;

    // Audio thread.
    InputReblocker reblocker;
    std::uint32_t seenGeneration = 0;

    // Shared.
    std::atomic<const Capture*> active { nullptr };
    std::atomic<int> callbacksInside { 0 };
    std::atomic<std::uint32_t> generation { 0 };
    std::atomic<std::uint64_t> captured { 0 };
    std::atomic<float> volume { 1.0f };
    ToneVoices voices;

    // Message thread: the callback `active` points at.
    Capture capture;
};

} // namespace n5
