// On sibilant speech the plug-in takes the s and sh sounds down and leaves the
// body of the voice alone, at every Quality.

#include "AudioFile.h"
#include "BandEnergy.h"
#include "BundleFixture.h"
#include "HostSignals.h"

#include <iostream>

namespace
{
// The settings tools/run.sh renders with: a low threshold and a high ratio, with
// the detection band starting at 6 kHz, above the voice's upper formants.
const std::vector<juce::String> deEssingSettings { "thresh:=-40", "ratio:=10", "freqLo:=6" };

// The first sentence of the sample holds plenty of s and sh sounds; the zeros
// after it leave room for the oversampling filters' delay, so no output is cut off.
juce::AudioBuffer<float> speechExcerpt()
{
    AudioFile speech;
    juce::String error;
    EXPECT_TRUE (speech.read (juce::File (VELMORA_SPEECH_SAMPLE), error)) << error;

    const int excerptLength = (int) (3.0 * speech.sampleRate);
    const int tailRoom = 4096;
    juce::AudioBuffer<float> excerpt (speech.samples.getNumChannels(), excerptLength + tailRoom);
    excerpt.clear();

    for (int channel = 0; channel < excerpt.getNumChannels(); ++channel)
        excerpt.copyFrom (channel, 0, speech.samples, channel, 0, juce::jmin (excerptLength, speech.samples.getNumSamples()));

    return excerpt;
}

// The excerpt as a host running at another rate would play it.
juce::AudioBuffer<float> resampled (juce::AudioBuffer<float> audio, double fromRate, double toRate)
{
    juce::MemoryAudioSource source (audio, false);
    juce::ResamplingAudioSource resampler (&source, false, audio.getNumChannels());
    resampler.setResamplingRatio (fromRate / toRate);
    resampler.prepareToPlay (512, toRate);

    juce::AudioBuffer<float> result (audio.getNumChannels(), (int) (audio.getNumSamples() * toRate / fromRate));
    resampler.getNextAudioBlock (juce::AudioSourceChannelInfo (result));
    return result;
}
}

using DeEssing = BundleFixture;

TEST_F (DeEssing, SibilanceFallsByAtLeast3dBWhileTheVoiceBodyStaysWithinHalfADecibel)
{
    const auto input = speechExcerpt();
    const double sampleRate = 48000.0;

    for (const auto* quality : { "1X", "2X", "4x", "8x", "16x" })
    {
        SCOPED_TRACE (juce::String ("Quality ") + quality);
        auto deEsser = load ({ sampleRate, 512, 2 });
        ASSERT_NE (deEsser, nullptr);
        HostSignals::apply (*deEsser, deEssingSettings);
        HostSignals::apply (*deEsser, { juce::String ("oversample:=") + quality });

        auto output = input;
        deEsser->render (output);

        const auto sibilance = BandEnergy::changeInDecibels (input, output, sampleRate, BandEnergy::sibilance);
        const auto body = BandEnergy::changeInDecibels (input, output, sampleRate, BandEnergy::voiceBody);
        EXPECT_LE (sibilance, -3.0);
        EXPECT_LT (std::abs (body), 0.5);
        std::cout << "Quality " << quality << ": sibilance " << sibilance << " dB, body " << body << " dB\n";
    }
}

// Below 44.1 kHz the high cut's top and the band's upper edge lie above
// Nyquist at 1X; the voice is de-essed about as much all the same.
TEST_F (DeEssing, At22k05And32kHzSibilanceFallsWithinOneAndAHalfDecibelsOfTheFallAt44k1)
{
    const auto excerpt = speechExcerpt();

    auto sibilanceChangeAt = [&excerpt] (double sampleRate)
    {
        const auto input = resampled (excerpt, 48000.0, sampleRate);
        auto deEsser = load ({ sampleRate, 512, 2 });
        EXPECT_NE (deEsser, nullptr);
        if (deEsser == nullptr)
            return 0.0;

        HostSignals::apply (*deEsser, deEssingSettings);
        auto output = input;
        deEsser->render (output);
        const auto change = BandEnergy::changeInDecibels (input, output, sampleRate, BandEnergy::sibilance);
        std::cout << sampleRate << " Hz: sibilance " << change << " dB\n";
        return change;
    };

    const auto at44k1 = sibilanceChangeAt (44100.0);
    EXPECT_LE (at44k1, -3.0);

    for (const double sampleRate : { 22050.0, 32000.0 })
        EXPECT_NEAR (sibilanceChangeAt (sampleRate), at44k1, 1.5) << sampleRate << " Hz";
}
