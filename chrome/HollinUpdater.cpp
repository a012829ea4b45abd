/*
 * Runs the update card's state and the work behind it. Each user action runs on the message
 * thread, checks the card, changes it through set(), and hands the feed check or the install to a
 * background runner: either the services' runner or one worker thread of its own. Each background
 * job carries a Return built from the weak self pointer, so its results come back as calls posted
 * to the message thread that run only while the updater still exists. The destructor sets
 * quitting, stops the worker, then drops self, in that order. Every Source given to a job points
 * at quitting.
 */
#include "chrome/HollinUpdater.h"

#include "services/SettingsStore.h"
#include "update/Address.h"
#include "update/Installation.h"
#include "update/Texts.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace n5
{

namespace
{
// The updater made by shared(). The destructor clears this only when it is that one, so updaters
// built directly leave it alone.
HollinUpdater* instance = nullptr;
// The longest the leaving callback waits for the message thread to run the leaving hook. After
// that the callback returns whether or not the hook has run.
constexpr auto longestLeavingWait = std::chrono::seconds (2);
// The middle of the warning that source() prints: the key name comes before it, and the feed
// actually used comes after it.
constexpr const char* unusableFeedSetting = " is set, but not to an address the updater takes (a text value such as "
                                            "val=\"string:https://example.org/updates.json\": https, http on this "
                                            "machine, or a file: URL), so the feed is ";
} // namespace

/** Brings a call back to the updater on the message thread, if it is still there then. Jobs on
    the worker hold this, never the updater. */
struct HollinUpdater::Return
{
    // Posts a call to the message thread; copied from Services::onMessageThread.
    std::function<void (std::function<void()>)> post;
    // Locks only while the updater's self pointer lives. The destructor resets that pointer, so
    // calls that run afterwards find it expired.
    std::weak_ptr<HollinUpdater*> weak;

    void operator() (std::function<void (HollinUpdater&)> call) const
    {
        // The lock is taken when the posted call runs on the message thread, not when it is
        // posted. A result queued just before the updater went therefore still does nothing.
        post ([weak = weak, call = std::move (call)] {
            if (const auto alive = weak.lock())
                call (**alive);
        });
    }
};

//==============================================================================
/** One thread that runs the updater's jobs in turn; it finishes the job under way and drops the
    rest when the updater goes. */
class HollinUpdater::Worker
{
public:
    // The thread starts in the initializer. It is the last member declared, so the mutex,
    // condition and queue already exist when run() first touches them.
    Worker() : thread ([this] { run(); }) {}

    // Setting stopping under the lock before notifying means run() cannot miss the wake-up between
    // checking its predicate and waiting. join() then waits out a job under way, and any jobs
    // still queued are dropped with the deque.
    ~Worker()
    {
        {
            const std::scoped_lock lock (mutex);
            stopping = true;
        }

        wake.notify_one();
        thread.join();
    }

    // Jobs run one at a time on the worker thread, in the order they were added.
    void add (std::function<void()> job)
    {
        {
            const std::scoped_lock lock (mutex);
            jobs.push_back (std::move (job));
        }

        wake.notify_one();
    }

private:
    void run()
    {
        for (;;)
        {
            std::function<void()> job;

            {
                std::unique_lock lock (mutex);
                // The predicate guards against spurious wake-ups and against a notify sent before
                // the thread began waiting.
                wake.wait (lock, [this] { return stopping || ! jobs.empty(); });

                // Checked before the queue, so a stop drops any waiting jobs rather than draining
                // them.
                if (stopping)
                    return;

                job = std::move (jobs.front());
                jobs.pop_front();
            }

            // Runs outside the lock, so add() never waits on a job; the destructor's join() still
            // does.
            job();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    std::thread thread;
};

//==============================================================================
HollinUpdater::Services HollinUpdater::Services::ofProcess()
{
    // Can be empty. When it is, no install service is set below, and install() ignores every
    // press.
    const auto installation = HollinUpdate::running();

    Services s;
    s.available = HollinUpdate::available (installation);
    s.version = HollinUpdate::version (installation);
    s.build = HollinUpdate::build (installation);
    s.settings = &SettingsStore::shared();
    // The build is captured by value, so each check gets this copy's build without reading
    // Services later.
    s.check = [build = s.build] (const std::string& unit, const HollinUpdate::Source& source) { return HollinUpdate::check (unit, build, source); };

    if (installation)
        s.install = [folder = *installation] (const HollinUpdate::Release& release, const HollinUpdate::Source& source, const HollinUpdate::InstallCallbacks& callbacks) { return HollinUpdate::install (release, folder, source, callbacks); };

    // Results from background jobs reach the updater only through this post to the message loop.
    s.onMessageThread = [] (std::function<void()> call) { juce::MessageManager::callAsync (std::move (call)); };
    s.warn = [] (const std::string& line) { std::fprintf (stderr, "N-5: %s\n", line.c_str()); };
    return s;
}

// self is a shared pointer to a pointer to this object. Return holds it weakly, which is how jobs
// tell whether the updater still exists. When an inBackground service is given, no worker thread
// is made.
HollinUpdater::HollinUpdater (Services s)
    : services (std::move (s)), self (std::make_shared<HollinUpdater*> (this))
{
    if (! services.inBackground)
        worker = std::make_unique<Worker>();
}

HollinUpdater::~HollinUpdater()
{
    // A transfer under way stops at once; the install stops before any swap. What the job still
    // sends back finds no updater.
    quitting = true;
    // Waits for the job under way, which can see quitting through its Source. When
    // services.inBackground is set there is no worker, and nothing is waited for.
    worker.reset();
    // From here on, every call already posted by a job finds the weak pointer expired and is
    // skipped.
    self.reset();

    if (instance == this)
        instance = nullptr;
}

HollinUpdater& HollinUpdater::shared()
{
    // Made once and never deleted here. As a DeletedAtShutdown, it is deleted by JUCE at shutdown,
    // and its destructor then clears this pointer.
    if (instance == nullptr)
        instance = new HollinUpdater (Services::ofProcess());

    return *instance;
}

void HollinUpdater::set (std::optional<Card> newCard, std::optional<double> newFraction)
{
    // When the card and the fraction are both unchanged, no notice is sent. Repeated progress
    // values or re-setting the same card cost listeners nothing.
    if (newCard == card && newFraction == fraction)
        return;

    card = std::move (newCard);
    fraction = newFraction;
    // Listeners are told on the calling thread. Every call to set() in this file comes from a user
    // action or from a posted return, so that is the message thread.
    listeners.call ([this] (Listener& l) { l.updaterChanged (*this); });
}

HollinUpdate::Source HollinUpdater::source() const
{
    const auto* settings = services.settings;
    // A missing store reads the same as a store without the key.
    const auto setting = settings != nullptr ? settings->getString (feedKey, "") : std::string();
    // feed() returns the address actually used. When it differs from a stored setting, that
    // setting was refused, and the warning below names the feed used instead.
    auto feed = HollinUpdate::feed (setting);

    // A copy pointed at a test feed must not quietly ask the real site instead.
    if (settings != nullptr && settings->contains (feedKey) && feed != setting && services.warn)
        services.warn (std::string (feedKey) + unusableFeedSetting + feed);

    // The second part is left empty; the third points at quitting, which the destructor sets.
    return { std::move (feed), {}, &quitting };
}

HollinUpdater::Return HollinUpdater::returnPath() const
{
    // The poster is copied and self is referenced only weakly, so jobs never keep the updater
    // alive.
    return { services.onMessageThread, self };
}

// Exactly one runner applies: the constructor made a worker only when this service is empty.
void HollinUpdater::inBackground (std::function<void()> job)
{
    if (services.inBackground)
        services.inBackground (std::move (job));
    else
        worker->add (std::move (job));
}

//==============================================================================
void HollinUpdater::checkQuietly (const std::string& unit)
{
    // A card up now leaves `looked` alone: the next appearance tries again.
    if (! services.available || looked || card.has_value())
        return;

    // Set now rather than when the result arrives, so a second call while the check runs starts
    // nothing.
    looked = true;
    auto from = source();

    // The job copies the unit, the Source and the check function, so it reads nothing from the
    // updater on the worker thread.
    inBackground ([back = returnPath(), unit, from, check = services.check] {
        auto outcome = check (unit, from);

        back ([outcome = std::move (outcome), feed = from.feed] (HollinUpdater& updater) {
            // Only a ready outcome is shown; failures and current are dropped. A card raised while
            // the check ran, such as the menu check's, takes precedence.
            if (outcome.kind() != HollinUpdate::Outcome::Kind::ready || updater.card.has_value())
                return;

            // Read as an optional, so a missing key never matches a release's build.
            const auto putOff = updater.services.settings->contains (putOffKey)
                ? std::optional (updater.services.settings->getString (putOffKey, ""))
                : std::nullopt;

            // Only an exact build match hides the offer. For example, with 41 put off, a feed
            // offering 41 shows nothing, while one offering 42 raises the card.
            if (putOff == outcome.release().build)
                return;

            // Remembered so that install() downloads from the feed that offered this release, even
            // if the setting changes in the meantime.
            updater.offeredFrom = feed;
            updater.set (Card::ready (outcome.release()), updater.fraction);
        });
    });
}

void HollinUpdater::check (const std::string& unit)
{
    // Any card other than current (ready, working, failed or looking) blocks the menu check, so it
    // never replaces an offer or interrupts an install.
    if (! services.available || (card.has_value() && card->kind() != Card::Kind::current))
        return;

    // Looking shows at once; the fraction is kept as it is.
    set (Card::looking(), fraction);
    auto from = source();

    inBackground ([back = returnPath(), unit, from, check = services.check] {
        auto outcome = check (unit, from);

        // Unlike the quiet check, every outcome replaces the card, and there is no put-off test.
        back ([outcome = std::move (outcome), feed = from.feed] (HollinUpdater& updater) {
            switch (outcome.kind())
            {
                case HollinUpdate::Outcome::Kind::ready:
                    updater.offeredFrom = feed;
                    updater.set (Card::ready (outcome.release()), updater.fraction);
                    break;
                case HollinUpdate::Outcome::Kind::failed:
                    updater.set (Card::failed (outcome.failure()), updater.fraction);
                    break;
                case HollinUpdate::Outcome::Kind::current:
                    updater.set (Card::current(), updater.fraction);
                    break;
            }
        });
    });
}

void HollinUpdater::putOff (HollinUpdate::Release release)
{
    // Whole cards are compared, so the release must equal the one on the ready card. A key from a
    // closed or replaced card does nothing.
    if (card != Card::ready (release))
        return;

    // Only the build is stored, replacing any earlier put-off. checkQuietly compares against it;
    // check() does not.
    services.settings->setString (putOffKey, release.build);
    set (std::nullopt, fraction);
}

void HollinUpdater::close()
{
    // Leaves looked and any stored put-off build unchanged.
    set (std::nullopt, fraction);
}

void HollinUpdater::install (HollinUpdate::Release release)
{
    // Only the card offering this release starts it, and only once.
    if (card != Card::ready (release) || ! services.install)
        return;

    // A fraction of 0.0 makes the bar appear before the first progress value. The progress
    // callback below changes the fraction only while one is present.
    set (Card::working (std::string (HollinUpdate::text::bringingDown) + release.version + std::string (HollinUpdate::text::ellipsis)), 0.0);

    // Built from offeredFrom rather than source(), so the download uses the feed that offered this
    // release.
    HollinUpdate::Source from { offeredFrom, {}, &quitting };
    const auto back = returnPath();

    HollinUpdate::InstallCallbacks callbacks;
    // Each step's text replaces the working card. Any step other than bringingDown clears the bar.
    callbacks.say = [back] (HollinUpdate::Step step, const std::string& words) {
        back ([step, words] (HollinUpdater& updater) {
            // The bar stays only while the release comes down.
            const auto downloading = step == HollinUpdate::Step::bringingDown;
            updater.set (Card::working (words), downloading ? updater.fraction : std::nullopt);
        });
    };
    // Keeps the current card and changes only the fraction.
    callbacks.progress = [back] (double value) {
        back ([value] (HollinUpdater& updater) {
            // A value queued before a later step's text cleared the bar stays dropped.
            if (updater.fraction.has_value())
                updater.set (updater.card, value);
        });
    };
    callbacks.leaving = [back] {
        // On the message thread, and waited for (not for ever: the application may be quitting).
        auto done = std::make_shared<std::promise<void>>();
        auto finished = done->get_future();
        // If the updater is gone, the posted call never runs and the promise is never set. The
        // wait then ends only at its time limit.
        back ([done] (HollinUpdater& updater) {
            if (updater.leaving)
                updater.leaving();

            done->set_value();
        });

        // Returns once the hook has run, or after the time limit, whichever comes first.
        finished.wait_for (longestLeavingWait);
    };

    inBackground ([back, release, from, callbacks, install = services.install] {
        // Whatever text install returns is shown as a failed card, with the bar removed.
        auto failure = install (release, from, callbacks);

        back ([failure = std::move (failure)] (HollinUpdater& updater) {
            updater.set (Card::failed (failure), std::nullopt);
        });
    });
}

} // namespace n5
