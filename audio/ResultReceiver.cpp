#include "audio/ResultReceiver.h"

#include <juce_events/juce_events.h>

namespace n5
{

// Runs `deliver` with the handlers on the message thread if the receiver still exists then and
// is in the run it was in now. [analysis thread]
template <typename Deliver>
void ResultReceiver::post (const std::weak_ptr<ResultReceiver>& weak, Deliver deliver)
{
    const auto now = weak.lock();

    if (now == nullptr)
        return;

    juce::MessageManager::callAsync ([weak, posted = now->run.load(), deliver] {
        if (auto receiver = weak.lock(); receiver != nullptr && receiver->run.load() == posted)
            deliver (receiver->handlers);
    });
}

AnalysisCallbacks ResultReceiver::posting (const std::shared_ptr<ResultReceiver>& receiver)
{
    const std::weak_ptr<ResultReceiver> weak = receiver;

    return { [weak] (std::optional<double> frequency, float amplitude) {
                post (weak, [=] (const AnalysisCallbacks& h) { if (h.pitch) h.pitch (frequency, amplitude); });
            },
             [weak] (const KeyCandidate& key, bool locked) {
                 post (weak, [=] (const AnalysisCallbacks& h) { if (h.key) h.key (key, locked); });
             },
             [weak] (double bpm, double confidence) {
                 post (weak, [=] (const AnalysisCallbacks& h) { if (h.tempo) h.tempo (bpm, confidence); });
             } };
}

} // namespace n5
