/*
 * A gtest fixture that builds a HollinUpdater whose services stay in the test's hands. check and
 * install record each call and return preset answers. Background jobs queue in jobs and
 * message-thread calls queue in messages until the test runs them with runJobs, deliver or settle.
 * The outcome is then read through card(), and PrintTo makes failed card comparisons readable.
 */
#pragma once

#include "chrome/HollinUpdater.h"
#include "update/Texts.h"

#include <gtest/gtest.h>

#include <deque>

namespace n5
{

inline void PrintTo (const HollinUpdater::Card& card, std::ostream* out)
{
    // Indexed by the kind's integer value, so this order has to follow the kind enumeration.
    static const char* const kinds[] = { "ready", "working", "failed", "looking", "current" };
    *out << kinds[(int) card.kind()] << " " << card.text() << card.release().version << "/" << card.release().build;
}

/** The updater with its worker in the test's hand: jobs wait until runJobs(), and what they send
    back waits until deliver(), as two threads and a message loop would keep them apart. */
class UpdaterFixture : public ::testing::Test
{
protected:
    MemoryKeyValueStore settings;
    std::deque<std::function<void()>> jobs, messages;
    HollinUpdate::Outcome answer = HollinUpdate::Outcome::current();
    std::vector<std::string> asked;
    std::function<std::string (const HollinUpdate::InstallCallbacks&)> installing;
    std::vector<HollinUpdate::Release> installed;
    std::string installFeed;
    std::unique_ptr<HollinUpdater> updater;

    void SetUp() override { makeUpdater (true); }

    // SetUp builds an available updater. A test may call this again with false or with a warn
    // sink, which replaces the updater.
    void makeUpdater (bool available, std::function<void (const std::string&)> warn = {})
    {
        HollinUpdater::Services s;
        s.available = available;
        s.version = "1.1";
        s.build = "11";
        s.settings = &settings;
        s.check = [this] (const std::string& unit, const HollinUpdate::Source& source) {
            asked.push_back (unit + " " + source.feed);
            return answer;
        };
        s.install = [this] (const HollinUpdate::Release& r, const HollinUpdate::Source& source, const HollinUpdate::InstallCallbacks& callbacks) {
            installed.push_back (r);
            installFeed = source.feed;
            // With no installing set, install returns the imageWouldNotOpen text as its result.
            return installing ? installing (callbacks) : std::string (HollinUpdate::text::imageWouldNotOpen);
        };
        s.inBackground = [this] (std::function<void()> job) { jobs.push_back (std::move (job)); };
        s.onMessageThread = [this] (std::function<void()> call) { messages.push_back (std::move (call)); };
        s.warn = std::move (warn);
        updater = std::make_unique<HollinUpdater> (std::move (s));
    }

    // Runs until the queue is empty, including jobs queued by jobs run here. Each job is popped
    // before it is called, so anything it queues lands safely behind it.
    void runJobs()
    {
        while (! jobs.empty())
        {
            auto job = std::move (jobs.front());
            jobs.pop_front();
            job();
        }
    }

    void deliver()
    {
        while (! messages.empty())
        {
            auto call = std::move (messages.front());
            messages.pop_front();
            call();
        }
    }

    // Runs all jobs and then all messages. Jobs that a message queues stay in jobs until the next
    // runJobs.
    void settle()
    {
        runJobs();
        deliver();
    }

    // Returns a reference into the updater's own card, which is valid only while this updater
    // lives.
    const std::optional<HollinUpdater::Card>& card() const { return updater->getCard(); }
};
} // namespace n5
