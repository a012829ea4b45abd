/*
 * Registers an observer for the welcome's open-manual notification; after the delay, it calls the
 * open callback through a weak pointer. setOpened stores the found flag on each move from closed
 * to open, and the destructor removes the observer.
 */
#include "chrome/HollinManualMark.h"

#include "services/SettingsStore.h"

namespace n5
{

struct HollinManualMark::Target
{
    std::function<void()> open;
};

HollinManualMark::HollinManualMark (bool isOpen, std::function<void()> open)
    : HollinManualMark (isOpen, std::move (open), SettingsStore::shared(), NotificationCenter::shared(), laterOnMessageThread())
{
}

HollinManualMark::HollinManualMark (bool isOpen, std::function<void()> open, KeyValueStore& settingsToUse, NotificationCenter& centreToUse, Later later)
    : opened (isOpen), target (std::make_shared<Target> (Target { std::move (open) })), settings (settingsToUse), centre (centreToUse)
{
    // The observer and each delayed call hold only a weak pointer to Target, so a call that comes
    // due after the mark is destroyed finds it expired and does nothing.
    token = centre.addObserver (HollinWelcome::openManual, [weak = std::weak_ptr<Target> (target), later = std::move (later)] (auto&) {
        later (openDelayMs, [weak] {
            if (auto t = weak.lock(); t != nullptr && t->open)
                t->open();
        });
    });
}

HollinManualMark::~HollinManualMark()
{
    centre.removeObserver (token);
}

void HollinManualMark::setOpened (bool isOpen)
{
    if (isOpen && ! opened)
        settings.setBool (foundKey, true);

    opened = isOpen;
}

std::unique_ptr<HollinManualMark> hollinManualMark (bool opened, std::function<void()> open)
{
    return std::make_unique<HollinManualMark> (opened, std::move (open));
}

} // namespace n5
