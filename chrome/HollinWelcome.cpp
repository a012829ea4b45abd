/*
 * Decides whether a welcome door is open and waits for it to open. A run driven by launch
 * arguments opens every door; otherwise a settings flag per letter and number does. afterDoor
 * either runs an action at once or registers a one-shot observer for the matching doorOpened
 * notification. The overloads without Services build them from the process on every call.
 */
#include "chrome/HollinWelcome.h"

#include "services/Deliverable.h"
#include "services/SettingsStore.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <optional>

namespace n5
{

std::string HollinWelcome::doorTag (const juce::String& letter, const juce::String& number)
{
    return (letter + "-" + number).toStdString();
}

std::string HollinWelcome::doorKey (const juce::String& letter, const juce::String& number)
{
    return "hollin.welcome." + doorTag (letter, number) + ".v2";
}

bool HollinWelcome::drivenBy (const juce::StringArray& arguments)
{
    // Stops at the first argument that counts. For example, "-NSx" and "-Applex" are skipped,
    // while "-x" drives the run.
    for (auto& argument : arguments)
        if (argument.startsWith ("-") && ! argument.startsWith ("-NS") && ! argument.startsWith ("-Apple"))
            return true;

    return false;
}

HollinWelcome::Services HollinWelcome::Services::ofProcess()
{
    // A plug-in has no launch arguments of its own; the host's are not ours to read.
    const auto driven = ! isPluginBuild && drivenBy (juce::JUCEApplicationBase::getCommandLineParameterArray());

    return { SettingsStore::shared(), NotificationCenter::shared(), driven };
}

bool HollinWelcome::doorIsOpen (const juce::String& letter, const juce::String& number)
{
    return doorIsOpen (letter, number, Services::ofProcess());
}

bool HollinWelcome::doorIsOpen (const juce::String& letter, const juce::String& number, const Services& services)
{
    // A driven run opens every door without reading or writing the flag.
    return services.driven || services.settings.getBool (doorKey (letter, number), false);
}

std::optional<NotificationCenter::Token> HollinWelcome::afterDoor (const juce::String& letter, const juce::String& number, std::function<void()> action)
{
    return afterDoor (letter, number, std::move (action), Services::ofProcess());
}

std::optional<NotificationCenter::Token> HollinWelcome::afterDoor (const juce::String& letter, const juce::String& number, std::function<void()> action,
                                                                   const Services& services)
{
    if (doorIsOpen (letter, number, services))
    {
        action();
        return std::nullopt;
    }

    // The token sits in a shared optional so the observer can remove itself. It stays empty until
    // addObserver returns, which the check inside allows for.
    auto token = std::make_shared<std::optional<NotificationCenter::Token>>();
    // Captured by reference, so the centre must outlive the observer.
    auto& centre = services.centre;

    *token = centre.addObserver (doorOpened, [&centre, token, tag = doorTag (letter, number), action = std::move (action)] (const NotificationCenter::Object& object) {
        // A notification with another object leaves the waiter in place.
        if (object != tag)
            return;

        // Gone before the action runs, so an action that posts again cannot run it twice.
        if (*token)
            centre.removeObserver (**token);

        action();
    });

    return *token;
}

} // namespace n5
