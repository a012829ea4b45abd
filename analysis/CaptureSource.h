#pragma once

#include <functional>

namespace n5
{

/** The device path's supply of samples: the process's audio graph with its input tap. The pitch
    engine installs its capture through it when it starts listening and removes it when it stops. */
class CaptureSource
{
public:
    using Callback = std::function<void (const float* samples, int count)>;

    virtual ~CaptureSource() = default;

    /** Installs the input tap and delivers the first channel of every block to `callback` on the
        audio thread. Throws when capture cannot start. [message thread] */
    virtual void startCapture (Callback callback) = 0;

    /** Removes the tap and the callback; no call to the callback is in progress or follows once
        this returns. [message thread] */
    virtual void stopCapture() = 0;

    /** The tap's sample rate, else the input's, else 44100 Hz. [message thread] */
    virtual double captureSampleRate() const = 0;
};

} // namespace n5
