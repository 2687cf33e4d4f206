#include "engine/PluginProcessor.h"

#include "engine/FiniteValues.h"
#include "engine/ParameterSet.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The signal path. The gain computers only produce per-sample gains; look-ahead,
// stereo link, mix and bypass all act on those gains, which finally multiply the
// signal at the processing rate. The detection band is only the detectors' input
// and the "Filter" audition's output, so no dry copy of the signal is kept.

namespace
{
    constexpr float midSideScale = 0.70710683f; // one ulp above the float nearest to sqrt(1/2)

    enum AuditionChoice
    {
        auditionOff = 0,
        auditionDifference = 1,
        auditionFilter = 2
    };

    using P = ParameterSet;

    float dbToGain (float db)                 { return std::pow (10.0f, db * 0.05f); }
    float saturationDrive (float normalised)  { return dbToGain ((1.0f - normalised) * -42.0f); }

    bool isSwitchedOn (const juce::AudioProcessorParameter* parameter)
    {
        return parameter->getValue() >= 0.5f;
    }

    int choiceIndex (juce::AudioProcessorParameter* parameter)
    {
        return static_cast<juce::AudioParameterChoice*> (parameter)->getIndex();
    }

    // Turns the first two channels into mid and side, or back: the same operation both ways.
    void swapMidSide (float* left, float* right, float* mid, float* side, int numSamples)
    {
        juce::FloatVectorOperations::add (mid, left, right, numSamples);
        juce::FloatVectorOperations::multiply (mid, midSideScale, numSamples);
        juce::FloatVectorOperations::subtract (side, left, right, numSamples);
        juce::FloatVectorOperations::multiply (side, midSideScale, numSamples);
        juce::FloatVectorOperations::copy (left, mid, numSamples);
        juce::FloatVectorOperations::copy (right, side, numSamples);
    }

    // The high cut's low-pass moves its state s by s += 2G (x - s), with
    // G = g / (1 + g) and g = tan (pi fc / fs), so each sample scales what the
    // state held by (1 - g) / (1 + g). Fed only the last this many samples of a
    // block, it ends the block within 1e-6 of full scale (half of that times
    // the widest gap, two full scales, between two states) of its state after
    // the whole block. Slow decays ask for more than any block holds.
    int hiCutMemoryLength (double cutoffHz, double sampleRate)
    {
        constexpr double forgottenPart = 0.5e-6;
        const double g = std::tan (juce::MathConstants<double>::pi * cutoffHz / sampleRate);
        const double decay = std::abs ((1.0 - g) / (1.0 + g));

        if (decay <= forgottenPart)
            return 1;

        if (! (decay < 1.0))
            return std::numeric_limits<int>::max();

        const double length = std::ceil (std::log (forgottenPart) / std::log (decay));
        return (int) std::min (length, (double) std::numeric_limits<int>::max());
    }

    // Replaces infinite and NaN samples by silence; returns false when there were any.
    bool silenceNonFiniteSamples (juce::AudioBuffer<float>& buffer, int numChannelsToCheck)
    {
        bool allFinite = true;
        for (int channel = 0; channel < numChannelsToCheck; ++channel)
            allFinite &= FiniteValues::silenceOthers (buffer.getWritePointer (channel), buffer.getNumSamples());
        return allFinite;
    }
}

//==============================================================================
void VelmoraAudioProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    hostMaximumBlockSize = maximumBlockSize;
    prepareSignalPath (sampleRate, maximumBlockSize);
}

void VelmoraAudioProcessor::releaseResources() {}

