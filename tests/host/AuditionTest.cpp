// What the Audition choice lets the user hear: the processed signal plus the
// removed part give the input back, and "Filter" is the detection band.

#include "AudioFile.h"
#include "BundleFixture.h"
#include "HostSignals.h"

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// Settings that act on the speech sample, so that the removed part is not silence.
const std::vector<juce::String> actingSettings { "thresh:=-40", "ratio:=10" };

juce::AudioBuffer<float> speechSecond()
{
    AudioFile speech;
    juce::String error;
    EXPECT_TRUE (speech.read (juce::File (VELMORA_SPEECH_SAMPLE), error)) << error;
    juce::AudioBuffer<float> excerpt (speech.samples.getNumChannels(), (int) sampleRate);

    for (int channel = 0; channel < excerpt.getNumChannels(); ++channel)
        excerpt.copyFrom (channel, 0, speech.samples, channel, 0, excerpt.getNumSamples());

    return excerpt;
}
}

class Audition : public BundleFixture
{
protected:
    static juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input, const std::vector<juce::String>& settings)
    {
        auto output = input;
        auto renderer = load ({ sampleRate, blockSize, input.getNumChannels() });

        if (renderer != nullptr)
        {
            HostSignals::apply (*renderer, settings);
            renderer->render (output);
        }

        return output;
    }
};

TEST_F (Audition, OffPlusDifferenceIsTheInput)
{
    const auto input = speechSecond();
    auto settings = actingSettings;
    settings.insert (settings.end(), { "oversample:=1X", "msencode:=Off", "saturation:=0", "hicut:=20" });

    settings.push_back ("audition:=Off");
    const auto processed = render (input, settings);
    settings.back() = "audition:=Difference";
    const auto removed = render (input, settings);

    // The removed part is real, not silence.
    const auto inputPeak = HostSignals::peak (input);
    ASSERT_GT (HostSignals::peak (removed, blockSize), 0.01f * inputPeak);

    // x g + x (1 - g): two rounded products and the rounded 1 - g, each within half
    // a unit in the last place of the sample, which is at most the peak.
    const auto tolerance = 2.0f * std::numeric_limits<float>::epsilon() * inputPeak;
    float largestError = 0.0f;

    // In the first block every stage takes its per-sample form once, the high cut
    // and the saturation included.
    for (int channel = 0; channel < input.getNumChannels(); ++channel)
        for (int i = blockSize; i < input.getNumSamples(); ++i)
            largestError = juce::jmax (largestError, std::abs (processed.getSample (channel, i) + removed.getSample (channel, i)
                                                               - input.getSample (channel, i)));

    EXPECT_LE (largestError, tolerance);
}

TEST_F (Audition, FilterPassesTheDetectionBandOnly)
{
    // Three fourth-order Linkwitz-Riley sections per edge, their cutoffs widened so
    // the edges land at 5 and 10 kHz: inside the band a tone loses about 1.5 dB at
    // most; an octave and more below 5 kHz it loses over 70 dB per octave.
    const struct { double frequency; double lowestDb, highestDb; } cases[] = {
        { 7071.0, -2.0,   0.1 },
        { 500.0,  -400.0, -60.0 },
    };

    for (const auto& toneCase : cases)
    {
        SCOPED_TRACE (toneCase.frequency);
        const auto tone = HostSignals::sine (2, 8 * blockSize, toneCase.frequency, sampleRate, 0.5f);
        const auto band = render (tone, { "audition:=Filter" });

        // Past the filters' settling, level against the tone's own level.
        for (int channel = 0; channel < 2; ++channel)
        {
            const auto from = 4 * blockSize, length = 4 * blockSize;
            const auto gainDb = HostSignals::rmsDecibels (band, channel, from, length) - HostSignals::rmsDecibels (tone, channel, from, length);
            EXPECT_GE (gainDb, toneCase.lowestDb);
            EXPECT_LE (gainDb, toneCase.highestDb);
        }
    }
}
