#include "plugin/N5AUViewController.h"

#include "plugin/N5AudioUnit.h"

#include "services/SettingsStore.h"

namespace n5
{

N5AUViewController::N5AUViewController (N5AudioUnit& unitToShow)
    : AudioProcessorEditor (unitToShow), unit (unitToShow)
{
    const std::weak_ptr<AudioManager> weak = manager;

    unit.hook().handlers = { [weak] (std::optional<double> frequency, float amplitude) {
                                if (auto m = weak.lock())
                                    m->ingestPitch (frequency, amplitude);
                            },
                             [weak] (const KeyCandidate& key, bool locked) {
                                 if (auto m = weak.lock())
                                     m->ingestKey (key, locked);
                             },
                             [weak] (double bpm, double confidence) {
                                 if (auto m = weak.lock())
                                     m->ingestTempo (bpm, confidence);
                             } };

    // One settings store serves every instance in the host's process.
    root = std::make_unique<RootView> (*manager, SettingsStore::shared());
    addAndMakeVisible (*root);

    // The host's audio reaches the face from the start, so the face says it is listening: the
    // plug-in's door flag is never set, as it has no welcome.
    manager->start();

    setResizable (true, false);
    setResizeLimits (RootView::minimumWidth, RootView::minimumHeight, 10000, 10000);
    setSize (RootView::idealWidth, RootView::idealHeight);
}

N5AUViewController::~N5AUViewController() { unit.hook().handlers = {}; }

void N5AUViewController::resized() { root->setBounds (getLocalBounds()); }

} // namespace n5