void VelmoraAudioProcessor::prepareSignalPath (double sampleRate, int hostBlockSize)
{
    oversamplingOrder = choiceIndex (params[P::oversample]);
    const int factor = 1 << oversamplingOrder;
    numChannels = getTotalNumInputChannels();
    processingSampleRate = factor * sampleRate;
    processingBlockSize = hostBlockSize << oversamplingOrder;

    prepareWorkStorage();
    prepareOversampler (hostBlockSize);

    // A longer block at the same rate and width only needs a band with room for
    // it; the gain computers keep their state.
    if (numChannels != preparedNumChannels || processingSampleRate != preparedSampleRate)
        prepareDetection();
    else if (processingBlockSize != preparedBlockSize && sideChainFilter != nullptr)
        sideChainFilter->prepareToPlay (processingSampleRate, numChannels, processingBlockSize);

    meterValueTimer2.prepareToPlay (sampleRate, hostBlockSize, numChannels, 60.0);
    meterValueTimer1.prepareToPlay (sampleRate, hostBlockSize, numChannels, 60.0);
    meterValueTimer3.prepareToPlay (sampleRate, hostBlockSize, 1, 60.0);
    meterValueTimer3.setHoldValue (0.0f);

    hiCutFilter.prepare ({ processingSampleRate, (juce::uint32) processingBlockSize, (juce::uint32) numChannels });
    hiCutFilter.reset();
    hiCutFilter.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
    hiCutProbe = hiCutFilter;

    saturatorBacklog.prepare (numChannels, processingSampleRate);
    saturator.prepare (processingSampleRate, numChannels);
    saturator.drive = saturationDrive (params[P::saturation]->getValue());
    saturator.amount = params[P::mix]->getValue();

    if (lookAhead.prepare (processingSampleRate, numChannels, processingBlockSize))
        lookAhead.reset();

    bypassCoefficient = 1.0f - std::pow (2.0f, (float) (-bypassFadeRate / processingSampleRate));
    bypassTarget = bypassGain = isSwitchedOn (params[P::bypass]) ? 1.0f : 0.0f;

    updateLatency();

    preparedBlockSize = processingBlockSize;
    preparedNumChannels = numChannels;
    preparedSampleRate = processingSampleRate;
}

void VelmoraAudioProcessor::prepareWorkStorage()
{
    const int sliceSize = processingBlockSize;
    const int requiredSize = (numChannels + 2) * 2 * sliceSize;

    if (requiredSize == workBufferSize && numChannels == preparedNumChannels)
        return;

    workBufferSize = requiredSize;
    workMemory.calloc ((size_t) requiredSize);
    sideChainBuffers.calloc ((size_t) numChannels);
    gainBuffers.calloc ((size_t) numChannels);
    workChannels.calloc ((size_t) numChannels);

    static_assert (P::count <= 32, "filledRamps holds one bit per smoother");
    rampMemory.calloc ((size_t) ((P::count + 2) * sliceSize));
    bypassTrajectory = rampMemory + P::count * sliceSize;
    derivedRamp = bypassTrajectory + sliceSize;
    attackCoefficientRamp.calloc ((size_t) sliceSize);
    releaseCoefficientRamp.calloc ((size_t) sliceSize);

    auto* slice = workMemory.get();
    for (int channel = 0; channel < numChannels; ++channel, slice += sliceSize)
        sideChainBuffers[channel] = slice;
    levelBuffer = slice;
    slice += sliceSize;
    for (int channel = 0; channel < numChannels; ++channel, slice += sliceSize)
        gainBuffers[channel] = slice;
    linkedGain = slice;
    midBuffer = slice + sliceSize;
    sideBuffer = slice + 2 * sliceSize;
}

void VelmoraAudioProcessor::prepareOversampler (int hostBlockSize)
{
    if (oversampler != nullptr
        && processingSampleRate == preparedSampleRate
        && numChannels == preparedNumChannels
        && processingBlockSize == preparedBlockSize)
        return;

    oversampler.reset();
    oversampler = std::make_unique<juce::dsp::Oversampling<float>> ((size_t) juce::jmax (1, numChannels),
                                                                  (size_t) oversamplingOrder,
                                                                  juce::dsp::Oversampling<float>::filterHalfBandFIREquiripple,
                                                                  true,
                                                                  true);
    oversampler->reset();
    oversampler->initProcessing ((size_t) hostBlockSize);
}

DynamicsSettings VelmoraAudioProcessor::initialDetectionSettings()
{
    DynamicsSettings settings;
    settings.ratio = paramSmoothers[P::ratio].getNextValue();
    settings.thresholdDb = paramSmoothers[P::thresh].getNextValue();
    settings.kneeWidthDb = paramSmoothers[P::knee].getNextValue();
    settings.attackMs = P::attackMs (params[P::atk]->getValue());
    settings.releaseMs = P::releaseMs (params[P::rel]->getValue());
    settings.softKnee = true;
    settings.useSideChain = true;
    settings.limitOrGate = false;
    settings.mode = DynamicsMode::compressor;
    settings.outputGainDb = 0.0;
    settings.gainReduction = 1.0;
    settings.gainReductionDb = 0.0;
    return settings;
}

