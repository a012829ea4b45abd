#include "plugin/RenderState.h"

#include <algorithm>

namespace n5
{

RenderState::~RenderState() { deallocate(); }

void RenderState::allocate (double sampleRate, int maximumBlockSize, Threading threading)
{
    mono.assign ((size_t) std::max (1, maximumBlockSize), 0.0f);
    reblocker.reset();
    engines.start (sampleRate, threading);
}

void RenderState::deallocate()
{
    engines.stop();
    mono.clear();
    mono.shrink_to_fit();
}

void RenderState::analyse (const float* const* channels, int numChannels, int numFrames) noexcept
{
    // Outside a preparation, or for a block larger than the host announced, the audio has already
    // passed through and there is nothing to analyse it with.
    if (numFrames > monoCapacity() || numChannels < 1 || channels[0] == nullptr)
        return;

    const float* left = channels[0];
    const float* right = numChannels > 1 && channels[1] != nullptr ? channels[1] : nullptr;

    if (right == nullptr)
        std::copy (left, left + numFrames, mono.begin());
    else
        for (int k = 0; k < numFrames; ++k)
            mono[(size_t) k] = (left[k] + right[k]) * 0.5f;

    reblocker.push (mono.data(), numFrames, [this] (const float* block, int size) { engines.capture (block, size); });
}

} // namespace n5
