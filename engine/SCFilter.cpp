#include "engine/SCFilter.h"

#include <algorithm>
#include <cmath>

namespace SCFilter
{
using Lanes = juce::dsp::SIMDRegister<float>;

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
    processAutomatedChannels (channels, 0, numChannels, count, lower, upper);
}

void Filt::processAutomatedChannels (float* const* channels, int firstChannel, int channelCount, int count,
                                     ParamSmooth& lower, ParamSmooth& upper)
{
    for (int c = 0; c < channelCount; ++c)
        processAutomated (channels[c], firstChannel + c, count, lower, upper);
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

    laneFrameMemory.assign ((size_t) blockSize * Lanes::size() + Lanes::size(), 0.0f);
    laneFrames = Lanes::getNextSIMDAlignedPtr (laneFrameMemory.data());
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

// The six sections of up to Lanes::size() channels, one channel per lane.
struct JuceFilterHard2::LaneBand
{
    Section<Lanes> highPass[3], lowPass[3];
};

namespace
{
    void loadLane (Section<Lanes>& lanes, size_t lane, const SectionState& channel) noexcept
    {
        lanes.s1.set (lane, channel.s1);
        lanes.s2.set (lane, channel.s2);
        lanes.s3.set (lane, channel.s3);
        lanes.s4.set (lane, channel.s4);
    }

    void storeLane (const Section<Lanes>& lanes, size_t lane, SectionState& channel) noexcept
    {
        channel.s1 = lanes.s1.get (lane);
        channel.s2 = lanes.s2.get (lane);
        channel.s3 = lanes.s3.get (lane);
        channel.s4 = lanes.s4.get (lane);
    }
}

JuceFilterHard2::LaneBand JuceFilterHard2::loadBand (int firstChannel, int channelCount)
{
    LaneBand band;

    for (int c = 0; c < channelCount; ++c)
        for (size_t k = 0; k < stages.size(); ++k)
        {
            loadLane (band.highPass[k], (size_t) c, stages[k].getAutomatedSection (true, firstChannel + c));
            loadLane (band.lowPass[k], (size_t) c, stages[k].getAutomatedSection (false, firstChannel + c));
        }

    return band;
}

void JuceFilterHard2::storeBand (const LaneBand& band, int firstChannel, int channelCount)
{
    for (int c = 0; c < channelCount; ++c)
        for (size_t k = 0; k < stages.size(); ++k)
        {
            storeLane (band.highPass[k], (size_t) c, stages[k].getAutomatedSection (true, firstChannel + c));
            storeLane (band.lowPass[k], (size_t) c, stages[k].getAutomatedSection (false, firstChannel + c));
        }
}

// Runs the band of a group of channels, one channel per SIMD lane, so that
// the channels share every instruction. Per edge the three sections run in one
// loop, each on the output of the one before; each section's recursion waits on
// its own previous sample, and in one loop the CPU overlaps the three. Every
// lane does the operations of the step formulas in their order, so the result
// is the same to the bit as running the sections one after another, channel by
// channel. With the low-pass bypassed each low-pass section hears the high-pass
// output, and the samples leave as the high-pass cascade made them.
//
// The edges run as two loops: one loop over all six sections would chain six
// sections within every sample, more waiting work than the CPU holds in flight,
// and measures slower.
//
// The samples are interleaved into frames of lanes before the loops and taken
// back after them: filling a register from single floats stored just before
// would make every sample wait for the previous one to finish.
void JuceFilterHard2::runBands (float* const* channels, int firstChannel, int channelCount,
                                bool lowPassBypassed, int count)
{
    constexpr int lanes = (int) Lanes::size();
    jassert (channelCount <= lanes);

    float* frames = laneFrames;
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < lanes; ++c)
            frames[i * lanes + c] = c < channelCount ? channels[c][i] : 0.0f;

    auto band = loadBand (firstChannel, channelCount);
    const float* lowerG = scratch.data();
    const float* lowerH = lowerG + count;
    const float* upperG = scratchUpper;
    const float* upperH = upperG + count;

    for (int i = 0; i < count; ++i)
    {
        auto x = Lanes::fromRawArray (frames + i * lanes);
        const auto g = Lanes::expand (lowerG[i]), h = Lanes::expand (lowerH[i]);

        for (auto& section : band.highPass)
            x = section.highPass (x, g, h);

        x.copyToRawArray (frames + i * lanes);
    }

    for (int i = 0; i < count; ++i)
    {
        const auto x = Lanes::fromRawArray (frames + i * lanes);
        const auto g = Lanes::expand (upperG[i]), h = Lanes::expand (upperH[i]);
        auto y = x;

        for (auto& section : band.lowPass)
            y = section.lowPass (lowPassBypassed ? x : y, g, h);

        if (! lowPassBypassed)
            y.copyToRawArray (frames + i * lanes);
    }

    storeBand (band, firstChannel, channelCount);

    for (int c = 0; c < channelCount; ++c)
        for (int i = 0; i < count; ++i)
            channels[c][i] = frames[i * lanes + c];
}

void JuceFilterHard2::processAutomated (float* samples, int channel, int count,
                                        ParamSmooth& lower, ParamSmooth& upper)
{
    processAutomatedChannels (&samples, channel, 1, count, lower, upper);
}

void JuceFilterHard2::processAutomatedChannels (float* const* channels, int firstChannel, int channelCount, int count,
                                                ParamSmooth& lower, ParamSmooth& upper)
{
    jassert (count <= blockSize);
    count = std::min (count, blockSize);

    // needsUpdate also marks the smoother as asked.
    const bool lowerSettled = ! lower.needsUpdate();
    const bool upperSettled = ! upper.needsUpdate();

    if (firstChannel == 0)
    {
        computeEdgeCoefficients (lower, lowerSettled, true, scratch.data(), scratch.data() + count, count);
        computeEdgeCoefficients (upper, upperSettled, false, scratchUpper, scratchUpper + count, count);
    }

    // The upper edge's setHz moves the low-pass bypass to this block's Frequency Hi.
    // Channel by channel that happens at the end of each channel's pass, so the
    // first channel runs with the flag it found and the channels after it with
    // the new one.
    const bool bypassFound = bypassLowPass;
    for (int c = 0; c < channelCount; ++c)
    {
        setHz (true, normalisedToHz (lower.getTargetValue()), firstChannel + c);
        setHz (false, normalisedToHz (upper.getTargetValue()), firstChannel + c);
    }

    int done = 0;
    if (bypassFound != bypassLowPass && channelCount > 0)
    {
        runBands (channels, firstChannel, 1, bypassFound, count);
        done = 1;
    }

    for (; done < channelCount; done += (int) Lanes::size())
        runBands (channels + done, firstChannel + done, std::min (channelCount - done, (int) Lanes::size()),
                  bypassLowPass, count);
}
}