void VelmoraAudioProcessor::prepareDetection()
{
    dynamics = std::make_unique<DynamicsProcessor[]> ((size_t) numChannels);
    const auto settings = initialDetectionSettings();

    sideChainFilter.reset();
    sideChainFilter = std::make_unique<SCFilter::JuceFilterHard2>();
    sideChainFilter->prepareToPlay (processingSampleRate, numChannels, processingBlockSize);

    for (int channel = 0; channel < numChannels; ++channel)
    {
        dynamics[channel].reset (processingSampleRate);
        dynamics[channel].enableAuxInput (true);
        dynamics[channel].setSettings (settings);
        sideChainFilter->setHz (true, P::bandEdgeHz (params[P::freqLo]->getValue()), channel);
        sideChainFilter->setHz (false, P::bandEdgeHz (params[P::freqHi]->getValue()), channel);
    }
}

void VelmoraAudioProcessor::updateLatency()
{
    int latency = oversampler != nullptr ? (int) oversampler->getLatencyInSamples() : 0;

    if (isSwitchedOn (params[P::lookahead]))
        latency += lookAhead.holdLength / (1 << oversamplingOrder);

    if (latency != getLatencySamples())
        setLatencySamples (latency);
}

//==============================================================================
void VelmoraAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());

    const int numSamples = buffer.getNumSamples();
    if (numSamples == 0 || oversampler == nullptr)
        return;

    // After a Quality change the path is rebuilt here, for the host's largest block
    // rather than for this one, so that a longer block after a short one still fits.
    // A preparation for empty blocks gets the same rebuild for the block at hand.
    if (choiceIndex (params[P::oversample]) != oversamplingOrder || processingBlockSize < 1)
    {
        preparedBlockSize = -1;
        preparedNumChannels = -1;
        prepareSignalPath (getSampleRate(), juce::jmax (numSamples, hostMaximumBlockSize));
    }

    const int activeChannels = juce::jmin (numChannels, buffer.getNumChannels());
    silenceNonFiniteSamples (buffer, activeChannels);

    // A host that sends more than it announced gets its block processed in pieces.
    const int capacity = processingBlockSize >> oversamplingOrder;
    for (int start = 0; start < numSamples; start += capacity)
    {
        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), activeChannels,
                                        start, juce::jmin (capacity, numSamples - start));
        processPiece (piece);
    }

    recoverFromNonFiniteValues (buffer);
}

bool VelmoraAudioProcessor::recoverFromNonFiniteValues (juce::AudioBuffer<float>& buffer)
{
    const bool outputFinite = silenceNonFiniteSamples (buffer, buffer.getNumChannels());
    if (outputFinite && signalStateIsFinite())
        return true;

    resetSignalState();
    ++nonFiniteRecoveries;
    return false;
}

bool VelmoraAudioProcessor::signalStateIsFinite() noexcept
{
    // The look-ahead is reset whenever it is switched on, so only a running one counts.
    bool finite = std::isfinite (bypassGain) && sideChainFilter->hasFiniteState() && saturator.hasFiniteState()
                  && (! lookAheadWasOn || lookAhead.hasFiniteState());

    for (int channel = 0; channel < numChannels; ++channel)
        finite &= dynamics[channel].hasFiniteState();

    // JUCE's filter keeps its state to itself. A copy fed one silent sample
    // gives (1 - G) s for each state s, with 0 < G < 1: finite exactly when s is.
    hiCutProbe = hiCutFilter;
    for (int channel = 0; channel < numChannels; ++channel)
        finite &= std::isfinite (hiCutProbe.processSample (channel, 0.0f));

    return finite;
}

void VelmoraAudioProcessor::resetSignalState() noexcept
{
    // Every stage goes back to its prepared state: the oversampler's own state
    // cannot be looked at, and a stage that went wrong may have fed the others.
    const auto settings = initialDetectionSettings();
    for (int channel = 0; channel < numChannels; ++channel)
    {
        dynamics[channel].reset (processingSampleRate);
        dynamics[channel].setSettings (settings);
    }

    sideChainFilter->reset();
    lookAhead.reset();
    saturator.reset();
    saturatorBacklog.clear();
    hiCutFilter.reset();
    oversampler->reset();
    bypassGain = bypassTarget;
}

