#pragma once

#include "analysis/CaptureSource.h"

#include <functional>

namespace n5
{

/** What the audio manager needs of the machine to listen: an answer on whether the microphone may
    be used, and a capture source to listen through. The application's is MicrophoneAccess; tests
    put in their own. */
class AudioAccess
{
public:
    virtual ~AudioAccess() = default;

    /** Asks whether the microphone may be used. `answer` runs once, later, on the message
        thread, never before this returns. [message thread] */
    virtual void requestPermission (std::function<void (bool granted)> answer) = 0;

    /** The source the pitch engine installs its capture on. [message thread] */
    virtual CaptureSource& captureSource() = 0;

    /** The device setup changed (a device came, went or was reconfigured). [message thread] */
    std::function<void()> onRouteChange;

    /** Capture ended on its own: the device failed, disappeared or stopped delivering input.
        [message thread] */
    std::function<void()> onCaptureLost;
};

} // namespace n5
