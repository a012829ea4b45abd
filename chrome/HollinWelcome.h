#pragma once

#include "services/Later.h"
#include "services/NotificationCenter.h"
#include "theory/KeyValueStore.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <string>

namespace n5
{

/** The welcome door: listening must not start before the first-run welcome has been passed once.

    The welcome card stores the door flag and posts doorOpened; the root view asks doorIsOpen()
    and leaves a waiter with afterDoor(). Neither side holds the other. Everything is static;
    the card itself (application only) is HollinWelcome::Card in HollinWelcomeCard.h.
    [message thread]
*/
class HollinWelcome
{
public:
    HollinWelcome() = delete;

    /** Posted once each time the welcome is completed, after the door flag was stored.
        Object: the door tag. */
    static constexpr const char* doorOpened = "hollin.welcome.doorOpened";

    /** Posted right after doorOpened when the user chose to read the field manual.
        Object: the door tag. */
    static constexpr const char* openManual = "hollin.welcome.openManual";

    /** The letter, a hyphen and the number: "N-5". The object of both notifications. */
    static std::string doorTag (const juce::String& letter, const juce::String& number);

    /** The settings key of the door flag: "hollin.welcome.N-5.v2". */
    static std::string doorKey (const juce::String& letter, const juce::String& number);

    /** True when a launch argument counts the welcome as completed for this run: any argument
        that begins with "-" but neither with "-NS" nor with "-Apple" (case-sensitive).
        The arguments leave out the program's own path. */
    static bool drivenBy (const juce::StringArray& arguments);

    /** Where the door reads its flag and listens, and whether this run is driven. */
    struct Services
    {
        KeyValueStore& settings;
        NotificationCenter& centre;
        bool driven = false;

        /** The deliverable's settings store, the process's centre and this run's launch
            arguments (read afresh on each call; the plug-in has none of its own). */
        static Services ofProcess();
    };

    /** True when the run is driven or the door flag for this letter and number is stored true.
        Reads the flag on every call; writes nothing. */
    static bool doorIsOpen (const juce::String& letter, const juce::String& number);
    static bool doorIsOpen (const juce::String& letter, const juce::String& number, const Services& services);

    /** Runs the action once: now when the door is open, else on the first doorOpened whose
        object is this door's tag. Another tag, or none, is ignored and the waiter keeps waiting.
        Returns the waiter's token in the notification centre while it waits (none when the action
        ran at once): whoever leaves before the door opens removes it, or a door that never opens
        (as in a plug-in) keeps it for the life of the process. The action must not hold a view
        (hold it weakly). */
    static std::optional<NotificationCenter::Token> afterDoor (const juce::String& letter, const juce::String& number, std::function<void()> action);
    static std::optional<NotificationCenter::Token> afterDoor (const juce::String& letter, const juce::String& number, std::function<void()> action,
                                                               const Services& services);

    class Card;
};

} // namespace n5
