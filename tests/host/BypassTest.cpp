// Mix 0 and the plug-in's own Bypass give the input back, and switching Bypass
// during a steady tone makes no click.

#include "BundleFixture.h"
#include "HostSignals.h"

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr float amplitude = 0.5f;

// Every gain is exactly 1 here, so the output should be the input itself; allow
// one rounding at the tone's peak.
constexpr float floatPrecision = std::numeric_limits<float>::epsilon();

// A tone in a low detection band, well above the threshold so that the gain is
// reduced by several dB, with slow detector times so the gain holds steady.
const std::vector<juce::String> reducingSettings {
    "freqLo:=1", "freqHi:=2", "thresh:=-30", "ratio:=10", "atk:=30", "rel:=120"
};
constexpr double toneFrequency = 1414.0;

float largestStep (const juce::AudioBuffer<float>& audio, int from, int to)
{
    float largest = 0.0f;

    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = juce::jmax (1, from); i < to; ++i)
            largest = juce::jmax (largest, std::abs (audio.getSample (channel, i) - audio.getSample (channel, i - 1)));

    return largest;
}
}

class Bypass : public BundleFixture
{
protected:
    static std::unique_ptr<PluginHost> loadReducing (const std::vector<juce::String>& extraSettings)
    {
        auto reducing = load ({ sampleRate, blockSize, 2 });

        if (reducing != nullptr)
        {
            HostSignals::apply (*reducing, reducingSettings);
            HostSignals::apply (*reducing, extraSettings);
        }

        return reducing;
    }
};

TEST_F (Bypass, MixZeroAndFullBypassGiveTheInputBack)
{
    const auto input = HostSignals::sine (2, 8 * blockSize, toneFrequency, sampleRate, amplitude);

    for (const auto* setting : { "mix:=0", "bypass:=On" })
    {
        SCOPED_TRACE (setting);
        auto reducing = loadReducing ({ setting });
        ASSERT_NE (reducing, nullptr);

        auto output = input;
        reducing->render (output);

        // In the first block every stage takes its per-sample form once.
        EXPECT_LE (HostSignals::largestDifference (input, output, blockSize), floatPrecision * amplitude);
    }
}

TEST_F (Bypass, SwitchingBypassOnAndOffDuringASteadyToneMakesNoClick)
{
    auto reducing = loadReducing ({});
    ASSERT_NE (reducing, nullptr);

    // Settle, bypass, then come back and let the fade run out.
    const int bypassOnBlock = 40, bypassOffBlock = 60, numBlocks = 100;
    auto output = HostSignals::sine (2, numBlocks * blockSize, toneFrequency, sampleRate, amplitude);
    HostSignals::renderBlockByBlock (*reducing, output, [&] (int block)
    {
        if (block == bypassOnBlock)
            HostSignals::apply (*reducing, { "bypass:=On" });
        else if (block == bypassOffBlock)
            HostSignals::apply (*reducing, { "bypass:=Off" });
    });

    // The tone is reduced, so engaging Bypass has a real step in gain to fade over.
    const auto reducedLevel = HostSignals::rmsDecibels (output, 0, (bypassOnBlock - 1) * blockSize, blockSize);
    const auto toneLevel = juce::Decibels::gainToDecibels (amplitude * std::sqrt (0.5));
    EXPECT_LT (reducedLevel, toneLevel - 10.0);

    // A sine of amplitude A moves by at most 2 A sin (pi f / fs) from one sample to
    // the next; a gain that changes by dg adds at most A dg. Per sample the bypass
    // crossfade moves the gain by at most 1 - 2^(-60 / fs), and the detector's slow
    // release lets the steady gain move by less than that again.
    const auto toneStep = 2.0f * amplitude * (float) std::sin (juce::MathConstants<double>::pi * toneFrequency / sampleRate);
    const auto crossfadeStep = 1.0f - std::pow (2.0f, (float) (-60.0 / sampleRate));
    const auto allowedStep = toneStep + amplitude * 2.0f * crossfadeStep;

    EXPECT_LE (largestStep (output, (bypassOnBlock - 1) * blockSize, output.getNumSamples()), allowedStep);
}
