#include "chrome/HollinWelcome.h"

#include "services/SettingsStore.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <optional>

namespace n5
{

HollinLater hollinLaterOnMessageThread()
{
    return [] (int milliseconds, std::function<void()> call) { juce::Timer::callAfterDelay (milliseconds, std::move (call)); };
}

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
    for (auto& argument : arguments)
        if (argument.startsWith ("-") && ! argument.startsWith ("-NS") && ! argument.startsWith ("-Apple"))
            return true;

    return false;
}

HollinWelcome::Services HollinWelcome::Services::ofProcess()
{
#if N5_PLUGIN
    // A plug-in has no launch arguments of its own; the host's are not ours to read.
    const auto driven = false;
#else
    const auto driven = drivenBy (juce::JUCEApplicationBase::getCommandLineParameterArray());
#endif

    return { SettingsStore::shared(), NotificationCenter::shared(), driven };
}

bool HollinWelcome::doorIsOpen (const juce::String& letter, const juce::String& number)
{
    return doorIsOpen (letter, number, Services::ofProcess());
}

bool HollinWelcome::doorIsOpen (const juce::String& letter, const juce::String& number, const Services& services)
{
    return services.driven || services.settings.getBool (doorKey (letter, number), false);
}

void HollinWelcome::afterDoor (const juce::String& letter, const juce::String& number, std::function<void()> action)
{
    afterDoor (letter, number, std::move (action), Services::ofProcess());
}

void HollinWelcome::afterDoor (const juce::String& letter, const juce::String& number, std::function<void()> action, const Services& services)
{
    if (doorIsOpen (letter, number, services))
    {
        action();
        return;
    }

    auto token = std::make_shared<std::optional<NotificationCenter::Token>>();
    auto& centre = services.centre;

    *token = centre.addObserver (doorOpened, [&centre, token, tag = doorTag (letter, number), action = std::move (action)] (const NotificationCenter::Object& object) {
        if (object != tag)
            return;

        // Gone before the action runs, so an action that posts again cannot run it twice.
        if (*token)
            centre.removeObserver (**token);

        action();
    });
}

} // namespace n5
