// The plug-in processes mono and stereo alike, and mid/side needs two channels.

#include "BundleFixture.h"
#include "HostSignals.h"

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int numSamples = 16 * blockSize;

// A tone in the middle of the default detection band, well above the default
// threshold, so that the gain computers act.
juce::AudioBuffer<float> sibilantTone (int numChannels)
{
    return HostSignals::sine (numChannels, numSamples, 7071.0, sampleRate, 0.5f);
}
}

class Layout : public BundleFixture
{
protected:
    static juce::AudioBuffer<float> render (int numChannels, const std::vector<juce::String>& settings)
    {
        auto audio = sibilantTone (numChannels);
        auto renderer = load ({ sampleRate, blockSize, numChannels });

        if (renderer != nullptr)
        {
            EXPECT_EQ (renderer->getPlugin().getTotalNumInputChannels(), numChannels);
            HostSignals::apply (*renderer, settings);
            renderer->render (audio);
        }

        return audio;
    }
};

TEST_F (Layout, MonoIsProcessedLikeEachChannelOfTheSameSignalInStereo)
{
    const auto mono = render (1, {});
    const auto stereo = render (2, {});

    // The tone is reduced by several dB once the detector has caught it.
    const auto from = 8 * blockSize, length = numSamples - from;
    const auto input = sibilantTone (1);
    EXPECT_LT (HostSignals::rmsDecibels (mono, 0, from, length), HostSignals::rmsDecibels (input, 0, from, length) - 6.0);

    // With the same signal in both channels the linked gain is each channel's own.
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < numSamples; ++i)
            ASSERT_EQ (stereo.getSample (channel, i), mono.getSample (0, i)) << "channel " << channel << ", sample " << i;
}

TEST_F (Layout, MidSideHasNoEffectOnMono)
{
    const auto leftRight = render (1, { "msencode:=Off" });
    const auto midSide = render (1, { "msencode:=On" });
    EXPECT_EQ (HostSignals::largestDifference (leftRight, midSide), 0.0f);

    // In stereo the same switch does change the result of two different channels.
    auto differentChannels = sibilantTone (2);
    differentChannels.applyGain (1, 0, numSamples, 0.25f);
    auto stereoLeftRight = differentChannels, stereoMidSide = differentChannels;

    for (auto [audio, mode] : { std::pair { &stereoLeftRight, "msencode:=Off" }, std::pair { &stereoMidSide, "msencode:=On" } })
    {
        auto renderer = load ({ sampleRate, blockSize, 2 });
        ASSERT_NE (renderer, nullptr);
        HostSignals::apply (*renderer, { mode });
        renderer->render (*audio);
    }

    EXPECT_GT (HostSignals::largestDifference (stereoLeftRight, stereoMidSide), 0.01f);
}
