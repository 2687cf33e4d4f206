#include "engine/SCFilter.h"

#include <algorithm>
#include <cmath>

namespace SCFilter
{
namespace
{
    constexpr float logOf1kHz = 6.90775537f; // ln 1000
    constexpr float logOf20 = 2.99573183f;   // ln 20

    // The cutoff ceiling, a little below Nyquist, so the coefficients stay valid.
    float nyquistLimit (double sampleRate) noexcept
    {
        return (float) (sampleRate * 0.4999);
    }

    // Moves an edge from c * hz at high rates towards the curve p, fitted at
    // 44.1 kHz, as the rate falls to 44.1 kHz (k = 1 at or below it).
    double blendCompensation (double hz, double fittedCutoff, double c, double k) noexcept
    {
        return c * hz + k * (fittedCutoff - c * hz);
    }

    struct EdgeCoefficients
    {
        float g, h;
    };

    // tan of the prewarped cutoff, and h = 1 / (1 + g (g + R2)).
    EdgeCoefficients coefficientsFor (float cutoffHz, float radiansPerHz) noexcept
    {
        const float g = std::tan (cutoffHz * radiansPerHz);
        return { g, 1.0f / ((g + SectionState::r2) * g + 1.0f) };
    }
}

float normalisedToHz (float v) noexcept
{
    return std::exp (v * logOf20 + logOf1kHz);
}

float hzToNormalised (float hz) noexcept
{
    return (std::log (hz) - logOf1kHz) / logOf20;
}

//==============================================================================
void Filt::prepareToPlay (double newSampleRate, int newNumChannels, int newBlockSize)
{
    sampleRate = newSampleRate;
    numChannels = newNumChannels;
    blockSize = newBlockSize;

    // The rate counts too: the Linkwitz-Riley coefficients depend on it.
    if (blockSize != previousBlockSize || numChannels != previousNumChannels || sampleRate != previousSampleRate)
        prepare();

    previousBlockSize = blockSize;
    previousNumChannels = numChannels;
    previousSampleRate = sampleRate;
}

void Filt::processAutomated (float* samples, int channel, int count, ParamSmooth&, ParamSmooth&)
{
    for (int i = 0; i < count; ++i)
        samples[i] = process (samples[i], channel);
}

void Filt::processAutomated (float** channels, int count, ParamSmooth& lower, ParamSmooth& upper)
{
    for (int channel = 0; channel < numChannels; ++channel)
        processAutomated (channels[channel], channel, count, lower, upper);
}

//==============================================================================
void JuceFilter::prepare()
{
    highPassFilters.clear();
    lowPassFilters.clear();

    const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) blockSize, (juce::uint32) numChannels };

    auto makeFilter = [&spec] (juce::dsp::LinkwitzRileyFilterType type)
    {
        auto filter = std::make_unique<LinkwitzRiley>();
        filter->setType (type);
        filter->prepare (spec);
        return filter;
    };

    for (int channel = 0; channel < numChannels; ++channel)
    {
        highPassFilters.push_back (makeFilter (juce::dsp::LinkwitzRileyFilterType::highpass));
        lowPassFilters.push_back (makeFilter (juce::dsp::LinkwitzRileyFilterType::lowpass));
    }

    automatedHighPass.assign ((size_t) numChannels, {});
    automatedLowPass.assign ((size_t) numChannels, {});
}

float JuceFilter::process (float sample, int channel)
{
    auto& highPass = *highPassFilters[(size_t) channel];
    auto& lowPass = *lowPassFilters[(size_t) channel];

    highPass.snapToZero();
    lowPass.snapToZero();

    if (! bypassHighPass)
        sample = highPass.processSample (0, sample);

    if (! bypassLowPass)
        sample = lowPass.processSample (0, sample);

    return sample;
}

