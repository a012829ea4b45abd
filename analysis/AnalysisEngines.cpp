/*
 * Runs the pitch, key and tempo engines as one: the constructor makes every block the pitch engine
 * captures reach the key and tempo engines too, and start, stop and processPending pass each call
 * on to all three, pitch first.
 */
#include "analysis/AnalysisEngines.h"

namespace n5
{

AnalysisEngines::AnalysisEngines()
{
    // On the audio thread, with every captured block, before the pitch work.
    pitch.onRawSamples = [this] (const float* samples, int count) {
        key.capture (samples, count);
        tempo.capture (samples, count);
    };
}

AnalysisEngines::~AnalysisEngines() { stop(); }

void AnalysisEngines::start (CaptureSource& source)
{
    // Pitch starts first, so when its capture throws, key and tempo are never started.
    pitch.start (source);

    const double rate = source.captureSampleRate();
    key.start (rate);
    tempo.start (rate);
}

void AnalysisEngines::start (double sampleRate, Threading threading)
{
    pitch.start (sampleRate, threading);
    key.start (sampleRate, threading);
    tempo.start (sampleRate, threading);
}

void AnalysisEngines::stop()
{
    pitch.stop();
    key.stop();
    tempo.stop();
}

void AnalysisEngines::processPending()
{
    pitch.processPending();
    key.processPending();
    tempo.processPending();
}

} // namespace n5
