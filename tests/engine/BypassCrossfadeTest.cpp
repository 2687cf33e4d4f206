// The bypass crossfade follows one trajectory in time at every Quality: the
// gains at the processing rate and the output gain at the host rate both move
// only toward the bypass, block after block, and reach half way in 1/60 s, as
// at 1X.

#include "BlockRoadDriver.h"

#include "engine/ParameterSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using P = ParameterSet;
constexpr double hostRate = 48000.0;
constexpr int hostBlock = 37;  // odd, so blocks end between the fade's round numbers
constexpr int settleBlocks = 400;
constexpr int fadeBlocks = 60;

struct Fade
{
    std::vector<float> processingGains;  // channel 0 at the processing rate
    std::vector<float> output;           // channel 0 at the host rate
    float gainBefore = 0.0f, outputBefore = 0.0f;
};

// Settles the road on the signal, switches Bypass on and records the fade.
Fade recordFade (VelmoraAudioProcessor& processor, int quality, float (*signal) (int))
{
    BlockRoadDriver::setQuality (processor, quality);
    BlockRoadDriver::prepare (processor, 2, hostRate, 512);

    juce::AudioBuffer<float> audio (2, hostBlock);
    juce::MidiBuffer midi;
    int time = 0;
    Fade fade;

    auto nextBlock = [&] (bool record)
    {
        for (int i = 0; i < hostBlock; ++i, ++time)
            for (int channel = 0; channel < 2; ++channel)
                audio.setSample (channel, i, signal (time));

        processor.processBlock (audio, midi);
        const int samples = hostBlock << quality;
        const float* gains = processor.gainBuffers[0];
        if (record)
        {
            fade.processingGains.insert (fade.processingGains.end(), gains, gains + samples);
            fade.output.insert (fade.output.end(), audio.getReadPointer (0), audio.getReadPointer (0) + hostBlock);
        }
        fade.gainBefore = gains[samples - 1];
        fade.outputBefore = audio.getSample (0, hostBlock - 1);
    };

    for (int block = 0; block < settleBlocks; ++block)
        nextBlock (false);

    processor.params[P::bypass]->setValue (1.0f);
    const Fade before = fade;
    for (int block = 0; block < fadeBlocks; ++block)
        nextBlock (true);

    fade.gainBefore = before.gainBefore;
    fade.outputBefore = before.outputBefore;
    return fade;
}

float sibilantTone (int time) { return 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 7000.0 * time / hostRate); }
float steadyLevel (int) { return 0.01f; }

// The largest step back against the fade: down for a rising series.
float largestStepBack (const std::vector<float>& values)
{
    float largest = 0.0f;
    for (size_t i = 1; i < values.size(); ++i)
        largest = std::max (largest, values[i - 1] - values[i]);
    return largest;
}
} // namespace

TEST (BypassCrossfade, GainsAtTheProcessingRateOnlyRiseAndHalveTheirDistanceIn1Over60s)
{
    for (int quality = 0; quality <= 4; ++quality)
    {
        SCOPED_TRACE (testing::Message() << "Quality index " << quality);
        VelmoraAudioProcessor processor;
        processor.params[P::thresh]->setValue (0.3f);  // -42 dB
        processor.params[P::atk]->setValue (1.0f);
        processor.params[P::rel]->setValue (1.0f);

        const auto fade = recordFade (processor, quality, sibilantTone);
        ASSERT_LT (fade.gainBefore, 0.5f) << "the tone should be de-essed";

        // The de-essed gain itself ripples a little with the tone.
        EXPECT_LT (largestStepBack (fade.processingGains), 2.0e-3f);

        // g + (1 - g) b: the fade's position from the gain it was applied to.
        const int halfWay = (int) (hostRate / 60.0) << quality;
        const float position = (fade.processingGains[(size_t) halfWay] - fade.gainBefore) / (1.0f - fade.gainBefore);
        EXPECT_NEAR (position, 0.5f, 0.02f);
    }
}

TEST (BypassCrossfade, OutputGainAtTheHostRateOnlyFallsAndHalvesItsDistanceIn1Over60s)
{
    for (int quality = 0; quality <= 4; ++quality)
    {
        SCOPED_TRACE (testing::Message() << "Quality index " << quality);
        VelmoraAudioProcessor processor;
        processor.params[P::mix]->setValue (0.0f);     // every processing stage gives its input back
        processor.params[P::output]->setValue (1.0f);  // +20 dB, faded out to 0 dB by the bypass

        const auto fade = recordFade (processor, quality, steadyLevel);
        ASSERT_NEAR (fade.outputBefore, 0.1f, 1.0e-3f);

        std::vector<float> fadeOut (fade.output);
        for (auto& sample : fadeOut)
            sample = -sample;
        EXPECT_LT (largestStepBack (fadeOut), 1.0e-6f);

        // The output stage applies (1 - b) times 20 dB.
        const int halfWay = (int) (hostRate / 60.0);
        const float position = 1.0f - std::log10 (fade.output[(size_t) halfWay] / 0.01f);
        EXPECT_NEAR (position, 0.5f, 0.02f);
    }
}
