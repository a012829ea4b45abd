#include "N5AudioUnit.h"

#include "N5AUViewController.h"

namespace n5
{

N5AudioUnit::N5AudioUnit()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

void N5AudioUnit::prepareToPlay (double, int) {}

void N5AudioUnit::releaseResources() {}

bool N5AudioUnit::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo()
        && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void N5AudioUnit::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
}

juce::AudioProcessorEditor* N5AudioUnit::createEditor() { return new N5AUViewController (*this); }

} // namespace n5

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new n5::N5AudioUnit(); }