void JuceFilter::process (float* samples, int channel, int count)
{
    auto runOver = [samples, count] (LinkwitzRiley& filter)
    {
        for (int i = 0; i < count; ++i)
            samples[i] = filter.processSample (0, samples[i]);

        filter.snapToZero();
    };

    if (! bypassHighPass)
        runOver (*highPassFilters[(size_t) channel]);

    if (! bypassLowPass)
        runOver (*lowPassFilters[(size_t) channel]);
}

void JuceFilter::process (float** channels, int count)
{
    for (int channel = 0; channel < numChannels; ++channel)
        process (channels[channel], channel, count);
}

void JuceFilter::setHz (bool lowEdge, float hz, int channel)
{
    auto& filters = lowEdge ? highPassFilters : lowPassFilters;
    jassert (juce::isPositiveAndBelow (channel, (int) filters.size()));

    if (juce::isPositiveAndBelow (channel, (int) filters.size()))
        filters[(size_t) channel]->setCutoffFrequency (hz);
}

float JuceFilter::getHz (bool lowEdge, int channel) const
{
    const auto& filters = lowEdge ? highPassFilters : lowPassFilters;
    return filters[(size_t) channel]->getCutoffFrequency();
}

SectionState& JuceFilter::getAutomatedSection (bool lowEdge, int channel) noexcept
{
    return (lowEdge ? automatedHighPass : automatedLowPass)[(size_t) channel];
}

//==============================================================================
void JuceFilterHard2::prepareToPlay (double newSampleRate, int newNumChannels, int newBlockSize)
{
    Filt::prepareToPlay (newSampleRate, newNumChannels, newBlockSize);

    for (auto& stage : stages)
        stage.prepareToPlay (newSampleRate, newNumChannels, newBlockSize);

    scratch.assign ((size_t) (4 * blockSize), 0.0f);
    scratchUpper = scratch.data() + 2 * blockSize;
}

void JuceFilterHard2::copyBypassFlagsToStages() noexcept
{
    for (auto& stage : stages)
    {
        stage.bypassHighPass = bypassHighPass;
        stage.bypassLowPass = bypassLowPass;
    }
}

float JuceFilterHard2::process (float sample, int channel)
{
    copyBypassFlagsToStages();

    for (auto& stage : stages)
        sample = stage.process (sample, channel);

    return sample;
}

void JuceFilterHard2::process (float* samples, int channel, int count)
{
    copyBypassFlagsToStages();

    for (auto& stage : stages)
        stage.process (samples, channel, count);
}

void JuceFilterHard2::process (float** channels, int count)
{
    copyBypassFlagsToStages();

    for (auto& stage : stages)
        stage.process (channels, count);
}

double JuceFilterHard2::getCompensationFactor() const noexcept
{
    return std::min (44100.0 / sampleRate, 1.0);
}

double JuceFilterHard2::compensateLowerEdge (double f) const noexcept
{
    const double fitted = ((7.0504862531e-10 * f + 6.13333020042794e-06) * f + 0.5114601297258901) * f
                          + 176.59932634897996;
    return blendCompensation (f, fitted, 0.6, getCompensationFactor());
}

double JuceFilterHard2::compensateUpperEdge (double f) const noexcept
{
    const double fitted = f < 13785.049
                              ? ((-2.88424855213e-09 * f + 7.3624014435003e-07) * f + 1.6239621072857062) * f
                                    + 70.00576199404895
                              : f + 1255.85706185;
    return blendCompensation (f, fitted, 1.667, getCompensationFactor());
}

void JuceFilterHard2::setHz (bool lowEdge, float hz, int channel)
{
    const float normalised = hzToNormalised (hz);
    const double edgeHz = (double) normalisedToHz (normalised);
    const float compensated = (float) (lowEdge ? compensateLowerEdge (edgeHz) : compensateUpperEdge (edgeHz));

    const float atMost20kHz = normalisedToHz (std::min (hzToNormalised (compensated), 1.0f));
    const float cutoff = std::min (atMost20kHz, nyquistLimit (sampleRate));

    // An upper edge at 20 kHz leaves the band open upwards.
    if (! lowEdge)
        bypassLowPass = normalised >= 1.0f;

    copyBypassFlagsToStages();

    for (auto& stage : stages)
        stage.setHz (lowEdge, cutoff, channel);
}

