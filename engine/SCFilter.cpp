#include "engine/SCFilter.h"

#include "engine/FourLanesMaths.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace SCFilter
{
namespace
{
    constexpr float logOf1kHz = 6.90775537f; // ln 1000
    constexpr float logOf20 = 2.99573183f;   // ln 20

    // Moves an edge from c * hz at high rates towards the curve p, fitted at
    // 44.1 kHz, as the rate falls to 44.1 kHz (k = 1 at or below it).
    double blendCompensation (double hz, double fittedCutoff, double c, double k) noexcept
    {
        return c * hz + k * (fittedCutoff - c * hz);
    }

    // The cutoffs a stage gets for band edges at f, with k the blend of getCompensationFactor.
    double lowerEdgeCompensation (double f, double k) noexcept
    {
        const double fitted = ((7.0504862531e-10 * f + 6.13333020042794e-06) * f + 0.5114601297258901) * f
                              + 176.59932634897996;
        return blendCompensation (f, fitted, 0.6, k);
    }

    double upperEdgeCompensation (double f, double k) noexcept
    {
        const double fitted = f < 13785.049
                                  ? ((-2.88424855213e-09 * f + 7.3624014435003e-07) * f + 1.6239621072857062) * f
                                        + 70.00576199404895
                                  : f + 1255.85706185;
        return blendCompensation (f, fitted, 1.667, k);
    }

    // Whole sets of four lanes.
    int paddedLength (int count) noexcept
    {
        return (count + 3) / 4 * 4;
    }

    // h = 1 / (1 + g (g + sqrt 2)) of a step whose g is tan of the prewarped cutoff.
    float hOf (float g) noexcept
    {
        return 1.0f / ((g + sqrt2) * g + 1.0f);
    }
}

void laneTangents (const float* angles, float* tangents, int count) noexcept
{
    for (int i = 0; i < count; i += 4)
        FourLanesMaths::tan (FourLanes::load (angles + i)).store (tangents + i);
}

void laneEdgeHz (const float* normalised, float* hz, int count) noexcept
{
    const auto logSpan = FourLanes::expand (logOf20);
    const auto logStart = FourLanes::expand (logOf1kHz);
    for (int i = 0; i < count; i += 4)
        FourLanesMaths::exp (FourLanes::load (normalised + i) * logSpan + logStart).store (hz + i);
}

float highestCutoffHz (double sampleRate) noexcept
{
    // Just above the highest edge at 44.1 kHz, the 20 kHz edge compensated to
    // 21.26 kHz (0.48199 of the rate), so that from 44.1 kHz up no edge is
    // held. Nearer Nyquist the tangent grows without bound, and an edge swept
    // down from there within a block rings the band out many times over.
    return (float) (sampleRate * 0.4825);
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

void JuceFilter::reset() noexcept
{
    for (auto* filters : { &highPassFilters, &lowPassFilters })
        for (auto& filter : *filters)
            filter->reset();

    for (auto* sections : { &automatedHighPass, &automatedLowPass })
        std::fill (sections->begin(), sections->end(), SectionState {});
}

bool JuceFilter::hasFiniteState() const noexcept
{
    bool finite = true;
    for (const auto* sections : { &automatedHighPass, &automatedLowPass })
        for (const auto& section : *sections)
            finite &= section.isFinite();
    return finite;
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

    // Per edge, g and h with every entry twice.
    coefficientMemory.assign ((size_t) (8 * blockSize), 0.0f);
    cutoffTangents.assign ((size_t) (2 * paddedLength (blockSize)), 0.0f);
    frames.assign ((size_t) (2 * blockSize), 0.0f);
    lowerEdge = upperEdge = {};

    // Prepared stages start from their own cutoffs again.
    appliedEdges.assign ((size_t) (2 * numChannels), {});
}

void JuceFilterHard2::reset() noexcept
{
    for (auto& stage : stages)
        stage.reset();
}

bool JuceFilterHard2::hasFiniteState() const noexcept
{
    bool finite = true;
    for (const auto& stage : stages)
        finite &= stage.hasFiniteState();
    return finite;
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
    return lowerEdgeCompensation (f, getCompensationFactor());
}

double JuceFilterHard2::compensateUpperEdge (double f) const noexcept
{
    return upperEdgeCompensation (f, getCompensationFactor());
}

void JuceFilterHard2::setHz (bool lowEdge, float hz, int channel)
{
    // The block road sets both edges every block; an edge that stays where it
    // is needs none of the logarithms and tangents below.
    const int entry = 2 * channel + (lowEdge ? 0 : 1);
    auto* applied = juce::isPositiveAndBelow (entry, (int) appliedEdges.size()) ? &appliedEdges[(size_t) entry] : nullptr;
    if (applied != nullptr && applied->hz == hz)
    {
        if (! lowEdge)
            bypassLowPass = applied->opensUpwards;

        copyBypassFlagsToStages();
        return;
    }

    const float normalised = hzToNormalised (hz);
    const double edgeHz = (double) normalisedToHz (normalised);
    const float compensated = (float) (lowEdge ? compensateLowerEdge (edgeHz) : compensateUpperEdge (edgeHz));

    const float atMost20kHz = normalisedToHz (std::min (hzToNormalised (compensated), 1.0f));
    const float cutoff = std::min (atMost20kHz, highestCutoffHz (sampleRate));

    // An upper edge at 20 kHz leaves the band open upwards.
    if (! lowEdge)
        bypassLowPass = normalised >= 1.0f;

    copyBypassFlagsToStages();

    for (auto& stage : stages)
        stage.setHz (lowEdge, cutoff, channel);

    if (applied != nullptr)
        *applied = { hz, normalised >= 1.0f };
}

JuceFilterHard2::EdgeCoefficients JuceFilterHard2::computeEdgeCoefficients (ParamSmooth& smoother, bool settled,
                                                                           bool lowEdge, float* g, float* h, int count)
{
    EdgeCoefficients edge;
    edge.count = count;
    edge.g = g;
    edge.h = h;

    if (count <= 0)
        return edge;

    // A smoother whose ramp starts on its target gives the same value at every
    // step, so one set of coefficients serves the whole block.
    const int moving = settled ? 1 : count;
    const float limit = highestCutoffHz (sampleRate);
    const float radiansPerHz = (float) (3.1415927410125732 / sampleRate);

    // Each sample's edge in Hz, the prewarped angle of its cutoff, the tangent, then h.
    float* tangents = cutoffTangents.data();
    float* hs = tangents + paddedLength (blockSize);
    smoother.fillRamp (tangents, moving);
    smoother.skip (count - moving);

    float* const padding = tangents + moving;
    float* const paddedEnd = tangents + paddedLength (moving);
    std::fill (padding, paddedEnd, 0.0f);
    edgeHzOf (tangents, tangents, moving);

    const double blend = getCompensationFactor();
    const auto angleOf = [=] (double cutoffHz) { return std::min ((float) cutoffHz, limit) * radiansPerHz; };
    if (lowEdge)
        for (int i = 0; i < moving; ++i)
            tangents[i] = angleOf (lowerEdgeCompensation ((double) tangents[i], blend));
    else
        for (int i = 0; i < moving; ++i)
            tangents[i] = angleOf (upperEdgeCompensation ((double) tangents[i], blend));

    std::fill (padding, paddedEnd, 0.0f);
    tangentsOf (tangents, tangents, moving);

    for (int i = 0; i < moving; ++i)
        hs[i] = hOf (tangents[i]);

    if (settled)
    {
        edge.constant = stepCoefficients (tangents[0], hs[0]);
        return edge;
    }

    edge.settled = false;
    for (int i = 0; i < count; ++i)
    {
        const int k = 2 * (count - 1 - i);
        g[k] = g[k + 1] = tangents[i];
        h[k] = h[k + 1] = hs[i];
    }

    return edge;
}

// The band's six sections for two channels, as twelve second-order steps in a
// pipeline: at tick i, step k of the chain works on sample i - k, fed by what
// step k - 1 gave out at tick i - 1. Within a tick the twelve recursions are
// then independent, so the CPU overlaps them, and 24 lanes (lane 2k + c is
// step k of channel c) fill six four-lane registers: register r is section r,
// the first three the high-pass sections, the last three the low-pass ones.
// Every lane does the operations of the step formulas in their order, so the
// result is the same to the bit as running the sections one after another,
// channel by channel.
//
// The samples come and go as frames of two floats, one per channel. With the
// low-pass bypassed (tapped), each low-pass section hears the high-pass output
// rather than the section before it, and the frames keep the high-pass output.
struct JuceFilterHard2::Chain
{
    static constexpr int sections = 6;
    static constexpr int steps = 2 * sections;
    static constexpr int lanes = 2 * steps;
    static constexpr int highPassSteps = steps / 2;
    static constexpr int depth = steps - 1; // how many ticks the last step trails the first

    float s1[lanes] {}, s2[lanes] {}, out[lanes] {};

    template <bool tapped>
    void run (float* frames, int count, const EdgeCoefficients& lower, const EdgeCoefficients& upper) noexcept
    {
        int i = 0;
        for (; i < std::min (depth, count); ++i)
            runPartialStep<tapped> (frames, i, count, lower, upper);

        if (count > depth)
        {
            if (lower.settled && upper.settled)
                runFullSteps<tapped> (frames, depth, count, SettledLanes::of (lower), SettledLanes::of (upper));
            else
                runFullSteps<tapped> (frames, depth, count, RampingLanes::of (lower), RampingLanes::of (upper));

            i = count;
        }

        for (; i < count + depth; ++i)
            runPartialStep<tapped> (frames, i, count, lower, upper);
    }

private:
    struct SettledLanes
    {
        StepCoefficients<FourLanes> c;

        static SettledLanes of (const EdgeCoefficients& edge) noexcept
        {
            const auto& c = edge.constant;
            return { { FourLanes::expand (c.g), FourLanes::expand (c.h), FourLanes::expand (c.gPlusR2),
                       FourLanes::expand (c.twoG) } };
        }

        const StepCoefficients<FourLanes>& at (int, int) const noexcept { return c; }
    };

    struct RampingLanes
    {
        const float* g;
        const float* h;
        int count;

        static RampingLanes of (const EdgeCoefficients& edge) noexcept { return { edge.g, edge.h, edge.count }; }

        StepCoefficients<FourLanes> at (int i, int section) const noexcept
        {
            const int k = 2 * (count - 1 - i) + 4 * section;
            const auto gLanes = FourLanes::load (g + k);
            return { gLanes, FourLanes::load (h + k), gLanes + FourLanes::expand (sqrt2), gLanes * FourLanes::expand (2.0f) };
        }
    };

    // Whether a step takes its input from the frames: the first step always,
    // and with the low-pass bypassed the first steps of the second and third
    // low-pass sections, which hear the high-pass output stored there. The
    // first low-pass section hears it straight from the step before it.
    static constexpr bool hearsFrames (bool tapped, int step) noexcept
    {
        return step == 0 || (tapped && step > highPassSteps && step % 2 == 0);
    }

    static constexpr int outputStep (bool tapped) noexcept { return tapped ? highPassSteps - 1 : steps - 1; }

    // Ticks from depth to count - 1 keep every step of the chain busy.
    template <bool tapped, typename Lower, typename Upper>
    void runFullSteps (float* frames, int from, int to, const Lower& lower, const Upper& upper) noexcept
    {
        runFullSteps<tapped> (frames, from, to, lower, upper, std::make_index_sequence<sections>());
    }

    using Registers = std::array<FourLanes, sections>;

    // The registers are named by constant indices only, so that the compiler
    // keeps each in a register of its own rather than in an array in memory
    // that every tick would store again.
    template <bool tapped, typename Lower, typename Upper, std::size_t... r>
    void runFullSteps (float* frames, int from, int to, const Lower& lower, const Upper& upper,
                       std::index_sequence<r...>) noexcept
    {
        Registers s1Lanes { FourLanes::load (s1 + 4 * r)... };
        Registers s2Lanes { FourLanes::load (s2 + 4 * r)... };
        Registers outLanes { FourLanes::load (out + 4 * r)... };

        for (int i = from; i < to; ++i)
        {
            const Registers in { inputOf<tapped, r> (frames, i, outLanes)... };
            ((std::get<r> (outLanes) = sectionStep<r> (std::get<r> (in), std::get<r> (s1Lanes), std::get<r> (s2Lanes),
                                                       i, lower, upper)), ...);

            constexpr int last = outputStep (tapped);
            std::get<last / 2> (outLanes).storeUpperPair (frames + 2 * (i - last));
        }

        (std::get<r> (s1Lanes).store (s1 + 4 * r), ...);
        (std::get<r> (s2Lanes).store (s2 + 4 * r), ...);
        (std::get<r> (outLanes).store (out + 4 * r), ...);
    }

    // Frame i - 1 then frame i: the upper pair is sample i of both channels.
    template <bool tapped, std::size_t r>
    static FourLanes inputOf (const float* frames, int i, const Registers& outLanes) noexcept
    {
        constexpr int firstStep = 2 * (int) r;
        if constexpr (hearsFrames (tapped, firstStep))
            return FourLanes::join (FourLanes::load (frames + 2 * (i - firstStep) - 2), std::get<r> (outLanes));
        else
            return FourLanes::join (std::get<r - 1> (outLanes), std::get<r> (outLanes));
    }

    // The first three registers are high-pass sections, the last three low-pass ones.
    template <std::size_t r, typename Lower, typename Upper>
    static FourLanes sectionStep (const FourLanes& in, FourLanes& s1Lanes, FourLanes& s2Lanes, int i,
                                  const Lower& lower, const Upper& upper) noexcept
    {
        if constexpr (r < sections / 2)
            return highPassStep (in, s1Lanes, s2Lanes, lower.at (i, (int) r));
        else
            return lowPassStep (in, s1Lanes, s2Lanes, upper.at (i, (int) r));
    }

    // The ticks while the chain fills and drains, lane by lane: only the steps
    // whose sample lies inside the block move.
    template <bool tapped>
    void runPartialStep (float* frames, int i, int count, const EdgeCoefficients& lower,
                         const EdgeCoefficients& upper) noexcept
    {
        // From the last step down, so each step still finds what the one before
        // it gave out at the previous tick.
        for (int k = steps - 1; k >= 0; --k)
        {
            const int sample = i - k;
            if (sample < 0 || sample >= count)
                continue;

            const bool highPass = k < highPassSteps;
            const auto c = (highPass ? lower : upper).atSample (sample);

            for (int channel = 0; channel < 2; ++channel)
            {
                const int lane = 2 * k + channel;
                const float x = hearsFrames (tapped, k) ? frames[2 * sample + channel] : out[lane - 2];
                out[lane] = highPass ? highPassStep (x, s1[lane], s2[lane], c) : lowPassStep (x, s1[lane], s2[lane], c);

                if (k == outputStep (tapped))
                    frames[2 * sample + channel] = out[lane];
            }
        }
    }
};

void JuceFilterHard2::loadChain (Chain& chain, int firstChannel, int channelCount)
{
    for (int c = 0; c < channelCount; ++c)
        for (int k = 0; k < Chain::steps; ++k)
        {
            const auto& section = sectionOfStep (k, firstChannel + c);
            const int lane = 2 * k + c;
            chain.s1[lane] = k % 2 == 0 ? section.s1 : section.s3;
            chain.s2[lane] = k % 2 == 0 ? section.s2 : section.s4;
        }
}

void JuceFilterHard2::storeChain (const Chain& chain, int firstChannel, int channelCount)
{
    for (int c = 0; c < channelCount; ++c)
        for (int k = 0; k < Chain::steps; ++k)
        {
            auto& section = sectionOfStep (k, firstChannel + c);
            const int lane = 2 * k + c;
            (k % 2 == 0 ? section.s1 : section.s3) = chain.s1[lane];
            (k % 2 == 0 ? section.s2 : section.s4) = chain.s2[lane];
        }
}

SectionState& JuceFilterHard2::sectionOfStep (int step, int channel)
{
    const int section = step / 2;
    const bool highPass = section < 3;
    return stages[(size_t) (highPass ? section : section - 3)].getAutomatedSection (highPass, channel);
}

// The band of one or two channels.
void JuceFilterHard2::runPair (float* const* channels, int firstChannel, int channelCount, bool lowPassBypassed,
                               int count)
{
    jassert (channelCount == 1 || channelCount == 2);

    float* interleaved = frames.data();
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 2; ++c)
            interleaved[2 * i + c] = c < channelCount ? channels[c][i] : 0.0f;

    Chain chain;
    loadChain (chain, firstChannel, channelCount);

    if (lowPassBypassed)
        chain.run<true> (interleaved, count, lowerEdge, upperEdge);
    else
        chain.run<false> (interleaved, count, lowerEdge, upperEdge);

    storeChain (chain, firstChannel, channelCount);

    for (int c = 0; c < channelCount; ++c)
        for (int i = 0; i < count; ++i)
            channels[c][i] = interleaved[2 * i + c];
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

    // Only channel 0 moves the smoothers; the channels after it reuse the
    // coefficients it left, for the same count of samples.
    float* lowerMemory = coefficientMemory.data();
    float* upperMemory = lowerMemory + 4 * blockSize;
    if (firstChannel != 0)
    {
        jassert (count == lowerEdge.count);
        count = std::min (count, lowerEdge.count);
    }
    else
    {
        lowerEdge = computeEdgeCoefficients (lower, lowerSettled, true, lowerMemory, lowerMemory + 2 * blockSize, count);
        upperEdge = computeEdgeCoefficients (upper, upperSettled, false, upperMemory, upperMemory + 2 * blockSize, count);

        // The pipeline reads both edges the same way; a settled edge beside a
        // ramping one is spread out per sample too.
        if (lowerEdge.settled != upperEdge.settled)
            (lowerEdge.settled ? lowerEdge : upperEdge).spreadPerSample();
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
        runPair (channels, firstChannel, 1, bypassFound, count);
        done = 1;
    }

    for (; done < channelCount; done += 2)
        runPair (channels + done, firstChannel + done, std::min (channelCount - done, 2), bypassLowPass, count);
}
}
