// A long session through the bundle as a host runs it: prepared for 512-sample
// blocks, then blocks of any length from 0 to 512, every parameter set before
// every other block (often to exactly 0 or 1, where a ramp's last step can land
// a hair outside the range), Quality changed every 16th block, all on a
// processing thread of its own while the message thread runs. No output sample
// may be NaN or infinite.

#include "AudioThread.h"
#include "BundleFixture.h"
#include "RandomDraws.h"

#include <cmath>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int sessionBlocks = 3000;

int countNonFinite (const juce::AudioBuffer<float>& audio)
{
    int count = 0;
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            count += std::isfinite (audio.getSample (channel, i)) ? 0 : 1;
    return count;
}
} // namespace

using BundleStress = BundleFixture;

TEST_F (BundleStress, EdgeValuesOddBlocksAndQualityChangesNeverGiveANonFiniteSample)
{
    for (const int numChannels : { 1, 2 })
    {
        SCOPED_TRACE (numChannels == 1 ? "mono" : "stereo");
        auto session = loadPrepared ({ sampleRate, blockSize, numChannels });
        ASSERT_NE (session, nullptr);

        auto* quality = session->findParameter ("oversample");
        const auto* hostBypass = session->findParameter (hostBypassID);
        std::vector<juce::AudioProcessorParameter*> moving;
        for (auto* parameter : session->getPlugin().getParameters())
            if (parameter != quality && parameter != hostBypass)
                moving.push_back (parameter);

        int nonFiniteSamples = 0, firstBadBlock = -1;
        runOnAudioThread ([&]
        {
            juce::Random random (numChannels);
            juce::AudioBuffer<float> storage (numChannels, blockSize);
            juce::MidiBuffer midi;

            for (int block = 0; block < sessionBlocks; ++block)
            {
                if (block % 2 == 0)
                    for (auto* parameter : moving)
                        parameter->setValue (RandomDraws::normalisedValue (random));

                if (block % 16 == 15)
                    quality->setValue ((float) random.nextInt (5) / 4.0f);

                juce::AudioBuffer<float> audio (storage.getArrayOfWritePointers(), numChannels,
                                                random.nextInt (blockSize + 1));
                const float level = RandomDraws::normalisedValue (random);
                for (int channel = 0; channel < numChannels; ++channel)
                    for (int i = 0; i < audio.getNumSamples(); ++i)
                        audio.setSample (channel, i, level * (2.0f * random.nextFloat() - 1.0f));

                session->getPlugin().processBlock (audio, midi);

                const int bad = countNonFinite (audio);
                if (bad > 0 && firstBadBlock < 0)
                    firstBadBlock = block;
                nonFiniteSamples += bad;
            }
        });

        EXPECT_EQ (nonFiniteSamples, 0) << "first in block " << firstBadBlock;
    }
}
