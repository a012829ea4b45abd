#pragma once

#include <atomic>
#include <cstdint>

namespace n5
{

/** A capture rate set on the message thread: the capture side reads it with every block, the
    analysis side picks a change up before its next snapshot, so state the analysis owns is only
    ever reset by the analysis itself. */
class RateRequest
{
public:
    /** [message thread] */
    void request (double rate) noexcept
    {
        value.store (rate, std::memory_order_relaxed);
        generation.fetch_add (1, std::memory_order_release);
    }

    /** Requests a positive rate that differs from the last one; anything else changes nothing.
        [message thread] */
    void requestIfChanged (double rate) noexcept
    {
        if (rate > 0.0 && rate != requested())
            request (rate);
    }

    /** The rate last requested, 0 before any. [any thread] */
    double requested() const noexcept { return value.load (std::memory_order_relaxed); }

    /** True once for every request not yet taken, with the rate to apply. [analysis thread] */
    bool takeChange (double& rate) noexcept
    {
        const auto g = generation.load (std::memory_order_acquire);
        if (g == taken)
            return false;

        taken = g;
        rate = value.load (std::memory_order_relaxed);
        return true;
    }

private:
    static_assert (std::atomic<double>::is_always_lock_free);

    std::atomic<double> value { 0.0 };
    std::atomic<std::uint64_t> generation { 0 };
    std::uint64_t taken = 0;
};

} // namespace n5
