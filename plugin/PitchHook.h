#pragma once

#include "analysis/KeyCandidate.h"

#include <functional>
#include <optional>

namespace n5
{

/** Where the plug-in's results go once they reach the message thread: the editor sets these
    and clears them when it closes. [message thread] */
struct PitchHook
{
    std::function<void (std::optional<double> frequency, float amplitude)> onPitch;
    std::function<void (const KeyCandidate& key, bool locked)> onKey;
    std::function<void (double bpm, double confidence)> onTempo;
};

} // namespace n5
