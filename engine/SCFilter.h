#pragma once

#include "engine/ParamSmooth.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <memory>
#include <vector>

// The side-chain band filters: a high-pass at the band's lower edge followed by
// a low-pass at its upper edge, built from JUCE's Linkwitz-Riley filters.
namespace SCFilter
{
    // Band edges in Hz and the normalised parameter value v (0..1) convert as
    // hz = 1000 * 20^v, in single precision.
    float normalisedToHz (float v) noexcept;
    float hzToNormalised (float hz) noexcept;

    class Filt
    {
    public:
        virtual ~Filt() = default;

        // Stores the processing rate, channel count and largest block, and calls
        // prepare when any of them differs from the previous preparation.
        virtual void prepareToPlay (double newSampleRate, int newNumChannels, int newBlockSize);
        virtual void prepare() = 0;

        virtual float process (float sample, int channel) = 0;
        virtual void process (float* samples, int channel, int count) = 0;
        virtual void process (float** channels, int count) = 0;

        // lowEdge true sets the band's lower edge (the high-pass), false its upper
        // edge (the low-pass).
        virtual void setHz (bool lowEdge, float hz, int channel) = 0;

        // Filters in place; the base forms run process sample by sample and leave
        // the smoothers alone.
        virtual void processAutomated (float* samples, int channel, int count,
                                       ParamSmooth& lower, ParamSmooth& upper);
        virtual void processAutomated (float** channels, int count,
                                       ParamSmooth& lower, ParamSmooth& upper);

        double getSampleRate() const noexcept { return sampleRate; }
        int getNumChannels() const noexcept { return numChannels; }
        int getBlockSize() const noexcept { return blockSize; }

        bool bypassHighPass = false;
        bool bypassLowPass = false;

    protected:
        double sampleRate = 0.0;
        int blockSize = 0;
        int previousBlockSize = 0;
        int numChannels = 0;
        int previousNumChannels = 0;
        double previousSampleRate = 0.0;
    };

    // The state of one fourth-order Linkwitz-Riley section run with coefficients
    // that change per sample.
    struct SectionState
    {
        float s1 = 0.0f, s2 = 0.0f, s3 = 0.0f, s4 = 0.0f;
    };

    // One fourth-order Linkwitz-Riley high-pass and low-pass per channel.
    class JuceFilter final : public Filt
    {
    public:
        using Filt::processAutomated;

        void prepare() override;

        float process (float sample, int channel) override;
        void process (float* samples, int channel, int count) override;
        void process (float** channels, int count) override;

        void setHz (bool lowEdge, float hz, int channel) override;
        float getHz (bool lowEdge, int channel) const;

        // Filters in place with per-sample coefficients g and h (see JuceFilterHard2),
        // on a state of their own. The low-pass can advance its state only.
        void processHighPassAutomated (float* samples, int channel, int count, const float* g, const float* h) noexcept;
        void processLowPassAutomated (float* samples, int channel, int count, const float* g, const float* h,
                                      bool writeOutput) noexcept;

    private:
        using LinkwitzRiley = juce::dsp::LinkwitzRileyFilter<float>;

        std::vector<std::unique_ptr<LinkwitzRiley>> highPassFilters;
        std::vector<std::unique_ptr<LinkwitzRiley>> lowPassFilters;
        std::vector<SectionState> automatedHighPass;
        std::vector<SectionState> automatedLowPass;
    };

    // Three JuceFilter stages per edge (72 dB per octave outside the band) whose
    // cutoffs are moved so that the response edges land on the given frequencies.
    class JuceFilterHard2 final : public Filt
    {
    public:
        void prepareToPlay (double newSampleRate, int newNumChannels, int newBlockSize) override;
        void prepare() override {}

        float process (float sample, int channel) override;
        void process (float* samples, int channel, int count) override;
        void process (float** channels, int count) override;

        void setHz (bool lowEdge, float hz, int channel) override;
        float getHz (bool lowEdge, int channel) const { return stages[0].getHz (lowEdge, channel); }

        // The band from the two smoothers' normalised values, with coefficients per
        // sample. Channel 0 advances both smoothers by count steps and computes the
        // coefficients; the other channels reuse them, so channel 0 comes first.
        // count must not exceed the prepared block size.
        using Filt::processAutomated;
        void processAutomated (float* samples, int channel, int count,
                               ParamSmooth& lower, ParamSmooth& upper) override;

        // The cutoff, in Hz, a stage gets for a band edge at hz.
        double compensateLowerEdge (double hz) const noexcept;
        double compensateUpperEdge (double hz) const noexcept;
        double getCompensationFactor() const noexcept;

    private:
        void copyBypassFlagsToStages() noexcept;
        void computeEdgeCoefficients (ParamSmooth&, bool settled, bool lowEdge, float* g, float* h, int count);

        std::array<JuceFilter, 3> stages;
        std::vector<float> scratch;
        float* scratchUpper = nullptr;
    };
}
