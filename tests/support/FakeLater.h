#pragma once

#include "services/Later.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace n5::testkit
{

/** A message-thread delay on a clock the test moves by hand. */
class FakeLater
{
public:
    Later later()
    {
        return [this] (int milliseconds, std::function<void()> call) { pending.push_back ({ now + milliseconds, order++, std::move (call) }); };
    }

    /** Moves the clock on, running every call that falls due, in due order. */
    void advance (int milliseconds)
    {
        const auto until = now + milliseconds;

        for (;;)
        {
            auto next = std::min_element (pending.begin(), pending.end(), [] (auto& a, auto& b) { return std::tie (a.due, a.order) < std::tie (b.due, b.order); });
            if (next == pending.end() || next->due > until)
                break;

            now = next->due;
            auto call = std::move (next->call);
            pending.erase (next);
            call();
        }

        now = until;
    }

    std::size_t waiting() const noexcept { return pending.size(); }

private:
    struct Call
    {
        int due;
        int order;
        std::function<void()> call;
    };

    std::vector<Call> pending;
    int now = 0, order = 0;
};

} // namespace n5::testkit