float VelmoraAudioProcessor::nextBypassGain (float gain) const noexcept
{
    // Snapping by the distance still to go, not by the position, lets the fade
    // into bypass run as smoothly as the fade out of it: at 44.1 kHz and above
    // the first step from 0 is already below 0.001 and would jump straight to 1.
    const auto next = gain + (bypassTarget - gain) * bypassCoefficient;
    return std::abs (bypassTarget - next) < 0.001f ? bypassTarget : next;
}

void VelmoraAudioProcessor::stepBypassCrossfade()
{
    bypassGain = nextBypassGain (bypassGain);
}

// Every stage that fades per sample starts from the block's first position and
// takes the same steps, so one run of them serves all.
void VelmoraAudioProcessor::fillBypassTrajectory (int samples)
{
    if (isBypassSettled())
    {
        juce::FloatVectorOperations::fill (bypassTrajectory, bypassGainPrevious, samples);
        return;
    }

    auto gain = bypassGainPrevious;
    for (int i = 0; i < samples; ++i)
        bypassTrajectory[i] = gain = nextBypassGain (gain);
}

const float* VelmoraAudioProcessor::rampOf (int index, int count)
{
    auto* ramp = rampMemory + index * processingBlockSize;
    const auto bit = std::uint32_t { 1 } << index;

    if ((filledRamps & bit) == 0)
    {
        paramSmoothers[index].rewind();
        paramSmoothers[index].fillRamp (ramp, count);
        filledRamps |= bit;
    }

    return ramp;
}

void VelmoraAudioProcessor::processPiece (juce::AudioBuffer<float>& buffer)
{
    const int hostSamples = buffer.getNumSamples();
    const int channels = buffer.getNumChannels();
    const int factor = 1 << oversamplingOrder;
    const int samples = hostSamples * factor;
    const int audition = choiceIndex (params[P::audition]);
    const bool midSide = channels == 2 && isSwitchedOn (params[P::msencode]);
    const bool lookAheadOn = isSwitchedOn (params[P::lookahead]);

    for (int k = 0; k < P::count; ++k)
        paramSmoothers[k].setTarget (params[k]->getValue(), k == P::output ? hostSamples : samples);

    bypassTarget = paramSmoothers[P::bypass].getNextValue() >= 0.5f ? 1.0f : 0.0f;
    bypassGainPrevious = bypassGain;

    if (midSide)
        swapMidSide (buffer.getWritePointer (0), buffer.getWritePointer (1), midBuffer, sideBuffer, hostSamples);

    juce::dsp::AudioBlock<float> hostBlock (buffer);
    if (oversamplingOrder != 0)
    {
        auto upsampled = oversampler->processSamplesUp (hostBlock);
        for (int channel = 0; channel < channels; ++channel)
            workChannels[channel] = upsampled.getChannelPointer ((size_t) channel);
    }
    else
    {
        for (int channel = 0; channel < channels; ++channel)
            workChannels[channel] = buffer.getWritePointer (channel);
    }

    padMissingChannels (channels, samples);

    for (int k = 0; k < P::count; ++k)
        paramSmoothers[k].rewind();

    filledRamps = 0;
    fillBypassTrajectory (samples);

    for (int channel = 0; channel < channels; ++channel)
        juce::FloatVectorOperations::copy (sideChainBuffers[channel], workChannels[channel], samples);

    sideChainFilter->processAutomatedChannels (sideChainBuffers.get(), 0, channels, samples,
                                               paramSmoothers[P::freqLo], paramSmoothers[P::freqHi]);

    meterValueTimer2.readBlock (workChannels.get(), samples, factor);

    computeGains (channels, samples, ! lookAheadOn && isFullyLinked());
    applyLookAhead (lookAheadOn, channels, samples);

    juce::FloatVectorOperations::fill (linkedGain, 1.0f, samples);
    for (int channel = 0; channel < channels; ++channel)
        juce::FloatVectorOperations::min (linkedGain, linkedGain, gainBuffers[channel], samples);

    meterValueTimer3.readBlock (&levelBuffer, samples, factor);

    applyStereoLink (channels, samples);
    applySaturation (audition, channels, samples);
    applyMixToGains (channels, samples);
    applyHiCut (audition, channels, samples);
    applyBypassToGains (channels, samples);

    meterValueTimer1.readBlock (gainBuffers.get(), samples, factor);

    applyGainsAndAudition (audition, channels, samples);

    if (oversamplingOrder != 0)
        oversampler->processSamplesDown (hostBlock);

    if (midSide && audition == auditionOff)
        swapMidSide (buffer.getWritePointer (0), buffer.getWritePointer (1), midBuffer, sideBuffer, hostSamples);

    applyOutputGain (buffer);
}

