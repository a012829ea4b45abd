#include "tests/audio/RealtimeAudit.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

namespace n5
{

// The callback tests pass on zero counts; they mean something only if the audit sees these.
TEST (RealtimeAudit, SeesAllocationsLocksAndLoggingOnItsOwnThreadOnly)
{
    std::mutex mutex;
    juce::CriticalSection section;

    testkit::RealtimeAudit audit;
    {
        auto p = std::make_unique<int> (1);
        std::lock_guard lock (mutex);
        const juce::ScopedLock scoped (section);
        std::printf ("log\n");
    }

    // Another thread's work is not counted.
    std::thread ([&mutex] { std::lock_guard lock (mutex); auto q = std::make_unique<int> (2); })
        .join();

    EXPECT_GE (audit.allocations(), 2); // the allocation and its release
    EXPECT_EQ (audit.locks(), 2);
    EXPECT_EQ (audit.bytesLogged(), 4);
}

} // namespace n5
