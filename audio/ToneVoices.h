#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace n5
{

/** A mono tone, rendered for one sample rate. */
struct ToneBuffer
{
    double sampleRate = 0.0;    ///< Hz the samples were rendered for.
    std::vector<float> samples; ///< Mono, -1 to 1.
};

/** Eight voices that play tones, mixed on the audio thread. The message thread starts a tone on
    the next voice in turn through a lock-free queue; the audio thread alone moves the voices on.
    A tone is kept alive here until the audio thread can no longer be reading it. */
class ToneVoices
{
public:
    static constexpr int voiceCount = 8;

    ToneVoices();
    ~ToneVoices();

    /** Starts `tone` on the next voice in turn (0 to 7, then 0 again), interrupting whatever that
        voice was playing. Returns the voice, or -1 when the tone is empty or the queue is full
        (the audio thread has not run for a while). [message thread] */
    int play (std::shared_ptr<const ToneBuffer> tone);

    /** Takes the tones started since the last call, then adds `count` samples of every sounding
        voice into `out`. Never allocates, locks or waits. [audio thread] */
    void mixInto (float* out, int count) noexcept;

private:
    struct Command
    {
        int voice = 0;
        const float* samples = nullptr;
        int length = 0;
    };

    struct Voice
    {
        const float* samples = nullptr;
        int length = 0;
        int position = 0;
    };

    void releaseRetired();

    static constexpr int queueSize = 32;

    // Audio thread.
    std::array<Voice, voiceCount> voices {};

    // Shared: the queue and how many commands the audio thread has taken.
    juce::AbstractFifo fifo { queueSize + 1 };
    std::array<Command, queueSize + 1> commands {};
    std::atomic<std::uint64_t> taken { 0 };

    // Message thread: the next voice, the tone each voice was last given, and replaced tones
    // waiting for the audio thread to take the command that replaced them.
    int next = 0;
    std::uint64_t queued = 0;
    std::array<std::shared_ptr<const ToneBuffer>, voiceCount> current;
    std::vector<std::pair<std::uint64_t, std::shared_ptr<const ToneBuffer>>> retired;
};

} // namespace n5
