#include "analysis/AnalysisHandOff.h"

#include <cassert>

namespace n5
{

static_assert (std::atomic<float>::is_always_lock_free);
static_assert (std::atomic<std::int64_t>::is_always_lock_free);

AnalysisHandOff::AnalysisHandOff (int slotSize, int sideCount)
    : size (slotSize), sides (sideCount), stride (slotSize + sideCount), storage (std::make_unique<std::atomic<float>[]> (static_cast<std::size_t> (slotCount * (slotSize + sideCount))))
{
    assert (slotSize > 0 && sideCount >= 0);
}

std::atomic<float>* AnalysisHandOff::slotData (std::int64_t slotIndex) noexcept
{
    return storage.get() + (slotIndex % slotCount) * stride;
}

void AnalysisHandOff::write (int offset, const float* samples, int count) noexcept
{
    // Orders the last publish before these stores: a reader that sees any of them also sees the
    // write count that warns it this slot is being refilled.
    std::atomic_thread_fence (std::memory_order_release);

    auto* slot = slotData (writeSeq.load (std::memory_order_relaxed)) + offset;
    for (int i = 0; i < count; ++i)
        slot[i].store (samples[i], std::memory_order_relaxed);
}

void AnalysisHandOff::writeSide (int index, float value) noexcept
{
    std::atomic_thread_fence (std::memory_order_release);
    slotData (writeSeq.load (std::memory_order_relaxed))[size + index].store (value, std::memory_order_relaxed);
}

void AnalysisHandOff::publish() noexcept
{
    writeSeq.store (writeSeq.load (std::memory_order_relaxed) + 1, std::memory_order_seq_cst);

    if (! wakePending.exchange (true, std::memory_order_seq_cst))
        wake.release();
}

bool AnalysisHandOff::takeNewest (std::span<float> samples, std::span<float> side) noexcept
{
    assert (samples.size() >= static_cast<std::size_t> (size) && side.size() <= static_cast<std::size_t> (sides));

    for (;;)
    {
        const auto a = writeSeq.load (std::memory_order_seq_cst);
        if (a <= readSeq.load (std::memory_order_relaxed))
            return false;

        const auto* slot = slotData (a - 1);
        for (int i = 0; i < size; ++i)
            samples[static_cast<std::size_t> (i)] = slot[i].load (std::memory_order_relaxed);

        // Side values are read before the check too, so they cannot come from a later fill.
        for (std::size_t i = 0; i < side.size(); ++i)
            side[i] = slot[size + static_cast<int> (i)].load (std::memory_order_relaxed);

        std::atomic_thread_fence (std::memory_order_acquire);

        if (afterCopyForTesting)
            afterCopyForTesting();

        // The writer refills slot (a - 1) while it writes its (a + 4)-th slot, when the count
        // already reads a + 3: from then on the copy may be torn.
        if (writeSeq.load (std::memory_order_relaxed) - a >= slotCount - 1)
            continue;

        readSeq.store (a, std::memory_order_release);
        return true;
    }
}

void AnalysisHandOff::waitForWork() noexcept
{
    wake.acquire();
    // Re-arms the writer's wake-up; what was published before this store is drained next.
    wakePending.store (false, std::memory_order_seq_cst);
}

void AnalysisHandOff::wakeReader() noexcept
{
    wake.release();
}

} // namespace n5
