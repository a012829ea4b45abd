#pragma once

#include "theory/KeyValueStore.h"
#include "update/Check.h"
#include "update/Install.h"
#include "update/Release.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace n5
{

/** The application's one updater: what the update card shows, and the four things a user can set
    off (the quiet check when the window's content first comes on screen, the check from the
    header's menu, putting a release off, installing it). The feed check and the install run on a
    worker thread of the updater's; every change of the card happens on the message thread.
    [message thread]
*/
class HollinUpdater final : private juce::DeletedAtShutdown
{
public:
    /** What the update card shows. */
    class Card
    {
    public:
        enum class Kind
        {
            ready,   ///< release() is offered
            working, ///< an install step is under way: text()
            failed,  ///< the menu check or the install failed: text()
            looking, ///< a menu check is under way
            current  ///< the menu check found nothing newer
        };

        static Card ready (HollinUpdate::Release release) { return Card (Kind::ready, std::move (release), {}); }
        static Card working (std::string text) { return Card (Kind::working, {}, std::move (text)); }
        static Card failed (std::string text) { return Card (Kind::failed, {}, std::move (text)); }
        static Card looking() { return Card (Kind::looking, {}, {}); }
        static Card current() { return Card (Kind::current, {}, {}); }

        Kind kind() const noexcept { return cardKind; }
        const HollinUpdate::Release& release() const noexcept { return offered; }
        const std::string& text() const noexcept { return words; }

        bool operator== (const Card&) const = default;

    private:
        Card (Kind k, HollinUpdate::Release r, std::string t) : cardKind (k), offered (std::move (r)), words (std::move (t)) {}

        Kind cardKind;
        HollinUpdate::Release offered;
        std::string words;
    };

    /** Told after every change of the card or the fraction. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void updaterChanged (HollinUpdater& updater) = 0;
    };

    /** The setting that holds the build of the release last put off. */
    static constexpr const char* putOffKey = "hollin.updatePutOff";

    /** The setting that may replace the feed's built-in address. */
    static constexpr const char* feedKey = "hollin.updateFeed";

    /** What the updater works with. */
    struct Services
    {
        bool available = false;                 ///< whether updating applies to this copy at all; fixed for the run
        std::string version = "?", build = "0"; ///< this copy's, for showing
        KeyValueStore* settings = nullptr;

        /** The feed check and the install, as HollinUpdate has them. [worker] */
        std::function<HollinUpdate::Outcome (const std::string& unit, const HollinUpdate::Source& source)> check;
        std::function<std::string (const HollinUpdate::Release&, const HollinUpdate::Source&, const HollinUpdate::InstallCallbacks&)> install;

        /** Runs a job off the message thread; empty: the updater's own worker thread. */
        std::function<void (std::function<void()>)> inBackground;

        /** Posts a call to the message thread. */
        std::function<void (std::function<void()>)> onMessageThread;

        /** Tells whoever started the application of a setting it cannot use; empty: no one. */
        std::function<void (const std::string& line)> warn;

        /** This process: its install folder, the application's settings, the message loop. */
        static Services ofProcess();
    };

    explicit HollinUpdater (Services services);
    ~HollinUpdater() override;

    /** The process's one updater, made on first use and kept until JUCE shuts down. */
    static HollinUpdater& shared();

    const std::optional<Card>& getCard() const noexcept { return card; }

    /** Download progress 0 to 1 while the download step runs; none otherwise. */
    const std::optional<double>& getFraction() const noexcept { return fraction; }

    bool isAvailable() const noexcept { return services.available; }
    const std::string& runningVersion() const noexcept { return services.version; }
    const std::string& runningBuild() const noexcept { return services.build; }

    /** Called once just before the swap helper starts (on the message thread); does nothing
        unless set. */
    std::function<void()> leaving = [] {};

    /** At most once per process, and only while no card is up: asks the feed and offers a newer
        build as a ready card unless it is the one put off, or a card went up meanwhile. Failures
        and "current" stay silent. */
    void checkQuietly (const std::string& unit);

    /** While no card or the current card is up: shows looking, then the outcome, put off or not. */
    void check (const std::string& unit);

    /** LATER on the ready card of this release: stores its build as put off and closes the card.
        (By value: the key that calls it goes with the card.) */
    void putOff (HollinUpdate::Release release);

    /** UPDATE AND REOPEN on the ready card of this release (ignored otherwise, so a second press
        starts nothing): brings it down, checks and installs it; the process ends when it swaps. */
    void install (HollinUpdate::Release release);

    /** Closes the card (CLOSE, or a click on the dimmer). */
    void close();

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

private:
    class Worker;
    struct Return;

    void set (std::optional<Card> newCard, std::optional<double> newFraction);
    HollinUpdate::Source source() const;
    Return returnPath() const;
    void inBackground (std::function<void()> job);

    Services services;
    std::optional<Card> card;
    std::optional<double> fraction;
    bool looked = false;
    std::string offeredFrom; ///< the feed that offered the ready card's release
    std::atomic<bool> quitting { false };
    std::shared_ptr<HollinUpdater*> self;
    std::unique_ptr<Worker> worker;
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE (HollinUpdater)
};

} // namespace n5
