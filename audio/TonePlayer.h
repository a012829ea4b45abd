#pragma once

#include "audio/ToneVoices.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace n5
{

/** Plays a short reference tone for a MIDI note through the shared audio graph. Each tone is
    rendered once per note and device rate, at the device's rate (a tone rendered for another
    rate would play out of tune), and kept for the life of the process. */
class TonePlayer
{
public:
    static constexpr double toneSeconds = 1.1;

    /** The process's player, made on first use. [any thread] */
    static TonePlayer& shared();

    /** Plays the tone of a MIDI note on the next of the graph's eight voices; returns at once.
        Does nothing for a note whose frequency is not a finite positive number, or when no
        output device opens. [message thread] */
    void play (int midi);

    /** The tone volume, also the graph's: values above 1 play at 1, below 0 and NaN at 0.
        [message thread] */
    void setVolume (float newVolume);
    float getVolume() const;

    /** 440 * 2^((midi - 69) / 12) Hz; nothing when that is not a finite positive number. */
    static std::optional<double> frequencyOf (int midi);

    /** Renders a tone of `frequency` Hz lasting `duration` seconds at `sampleRate`: three
        harmonics (1, 0.25, 0.1) scaled by 0.3, a decay with a 0.6 s time constant, a 12 ms
        raised-cosine attack and a 40 ms raised-cosine release. Null when any argument is not a
        finite positive number or the tone would be shorter than one sample. [any thread] */
    static std::shared_ptr<const ToneBuffer> makeBuffer (double frequency, double duration, double sampleRate);

private:
    std::map<std::pair<int, double>, std::shared_ptr<const ToneBuffer>> cache;
};

} // namespace n5