void JuceFilterHard2::computeEdgeCoefficients (ParamSmooth& smoother, bool settled, bool lowEdge,
                                               float* g, float* h, int count)
{
    if (count <= 0)
        return;

    const float limit = nyquistLimit (sampleRate);
    const float radiansPerHz = (float) (3.1415927410125732 / sampleRate);

    auto coefficientsAt = [&] (float normalised)
    {
        const double edgeHz = (double) normalisedToHz (normalised);
        const float compensated = (float) (lowEdge ? compensateLowerEdge (edgeHz) : compensateUpperEdge (edgeHz));
        return coefficientsFor (std::min (compensated, limit), radiansPerHz);
    };

    if (settled)
    {
        // A smoother whose ramp starts on its target gives the same value at every
        // step, so one set of coefficients serves the whole block.
        const auto c = coefficientsAt (smoother.getNextValue());

        for (int i = 1; i < count; ++i)
            smoother.getNextValue();

        std::fill (g, g + count, c.g);
        std::fill (h, h + count, c.h);
        return;
    }

    for (int i = 0; i < count; ++i)
    {
        const auto c = coefficientsAt (smoother.getNextValue());
        g[i] = c.g;
        h[i] = c.h;
    }
}

// Runs the three sections of one edge, each on the output of the one before.
// They are interleaved per sample, which lets their recurrences overlap and
// gives the same numbers as running them one after the other. With the
// low-pass bypassed each section hears the high-pass output and the samples
// stay as they are.
void JuceFilterHard2::runAutomatedEdge (bool lowEdge, float* samples, int channel, int count,
                                        const float* g, const float* h)
{
    SectionState first = stages[0].getAutomatedSection (lowEdge, channel);
    SectionState second = stages[1].getAutomatedSection (lowEdge, channel);
    SectionState third = stages[2].getAutomatedSection (lowEdge, channel);

    if (lowEdge)
    {
        for (int i = 0; i < count; ++i)
            samples[i] = third.highPass (second.highPass (first.highPass (samples[i], g[i], h[i]), g[i], h[i]), g[i], h[i]);
    }
    else if (! bypassLowPass)
    {
        for (int i = 0; i < count; ++i)
            samples[i] = third.lowPass (second.lowPass (first.lowPass (samples[i], g[i], h[i]), g[i], h[i]), g[i], h[i]);
    }
    else
    {
        for (int i = 0; i < count; ++i)
        {
            first.lowPass (samples[i], g[i], h[i]);
            second.lowPass (samples[i], g[i], h[i]);
            third.lowPass (samples[i], g[i], h[i]);
        }
    }

    stages[0].getAutomatedSection (lowEdge, channel) = first;
    stages[1].getAutomatedSection (lowEdge, channel) = second;
    stages[2].getAutomatedSection (lowEdge, channel) = third;
}

void JuceFilterHard2::processAutomated (float* samples, int channel, int count,
                                        ParamSmooth& lower, ParamSmooth& upper)
{
    jassert (count <= blockSize);
    count = std::min (count, blockSize);

    // needsUpdate also marks the smoother as asked.
    const bool lowerSettled = ! lower.needsUpdate();
    float* lowerG = scratch.data();
    float* lowerH = lowerG + count;

    if (channel == 0)
        computeEdgeCoefficients (lower, lowerSettled, true, lowerG, lowerH, count);

    runAutomatedEdge (true, samples, channel, count, lowerG, lowerH);

    setHz (true, normalisedToHz (lower.getTargetValue()), channel);

    const bool upperSettled = ! upper.needsUpdate();
    float* upperG = scratchUpper;
    float* upperH = upperG + count;

    if (channel == 0)
        computeEdgeCoefficients (upper, upperSettled, false, upperG, upperH, count);

    runAutomatedEdge (false, samples, channel, count, upperG, upperH);

    setHz (false, normalisedToHz (upper.getTargetValue()), channel);
}
}
