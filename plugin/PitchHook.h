#pragma once

#include "audio/ResultReceiver.h"

namespace n5
{

/** Where the plug-in's results go once they reach the message thread: the editor sets the
    handlers to its audio manager's plug-in entries and clears them when it closes. */
using PitchHook = ResultReceiver;

} // namespace n5
