// The block road's moving parameters take their band edges' exponentials and
// tangents, Attack's and Release's powers, and the gain computer's curve in
// four lanes, and the detectors' coefficients from an exp of our own. Here the
// whole road runs beside a second processor that takes them from std::exp and
// std::tan per sample, std::pow per value, and the curve per sample in double
// with std::log and std::exp: stereo, 48 kHz, every Quality,
// from the default and from acting settings, with every detection and band
// parameter ramping, often to exactly 0 or 1, over odd block lengths as well
// as powers of two, and settled blocks between the moves. The outputs must agree within 1e-6 of full scale.

#include "BlockRoadDriver.h"
#include "RandomDraws.h"

#include "engine/ParameterSet.h"
#include "engine/SCFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

namespace
{
using P = ParameterSet;

constexpr float fullScaleTolerance = 1.0e-6f;
constexpr float actingThreshold = 0.3f; // Processing at -42 dB
constexpr P::Index movingParameters[] = { P::thresh, P::knee, P::ratio, P::freqLo, P::freqHi, P::atk, P::rel };
constexpr int blockLengths[] = { 512, 1, 7, 256, 333, 64, 511, 3, 128, 97 };
constexpr int blocksPerRun = 60;

void libmTangents (const float* angles, float* tangents, int count)
{
    for (int i = 0; i < count; ++i)
        tangents[i] = std::tan (angles[i]);
}

void libmEdgeHz (const float* normalised, float* hz, int count)
{
    for (int i = 0; i < count; ++i)
        hz[i] = SCFilter::normalisedToHz (normalised[i]);
}

void libmCoefficients (const float* timesMs, double* coefficients, int count, double sampleRate)
{
    for (int i = 0; i < count; ++i)
        coefficients[i] = AudioDetector::coefficientFor ((double) timesMs[i], sampleRate);
}

// The forms the lanes stand in for, as the road computed them before.
bool useLibmForms (VelmoraAudioProcessor& processor)
{
    processor.detectorCoefficientsOf = libmCoefficients;

    processor.paramSmoothers[P::atk].mapping = ParamSmooth::eachValue (P::attackMs);
    processor.paramSmoothers[P::rel].mapping = ParamSmooth::eachValue (P::releaseMs);

    for (int channel = 0; channel < processor.numChannels; ++channel)
        processor.dynamics[channel].rampCurveInLanes = false;

    auto* band = dynamic_cast<SCFilter::JuceFilterHard2*> (processor.sideChainFilter.get());
    if (band == nullptr)
        return false;

    band->edgeHzOf = libmEdgeHz;
    band->tangentsOf = libmTangents;
    return true;
}

// Loud noise, full of sibilant highs, in bursts between quieter stretches and silence.
void fillSignal (juce::AudioBuffer<float>& audio, juce::Random& random)
{
    const float levels[] = { 0.9f, 0.3f, 0.03f, 0.0f, 1.0f };
    const float level = levels[random.nextInt ((int) std::size (levels))];

    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample (channel, i, level * (2.0f * random.nextFloat() - 1.0f));
}

// Near the settings' own values mostly, at either end of the range often.
float nextValue (float settled, juce::Random& random)
{
    if (random.nextInt (3) == 0)
        return RandomDraws::normalisedValue (random);

    return juce::jlimit (0.0f, 1.0f, settled + 0.1f * (2.0f * random.nextFloat() - 1.0f));
}

// The largest difference between the two processors' outputs over one run.
float largestDifference (int quality, bool acting)
{
    VelmoraAudioProcessor lanes, libm;
    float settled[std::size (movingParameters)] {};

    for (auto* processor : { &lanes, &libm })
    {
        if (acting)
            processor->params[P::thresh]->setValue (actingThreshold);

        BlockRoadDriver::setQuality (*processor, quality);
        BlockRoadDriver::prepare (*processor, 2, 48000.0, 512);
    }

    if (! useLibmForms (libm))
    {
        ADD_FAILURE() << "the band is not the one with moving edges";
        return 0.0f;
    }

    for (size_t k = 0; k < std::size (movingParameters); ++k)
        settled[k] = lanes.params[movingParameters[k]]->getValue();

    juce::Random random (7919 * quality + (acting ? 1 : 0));
    juce::AudioBuffer<float> storage (2, 512), expectedStorage (2, 512);
    float largest = 0.0f;

    for (int block = 0; block < blocksPerRun; ++block)
    {
        // Every fourth block leaves the parameters where they are.
        if (block % 4 != 3)
            for (size_t k = 0; k < std::size (movingParameters); ++k)
            {
                const float value = nextValue (settled[k], random);
                lanes.params[movingParameters[k]]->setValue (value);
                libm.params[movingParameters[k]]->setValue (value);
            }

        const int length = blockLengths[block % (int) std::size (blockLengths)];
        juce::AudioBuffer<float> audio (storage.getArrayOfWritePointers(), 2, length);
        juce::AudioBuffer<float> expected (expectedStorage.getArrayOfWritePointers(), 2, length);
        fillSignal (audio, random);
        largest = std::max (largest, BlockRoadDriver::processSideBySide (lanes, audio, libm, expected));
    }

    return largest;
}
} // namespace

class ProcessBlockMovingMaths : public ::testing::TestWithParam<int>
{
};

TEST_P (ProcessBlockMovingMaths, LaneFormsStayWithinOneMillionthOfFullScaleOfTheLibmForms)
{
    const int quality = GetParam();

    for (const bool acting : { false, true })
    {
        const float largest = largestDifference (quality, acting);
        std::cout << "Quality " << quality << (acting ? ", acting" : ", defaults") << ": largest difference " << largest
                  << std::endl;

        EXPECT_LE (largest, fullScaleTolerance) << (acting ? "acting" : "defaults");

        // Outputs that never differ would mean the second processor ran the lanes too.
        EXPECT_GT (largest, 0.0f) << (acting ? "acting" : "defaults");
    }
}

INSTANTIATE_TEST_SUITE_P (EveryQuality, ProcessBlockMovingMaths, ::testing::Range (0, 5));
