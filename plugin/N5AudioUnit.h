#pragma once

#include "plugin/PitchHook.h"
#include "plugin/RenderState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace n5
{

/** The plug-in's processor: one stereo input bus and one stereo output bus; the host's audio
    passes through untouched while its mono mix feeds the plug-in's own pitch, key and tempo
    engines. Results reach the hook on the message thread. */
class N5AudioUnit final : public juce::AudioProcessor
{
public:
    /** Creates the engines (stopped) and wires their results to the hook. No threads, no
        devices, no settings: hosts and the build's description tool create it freely. */
    N5AudioUnit();
    ~N5AudioUnit() override;

    /** [message thread] Starts (or moves) the engines at the host's rate; the mono block holds
        the largest block the host announced. */
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;

    /** [message thread] Stops the engines and frees the mono block. */
    void releaseResources() override;

    /** [audio thread] The buffer already holds the input in place, which is the output: leave
        it as it is and analyse its mono mix. */
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** Where results are handed on; the editor sets its callbacks. [message thread] */
    PitchHook& hook() noexcept { return *resultHook; }

    /** The engines and the mono block; tests drive them synchronously. */
    RenderState& renderState() noexcept { return *state; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    const juce::String getName() const override { return "N-5"; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return "N-5"; } // hosts list it as a preset
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

private:
    // Results posted to the message thread hold the hook weakly: a result that arrives after the
    // plug-in has gone is dropped.
    std::shared_ptr<PitchHook> resultHook = std::make_shared<PitchHook>();
    std::unique_ptr<RenderState> state = std::make_unique<RenderState>();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (N5AudioUnit)
};

} // namespace n5