// When the host hands over fewer channels than were prepared, the meters still read
// every prepared channel: point the missing ones at silence and unity gain.
void VelmoraAudioProcessor::padMissingChannels (int channels, int samples)
{
    for (int channel = channels; channel < numChannels; ++channel)
    {
        juce::FloatVectorOperations::clear (sideChainBuffers[channel], samples);
        workChannels[channel] = sideChainBuffers[channel];
        juce::FloatVectorOperations::fill (gainBuffers[channel], 1.0f, samples);
    }
}

// A link held at 100 % gives every channel the lowest gain (g * 0 + lowest * 1,
// or g + (lowest - g) * 1, gains being finite), so the channels' own gains
// matter only through it; with all of them equal to it, either form of the
// link gives it back unchanged.
bool VelmoraAudioProcessor::isFullyLinked() const noexcept
{
    const auto& link = paramSmoothers[P::stereolink];
    return link.isFlat() && link.getTargetValue() == 1.0f;
}

void VelmoraAudioProcessor::computeGains (int channels, int samples, bool onlyLinkedGainsUsed)
{
    juce::FloatVectorOperations::clear (levelBuffer, samples);

    auto& knee = paramSmoothers[P::knee];
    auto& ratio = paramSmoothers[P::ratio];
    auto& threshold = paramSmoothers[P::thresh];
    auto& attack = paramSmoothers[P::atk];
    auto& release = paramSmoothers[P::rel];
    const bool ramping = knee.needsUpdate() || ratio.needsUpdate() || threshold.needsUpdate()
                         || attack.needsUpdate() || release.needsUpdate();

    if (! ramping)
    {
        for (int channel = 0; channel < channels; ++channel)
            dynamics[channel].enableAuxInput (true);

        if (onlyLinkedGainsUsed)
            DynamicsProcessor::processLinkedSideChains (dynamics.get(), sideChainBuffers.get(), gainBuffers.get(),
                                                        levelBuffer, channels, samples);
        else
            DynamicsProcessor::processSideChains (dynamics.get(), sideChainBuffers.get(), gainBuffers.get(), levelBuffer,
                                                  channels, samples);
        return;
    }

    DynamicsRamps ramps;
    ramps.kneeWidthDb = rampOf (P::knee, samples);
    ramps.ratio = rampOf (P::ratio, samples);
    ramps.thresholdDb = rampOf (P::thresh, samples);
    ramps.attackMs = rampOf (P::atk, samples);
    ramps.releaseMs = rampOf (P::rel, samples);

    // Every channel's detector runs at the processing rate.
    const double detectorRate = dynamics[0].getDetector().getSampleRate();
    detectorCoefficientsOf (ramps.attackMs, attackCoefficientRamp, samples, detectorRate);
    detectorCoefficientsOf (ramps.releaseMs, releaseCoefficientRamp, samples, detectorRate);
    ramps.attackCoefficients = attackCoefficientRamp;
    ramps.releaseCoefficients = releaseCoefficientRamp;

    DynamicsProcessor::processRampingChannels (dynamics.get(), ramps, sideChainBuffers.get(), workChannels.get(),
                                               gainBuffers.get(), levelBuffer, channels, samples);
}

void VelmoraAudioProcessor::applyLookAhead (bool lookAheadOn, int channels, int samples)
{
    if (lookAheadOn != lookAheadWasOn)
        updateLatency();

    if (lookAheadOn)
    {
        if (! lookAheadWasOn)
            lookAhead.reset();

        lookAhead.process (gainBuffers.get(), workChannels.get(), channels, samples);
    }

    lookAheadWasOn = lookAheadOn;
}

void VelmoraAudioProcessor::applyStereoLink (int channels, int samples)
{
    auto& link = paramSmoothers[P::stereolink];

    if (link.needsUpdate())
    {
        const auto* amounts = rampOf (P::stereolink, samples);
        for (int channel = 0; channel < channels; ++channel)
        {
            auto* gains = gainBuffers[channel];
            for (int i = 0; i < samples; ++i)
                gains[i] += (linkedGain[i] - gains[i]) * amounts[i];
        }
        return;
    }

    const auto amount = link.getNextValue();
    for (int channel = 0; channel < channels; ++channel)
    {
        juce::FloatVectorOperations::multiply (gainBuffers[channel], 1.0f - amount, samples);
        juce::FloatVectorOperations::addWithMultiply (gainBuffers[channel], linkedGain, amount, samples);
    }
}

