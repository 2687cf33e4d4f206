#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Loud noise, quiet noise and silence, each 300 samples long and changing
// within blocks, so that some blocks end quiet after a loud start. The
// channels are 150 samples apart. blockNumber counts the blocks of the run.
inline void fillLoudQuietSilent (juce::AudioBuffer<float>& block, int blockNumber, juce::Random& random)
{
    const int blockSize = block.getNumSamples();

    for (int c = 0; c < block.getNumChannels(); ++c)
        for (int i = 0; i < blockSize; ++i)
        {
            const int part = (blockNumber * blockSize + i + 150 * c) / 300 % 3;
            const float level = part == 0 ? 0.9f : part == 1 ? 0.02f : 0.0f;
            block.setSample (c, i, level * (random.nextFloat() * 2.0f - 1.0f));
        }
}
