#include "RenderState.h"

#include <algorithm>

namespace n5
{

RenderState::RenderState()
{
    pitch.onRawSamples = [this] (const float* samples, int count)
    {
        key.capture (samples, count);
        tempo.capture (samples, count);
    };
}

RenderState::~RenderState() { deallocate(); }

void RenderState::allocate (double sampleRate, int maximumBlockSize, Threading threading)
{
    mono.assign ((size_t) std::max (1, maximumBlockSize), 0.0f);
    pitch.start (sampleRate, threading);
    key.start (sampleRate, threading);
    tempo.start (sampleRate, threading);
}

void RenderState::deallocate()
{
    pitch.stop();
    key.stop();
    tempo.stop();
    mono.clear();
    mono.shrink_to_fit();
}

void RenderState::analyse (const float* const* channels, int numChannels, int numFrames) noexcept
{
    if (mono.empty() || numChannels < 1 || channels[0] == nullptr)
        return;

    const float* left = channels[0];
    const float* right = numChannels > 1 && channels[1] != nullptr ? channels[1] : nullptr;

    // Some hosts exceed the size they prepared for; analyse such a block piece by piece.
    for (int start = 0; start < numFrames;)
    {
        const int n = std::min (numFrames - start, monoCapacity());

        if (right == nullptr)
            std::copy (left + start, left + start + n, mono.begin());
        else
            for (int k = 0; k < n; ++k)
                mono[(size_t) k] = (left[start + k] + right[start + k]) * 0.5f;

        pitch.capture (mono.data(), n);
        start += n;
    }
}

} // namespace n5
