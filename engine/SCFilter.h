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

        // channels[0 .. channelCount - 1] are channels firstChannel onwards; the
        // base form runs processAutomated on each of them in turn.
        virtual void processAutomatedChannels (float* const* channels, int firstChannel, int channelCount, int count,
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

    // One fourth-order Linkwitz-Riley section run with coefficients that change
    // per sample: g = tan (pi cutoff / rate), h = 1 / (1 + g (g + sqrt 2)).
    // Value is float, or a SIMD register that runs one channel per lane with the
    // same coefficients; each lane then gets the very operations a float would.
    template <typename Value>
    struct Section
    {
        static constexpr float r2 = 1.41421354f;

        Value highPass (Value x, Value g, Value h) noexcept
        {
            const Value yH = (x - (g + r2) * s1 - s2) * h;
            const Value yB = g * yH + s1;
            s1 = g * yH + yB;
            s2 = s2 + g * 2.0f * yB;

            const Value yH2 = (yH - (g + r2) * s3 - s4) * h;
            const Value yB2 = g * yH2 + s3;
            s3 = g * yH2 + yB2;
            s4 = s4 + g * 2.0f * yB2;
            return yH2;
        }

        Value lowPass (Value x, Value g, Value h) noexcept
        {
            const Value yH = (x - (g + r2) * s1 - s2) * h;
            const Value yB = g * yH + s1;
            s1 = g * yH + yB;
            const Value yL = g * yB + s2;
            s2 = g * yB + yL;

            const Value yH2 = (yL - (g + r2) * s3 - s4) * h;
            const Value yB2 = g * yH2 + s3;
            s3 = g * yH2 + yB2;
            const Value yL2 = g * yB2 + s4;
            s4 = g * yB2 + yL2;
            return yL2;
        }

        Value s1 {}, s2 {}, s3 {}, s4 {};
    };

    using SectionState = Section<float>;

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

        // The state of the high-pass (lowEdge) or low-pass section that runs with
        // per-sample coefficients. JUCE's filters keep their state to themselves,
        // so this path keeps one of its own.
        SectionState& getAutomatedSection (bool lowEdge, int channel) noexcept;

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

        // All the channels in one pass, with the same result as the base form.
        void processAutomatedChannels (float* const* channels, int firstChannel, int channelCount, int count,
                                       ParamSmooth& lower, ParamSmooth& upper) override;

        // The cutoff, in Hz, a stage gets for a band edge at hz.
        double compensateLowerEdge (double hz) const noexcept;
        double compensateUpperEdge (double hz) const noexcept;
        double getCompensationFactor() const noexcept;

    private:
        struct LaneBand;

        void copyBypassFlagsToStages() noexcept;
        void computeEdgeCoefficients (ParamSmooth&, bool settled, bool lowEdge, float* g, float* h, int count);
        LaneBand loadBand (int firstChannel, int channelCount);
        void storeBand (const LaneBand&, int firstChannel, int channelCount);
        void runBands (float* const* channels, int firstChannel, int channelCount, bool lowPassBypassed, int count);

        std::array<JuceFilter, 3> stages;
        std::vector<float> scratch;
        float* scratchUpper = nullptr;

        // The samples of one group of channels, one frame of SIMD lanes per sample.
        std::vector<float> laneFrameMemory;
        float* laneFrames = nullptr;
    };
}
