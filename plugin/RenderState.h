#pragma once

#include "analysis/AnalysisEngines.h"
#include "analysis/InputReblocker.h"

#include <memory>
#include <vector>

namespace n5
{

/** Everything the plug-in's render callback touches: the three engines and the mono block,
    made when the host prepares and kept until it releases or the plug-in goes. */
class RenderState
{
public:
    RenderState() = default;

    /** Stops and joins the engines. [message thread] */
    ~RenderState();

    /** The host prepares: a mono block of `maximumBlockSize` floats, and all three engines
        running at `sampleRate`. Preparing again at another rate moves every engine to the new
        rate, even without a release between. [message thread] */
    void allocate (double sampleRate, int maximumBlockSize, Threading threading = Threading::ownThread);

    /** The host releases: the engines stop and the mono block goes. [message thread] */
    void deallocate();

    /** Mixes the first two channels to mono (one channel is taken as it is) and feeds the
        engines in blocks of InputReblocker::blockSize. The audio itself is not touched. A block longer than prepared, or any block
        outside allocate()..deallocate(), is not analysed. [audio thread] */
    void analyse (const float* const* channels, int numChannels, int numFrames) noexcept;

    AnalysisEngines engines;
    PitchEngine& pitch = engines.pitch;
    KeyEngine& key = engines.key;
    TempoEngine& tempo = engines.tempo;

    /** The mono block's size in floats; 0 when not allocated. */
    int monoCapacity() const noexcept { return (int) mono.size(); }

    /** The last block's mono mix. */
    const float* monoBlock() const noexcept { return mono.data(); }

private:
    std::vector<float> mono;
    // The engines hear whole 2048-sample blocks, as in the application: a host running tiny
    // blocks would otherwise have the audio thread publish a full window for every one.
    InputReblocker reblocker;
};

} // namespace n5
