/*
 * Supplies the benchmarks' two stereo signals, speech read from a WAV file and pink noise computed
 * here, and deals them out in blocks. The first call of get builds both, whichever kind it asks
 * for, and later calls return references to the same buffers. A failed speech load leaves an empty
 * buffer and a reason, which get passes on. The caller owns the read position that copyNextBlock
 * advances, so several runs can share one signal.
 */
#include "BenchSignals.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace BenchSignals
{
juce::AudioBuffer<float> loadSpeech (juce::String& whyMissing)
{
    const juce::File file (VELMORA_SPEECH_SAMPLE);
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

    if (reader == nullptr || reader->numChannels != 2 || reader->sampleRate != sampleRate)
    {
        whyMissing = "no 48 kHz stereo speech sample at " + file.getFullPathName()
                     + " (build the velmora_speech_sample target; it needs espeak-ng and sox)";
        return {};
    }

    juce::AudioBuffer<float> samples (2, (int) reader->lengthInSamples);
    reader->read (&samples, 0, samples.getNumSamples(), 0, true, true);
    return samples;
}

// Paul Kellet's economy filter on white noise: within 0.5 dB of -3 dB per octave
// across the audio band.
juce::AudioBuffer<float> makePinkNoise()
{
    const int length = (int) sampleRate * 4;
    juce::AudioBuffer<float> samples (2, length);
    // The fixed seed repeats the noise on each run. One generator serves both channels in turn, so
    // left and right differ.
    juce::Random random (0x5eed);

    for (int channel = 0; channel < 2; ++channel)
    {
        float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
        auto* out = samples.getWritePointer (channel);

        for (int i = 0; i < length; ++i)
        {
            const float white = random.nextFloat() * 2.0f - 1.0f;
            b0 = 0.99765f * b0 + white * 0.0990460f;
            b1 = 0.96300f * b1 + white * 0.2965164f;
            b2 = 0.57000f * b2 + white * 1.0526913f;
            out[i] = (b0 + b1 + b2 + white * 0.1848f) * 0.05f;
        }
    }

    return samples;
}

const juce::AudioBuffer<float>& get (Kind kind, juce::String& whyMissing)
{
    // Must be declared before speechSignal, whose initialiser writes the reason into it.
    static juce::String speechMissing;
    static const auto speechSignal = loadSpeech (speechMissing);
    static const auto pinkSignal = makePinkNoise();

    if (kind == speech)
    {
        whyMissing = speechMissing;
        return speechSignal;
    }

    return pinkSignal;
}

void copyNextBlock (const juce::AudioBuffer<float>& signal, int& position, juce::AudioBuffer<float>& block)
{
    const int length = block.getNumSamples();
    // A tail shorter than a block is skipped, not joined to the start. The noise has 192000
    // samples, exactly 375 blocks of 512, so block 376 starts again at 0. The signal must hold at
    // least one block.
    if (position + length > signal.getNumSamples())
        position = 0;

    for (int channel = 0; channel < block.getNumChannels(); ++channel)
        block.copyFrom (channel, 0, signal, channel % signal.getNumChannels(), position, length);

    // Leaves position just past the block copied; its start is position minus length.
    position += length;
}
}