void VelmoraAudioProcessor::applySaturation (int audition, int channels, int samples)
{
    auto& saturation = paramSmoothers[P::saturation];
    auto& mix = paramSmoothers[P::mix];

    if (saturation.needsUpdate() || mix.needsUpdate() || (audition != auditionDifference && ! isBypassSettled()))
    {
        saturatorBacklog.feed (saturator);

        const auto* saturations = rampOf (P::saturation, samples);
        const auto* mixAmounts = rampOf (P::mix, samples);
        auto* drives = derivedRamp;
        for (int i = 0; i < samples; ++i)
            drives[i] = saturationDrive (saturations[i]);

        for (int channel = 0; channel < channels; ++channel)
        {
            auto* work = workChannels[channel];
            for (int i = 0; i < samples; ++i)
            {
                saturator.drive = drives[i];
                saturator.amount = mixAmounts[i] * (1.0f - bypassTrajectory[i]);
                saturator.process (work[i], channel);
            }
        }

        bypassGain = bypassTrajectory[samples - 1];
        return;
    }

    // A settled smoother gives the same value at every step.
    const auto amount = saturation.getNextValue();
    saturator.drive = saturationDrive (amount);
    const auto mixAmount = mix.getNextValue();

    if (audition != auditionDifference && amount > 0.0f)
    {
        saturatorBacklog.feed (saturator);
        saturator.amount = mixAmount * (1.0f - bypassTarget);

        // The channels go through the saturator side by side, so that their
        // recursions, each waiting on its own last sample, overlap.
        for (int i = 0; i < samples; ++i)
            for (int channel = 0; channel < channels; ++channel)
                saturator.process (workChannels[channel][i], channel);
        return;
    }

    stepBypassCrossfade();
    saturator.amount = mixAmount * (1.0f - bypassGain);

    // Without saturation the envelopes still run, on a copy, so that they are
    // in step when saturation is turned up; the samples wait in the backlog
    // until then.
    saturatorBacklog.defer (workChannels.get(), channels, samples, saturator.drive);
}

void VelmoraAudioProcessor::applyMixToGains (int channels, int samples)
{
    auto& mix = paramSmoothers[P::mix];

    if (mix.needsUpdate())
    {
        const auto* mixAmounts = rampOf (P::mix, samples);
        for (int channel = 0; channel < channels; ++channel)
        {
            auto* gains = gainBuffers[channel];
            for (int i = 0; i < samples; ++i)
                gains[i] += (1.0f - mixAmounts[i]) * (1.0f - gains[i]);
        }
        return;
    }

    // A full mix leaves every gain as it is (g * 1 + 0).
    const auto mixAmount = mix.getNextValue();
    if (mixAmount == 1.0f)
        return;

    for (int channel = 0; channel < channels; ++channel)
    {
        juce::FloatVectorOperations::multiply (gainBuffers[channel], mixAmount, samples);
        juce::FloatVectorOperations::add (gainBuffers[channel], 1.0f - mixAmount, samples);
    }
}

