#pragma once

// Counts this process's threads by name, waiting out threads that have been joined but not yet
// reaped by the kernel.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace n5::testkit
{

inline int threadsNamed (const std::string& name)
{
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator ("/proc/self/task"))
    {
        std::ifstream comm (task.path() / "comm");
        std::string line;
        if (std::getline (comm, line) && line == name)
            ++count;
    }
    return count;
}

/** The count once it has come down to `expected`, or what it still is after a generous wait. */
inline int settledThreadsNamed (const std::string& name, int expected)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);
    int count = threadsNamed (name);
    while (count > expected && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
        count = threadsNamed (name);
    }
    return count;
}

} // namespace n5::testkit
