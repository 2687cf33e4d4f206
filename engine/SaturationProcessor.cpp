/*
 * Rounds peaks with a gain drawn from how each sample compares with the smoothed level of its own
 * polarity. In process, a sample drives four chained one-poles, the last feeds curveGain, two more
 * smooth that gain, and amount blends it in. prepare has to come first, as it allocates the block
 * that channelStates points into.
 */
#include "engine/SaturationProcessor.h"

#include "engine/FiniteValues.h"

#include <algorithm>
#include <cmath>

void SaturationProcessor::prepare (double newSampleRate, int newNumChannels)
{
    if (newSampleRate != sampleRate || newNumChannels != numChannels)
    {
        sampleRate = newSampleRate;
        numChannels = newNumChannels;
        stateMemory.allocate ((size_t) (numChannels * statesPerChannel), true);
        channelStates.allocate ((size_t) numChannels, false);

        for (int channel = 0; channel < numChannels; ++channel)
            channelStates[channel] = stateMemory + channel * statesPerChannel;
    }

    // Each one-pole halves its remaining distance every 0.085 / 3 ms.
    smoothingCoefficient = (float) (1.0 - std::pow (2.0, -1.0 / (newSampleRate * 0.001 * 0.085 / 3.0)));
}

void SaturationProcessor::reset() noexcept
{
    std::fill (stateMemory.get(), stateMemory.get() + numChannels * statesPerChannel, 0.0f);
}

bool SaturationProcessor::hasFiniteState() const noexcept
{
    return FiniteValues::all (stateMemory.get(), numChannels * statesPerChannel);
}

void SaturationProcessor::process (float& sample, int channel)
{
    jassert (juce::isPositiveAndBelow (channel, numChannels));
    auto* s = channelStates[channel];
    const auto k = smoothingCoefficient;
    const auto x = sample;

    // Each stage reads the value the stage before it has just taken for this sample, so reordering
    // these lines would add delay.
    s[pos1] += (std::max (x, 0.0f) - s[pos1]) * k;
    s[neg1] += (std::max (-x, 0.0f) - s[neg1]) * k;
    s[pos2] += (s[pos1] - s[pos2]) * k;
    s[neg2] += (s[neg1] - s[neg2]) * k;
    s[pos3] += (s[pos2] - s[pos3]) * k;
    s[neg3] += (s[neg2] - s[neg3]) * k;
    s[pos4] += (s[pos3] - s[pos4]) * k;
    s[neg4] += (s[neg3] - s[neg4]) * k;

    // The polarity not in use aims for 1, so its gain recovers meanwhile.
    const auto rawPos = x > 0.0f ? curveGain (x, s[pos4]) : 1.0f;
    const auto rawNeg = x > 0.0f ? 1.0f : curveGain (-x, s[neg4]);

    s[gainPos1] += (rawPos - s[gainPos1]) * k;
    s[gainNeg1] += (rawNeg - s[gainNeg1]) * k;
    s[gainPos2] += (s[gainPos1] - s[gainPos2]) * k;
    s[gainNeg2] += (s[gainNeg1] - s[gainNeg2]) * k;

    const auto gain = x > 0.0f ? s[gainPos2] : s[gainNeg2];
    // With amount 0.5 and gain 0.8 the factor is 0.5 * 0.2 + 0.8 = 0.9; amount 0 gives 1.
    sample = x * ((1.0f - amount) * (1.0f - gain) + gain);
}

// (e / d) atan (|x| d / e) / |x|: close to 1 while |x| d is small against the
// envelope e, falling as the sample rises above it. NaN (0 / 0) counts as 1.
float SaturationProcessor::curveGain (float magnitude, float envelope) const
{
    // Drive 1, magnitude 1 and envelope 0.5 give 0.5 * atan (2), about 0.55.
    const auto gain = std::abs ((envelope / drive) * std::atan (magnitude * drive / envelope) / std::max (magnitude, 1e-16f));
    return std::isnan (gain) ? 1.0f : gain;
}