void VelmoraAudioProcessor::applyHiCut (int audition, int channels, int samples)
{
    auto& hiCut = paramSmoothers[P::hicut];
    auto& mix = paramSmoothers[P::mix];
    const bool hiCutRamps = hiCut.needsUpdate();

    // Below a processing rate of 40 kHz the top of the range lies above
    // Nyquist; the cut is held below it, as the band's edges are.
    const auto highestHz = SCFilter::highestCutoffHz (processingSampleRate);
    const auto cutoffHzOf = [highestHz] (float normalised) { return std::min (P::hiCutHz (normalised), highestHz); };

    if ((audition != auditionDifference && hiCutRamps) || ! isBypassSettled() || mix.needsUpdate())
    {
        const auto* cuts = rampOf (P::hicut, samples);
        const auto* mixAmounts = rampOf (P::mix, samples);
        auto* cutoffsHz = derivedRamp;
        for (int i = 0; i < samples; ++i)
            cutoffsHz[i] = cutoffHzOf (cuts[i]);

        for (int channel = 0; channel < channels; ++channel)
        {
            auto* work = workChannels[channel];
            for (int i = 0; i < samples; ++i)
            {
                // The same cutoff gives the same coefficient; only a new one needs its tangent.
                if (cutoffsHz[i] != hiCutFilter.getCutoffFrequency())
                    hiCutFilter.setCutoffFrequency (cutoffsHz[i]);

                const auto filtered = hiCutFilter.processSample (channel, work[i]);
                work[i] += (filtered - work[i]) * mixAmounts[i] * (1.0f - bypassTrajectory[i]);
            }
        }

        bypassGain = bypassTrajectory[samples - 1];
        return;
    }

    // The per-sample form is what sets the cutoff; a cut that has not ramped
    // outside "Difference" since the processor was made (a project opened in
    // that audition) would otherwise run at the filter's initial cutoff.
    const auto cutoff = hiCut.getNextValue();
    const auto cutoffHz = cutoffHzOf (cutoff);
    if (hiCutFilter.getCutoffFrequency() != cutoffHz)
        hiCutFilter.setCutoffFrequency (cutoffHz);

    if (audition == auditionDifference || cutoff >= 1.0f)
    {
        // The filter state keeps running so that it is in step when the cut comes
        // in; only the end of the block needs to, see hiCutMemoryLength. The
        // channels go through it side by side, so that their recursions, each
        // waiting on its own last sample, overlap.
        const int fed = std::min (samples, hiCutMemoryLength (hiCutFilter.getCutoffFrequency(), processingSampleRate));
        for (int i = samples - fed; i < samples; ++i)
            for (int channel = 0; channel < channels; ++channel)
                hiCutFilter.processSample (channel, workChannels[channel][i]);
        return;
    }

    const auto mixAmount = mix.getNextValue();
    stepBypassCrossfade();
    const auto wet = mixAmount * (1.0f - bypassGain);
    for (int channel = 0; channel < channels; ++channel)
    {
        auto* work = workChannels[channel];
        for (int i = 0; i < samples; ++i)
            work[i] += (hiCutFilter.processSample (channel, work[i]) - work[i]) * wet;
    }
}

void VelmoraAudioProcessor::applyBypassToGains (int channels, int samples)
{
    if (! isBypassSettled())
    {
        for (int channel = 0; channel < channels; ++channel)
        {
            auto* gains = gainBuffers[channel];
            for (int i = 0; i < samples; ++i)
                gains[i] += (1.0f - gains[i]) * bypassTrajectory[i];
        }

        bypassGain = bypassTrajectory[samples - 1];
        return;
    }

    if (bypassGain >= 0.5f)
        for (int channel = 0; channel < channels; ++channel)
            juce::FloatVectorOperations::fill (gainBuffers[channel], 1.0f, samples);
}

void VelmoraAudioProcessor::applyGainsAndAudition (int audition, int channels, int samples)
{
    for (int channel = 0; channel < channels; ++channel)
    {
        auto* gains = gainBuffers[channel];
        auto* work = workChannels[channel];

        if (audition == auditionDifference)
        {
            juce::FloatVectorOperations::negate (gains, gains, samples);
            juce::FloatVectorOperations::add (gains, 1.0f, samples);
        }

        juce::FloatVectorOperations::multiply (work, gains, samples);

        if (audition == auditionFilter)
            juce::FloatVectorOperations::copy (work, sideChainBuffers[channel], samples);
    }
}

void VelmoraAudioProcessor::applyOutputGain (juce::AudioBuffer<float>& buffer)
{
    auto& output = paramSmoothers[P::output];

    if (output.needsUpdate() || ! isBypassSettled())
    {
        // The crossfade steps at the processing rate, so each host sample takes
        // every factor-th position of the run the stages before made; the block
        // ends where they ended it.
        const int factor = 1 << oversamplingOrder;
        const int hostSamples = buffer.getNumSamples();
        const auto* outputDb = rampOf (P::output, hostSamples);
        auto* outputGains = derivedRamp;
        for (int i = 0; i < hostSamples; ++i)
            outputGains[i] = dbToGain ((1.0f - bypassTrajectory[(i + 1) * factor - 1]) * outputDb[i]);

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            juce::FloatVectorOperations::multiply (buffer.getWritePointer (channel), outputGains, hostSamples);

        bypassGain = bypassTrajectory[hostSamples * factor - 1];
        return;
    }

    buffer.applyGain (dbToGain ((1.0f - bypassTarget) * output.getNextValue()));
}
