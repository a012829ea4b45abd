/*
 * Sets up a processor with one stereo input and one stereo output, passes the host's preparation
 * and release on to the render state, and hands each block's input channels to the analysis
 * without writing to the buffer. The editor it creates is bound to this processor.
 */
#include "plugin/N5AudioUnit.h"

#include "plugin/N5AUViewController.h"

namespace n5
{
N5AudioUnit::N5AudioUnit()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    // This wiring is done once, while the engines are still stopped; prepareToPlay later starts
    // these same engines through allocate.
    PitchHook::posting (resultHook).installIn (state->engines);
}

// The engines stop before the hook goes; some wrappers never call releaseResources.
N5AudioUnit::~N5AudioUnit() { state = nullptr; }

void N5AudioUnit::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    state->allocate (sampleRate, maximumExpectedSamplesPerBlock);
}

void N5AudioUnit::releaseResources() { state->deallocate(); }

bool N5AudioUnit::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo() && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void N5AudioUnit::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // Taking the smaller count means the analysis never reads a channel the buffer lacks.
    const int inputs = std::min (getTotalNumInputChannels(), buffer.getNumChannels());
    state->analyse (buffer.getArrayOfReadPointers(), inputs, buffer.getNumSamples());
}

juce::AudioProcessorEditor* N5AudioUnit::createEditor() { return new N5AUViewController (*this); }

} // namespace n5

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new n5::N5AudioUnit(); }
