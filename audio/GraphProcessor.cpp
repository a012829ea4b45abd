#include "audio/GraphProcessor.h"

#include "analysis/ScopedNoDenormals.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

namespace n5
{

GraphProcessor::GraphProcessor() = default;

GraphProcessor::~GraphProcessor()
{
    clearCapture();
}

void GraphProcessor::process (const float* const* inputs, int numInputs, float* const* outputs, int numOutputs, int numSamples) noexcept
{
    if (numSamples < 1)
        return;

    // Denormals (a decaying input, a tone's tail) would slow every multiply-add here and in the
    // capture path many times over.
    const ScopedNoDenormals noDenormals;

    // Input first: a device may hand us output buffers that share memory with the input.
    if (inputs != nullptr && numInputs > 0 && inputs[0] != nullptr)
        feedCapture (inputs[0], numSamples);

    float* first = nullptr;

    for (int ch = 0; ch < numOutputs && outputs != nullptr; ++ch)
    {
        if (float* out = outputs[ch]; out != nullptr)
        {
            if (first == nullptr)
            {
                first = out;
                std::fill (out, out + numSamples, 0.0f);
                voices.mixInto (out, numSamples);

                if (const float gain = volume.load (std::memory_order_relaxed); gain != 1.0f)
                    for (int i = 0; i < numSamples; ++i)
                        out[i] *= gain;
            }
            else
            {
                std::memcpy (out, first, static_cast<std::size_t> (numSamples) * sizeof (float));
            }
        }
    }
}

void GraphProcessor::feedCapture (const float* input, int numSamples) noexcept
{
    // Entering before looking at the pointer pairs with clearCapture(), which clears the pointer
    // before looking at the count: one of the two always sees the other.
    callbacksInside.fetch_add (1);

    if (const auto* target = active.load())
    {
        if (const auto g = generation.load(); g != seenGeneration)
        {
            seenGeneration = g;
            reblocker.reset();
        }

        auto deliver = [this, target] (const float* block, int count) {
            (*target) (block, count);
            captured.fetch_add (static_cast<std::uint64_t> (count), std::memory_order_relaxed);
        };

        reblocker.push (input, numSamples, deliver);
    }

    callbacksInside.fetch_sub (1);
}

void GraphProcessor::setCapture (Capture newCapture)
{
    clearCapture();

    if (! newCapture)
        return;

    capture = std::move (newCapture);
    generation.fetch_add (1);
    active.store (&capture);
}

void GraphProcessor::clearCapture()
{
    active.store (nullptr);

    // A call in progress takes microseconds; the device thread never blocks inside it.
    while (callbacksInside.load() != 0)
        std::this_thread::yield();

    capture = nullptr;
}

void GraphProcessor::setVolume (float newVolume) noexcept
{
    volume.store (std::isnan (newVolume) ? 0.0f : std::clamp (newVolume, 0.0f, 1.0f), std::memory_order_relaxed);
}

} // namespace n5
