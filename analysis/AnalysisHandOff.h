#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <semaphore>
#include <span>

namespace n5
{

/** Hands fixed-size snapshots from one capturing thread to one analysis thread without locks.

    Four slots are written in turn; a 64-bit write count says how many have been published and a
    read count how far the reader has got. The reader copies only the newest slot, so it skips
    snapshots when it falls behind, and throws a copy away when the writer may have come round to
    that slot while it was copying. Each slot carries a few side values that travel with it.

    Slot contents are atomics accessed relaxed: the racing copy is part of the design, and the
    counts' release/acquire plus two fences decide whether a copy can be trusted.
*/
class AnalysisHandOff
{
public:
    static constexpr int slotCount = 4;

    /** Four slots of `slotSize` samples and `sideCount` side values each, all zero. [message thread] */
    AnalysisHandOff (int slotSize, int sideCount = 0);

    int slotSize() const noexcept { return size; }
    int sideCount() const noexcept { return sides; }

    /** Copies `count` samples into the slot being filled, from sample `offset` on. [audio thread] */
    void write (int offset, const float* samples, int count) noexcept;

    /** Sets side value `index` of the slot being filled. [audio thread] */
    void writeSide (int index, float value) noexcept;

    /** Publishes the filled slot and wakes the reader; the next writes go to the next slot.
        Never blocks. [audio thread] */
    void publish() noexcept;

    /** Copies the newest published slot into `samples` (slotSize() values) and its side values
        into `side` (sideCount() values), and moves the read count up to it. Returns false when
        nothing newer than the last slot taken has been published. [analysis thread] */
    bool takeNewest (std::span<float> samples, std::span<float> side = {}) noexcept;

    /** Sleeps until something is published or wakeReader() is called. [analysis thread] */
    void waitForWork() noexcept;

    /** Wakes a sleeping reader without publishing anything. [message thread] */
    void wakeReader() noexcept;

    /** Slots published so far. [any thread] */
    std::int64_t writeCount() const noexcept { return writeSeq.load (std::memory_order_acquire); }

    /** The write count of the last slot taken. [any thread] */
    std::int64_t readCount() const noexcept { return readSeq.load (std::memory_order_acquire); }

    /** Test seam: runs inside takeNewest() after a slot is copied and before the copy is checked,
        so a test can play a writer that laps the reader. [analysis thread] */
    std::function<void()> afterCopyForTesting;

private:
    std::atomic<float>* slotData (std::int64_t slotIndex) noexcept;

    const int size;
    const int sides;
    const int stride;
    std::unique_ptr<std::atomic<float>[]> storage;

    std::atomic<std::int64_t> writeSeq { 0 };
    std::atomic<std::int64_t> readSeq { 0 };

    // One pending wake-up is enough for a reader that drains everything it finds; coalescing keeps
    // the semaphore's count bounded while nobody reads.
    std::atomic<bool> wakePending { false };
    std::counting_semaphore<> wake { 0 };
};

} // namespace n5
