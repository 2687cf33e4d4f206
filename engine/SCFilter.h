#pragma once

#include "engine/ParamSmooth.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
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

    // The highest cutoff the band's edges and the high cut take at a rate, a
    // little below Nyquist. From Nyquist on the prewarped coefficients turn
    // negative and the filters grow without bound; a low-pass held here passes
    // nearly all below Nyquist, as one with a higher cutoff would.
    float highestCutoffHz (double sampleRate) noexcept;

    // A function of count values, over whole sets of four; in and out may be the same.
    using OverLanes = void (*) (const float* in, float* out, int count);

    // tan of angles in [0, pi / 2), and normalisedToHz, four lanes at a time,
    // within a few units in the last place of std::tan and std::exp.
    void laneTangents (const float* angles, float* tangents, int count) noexcept;
    void laneEdgeHz (const float* normalised, float* hz, int count) noexcept;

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

        // Clears the filter state of every channel, keeping the cutoffs.
        virtual void reset() noexcept = 0;

        // False once the state the automated forms run on holds NaN or infinity.
        virtual bool hasFiniteState() const noexcept = 0;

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

    // The coefficients of one second-order step at a cutoff: g = tan (pi cutoff /
    // rate), h = 1 / (1 + g (g + sqrt 2)), and the two sums the step formulas
    // take, g + sqrt 2 and 2 g. Value is float, or several lanes that each get
    // the very operations a float would.
    template <typename Value>
    struct StepCoefficients
    {
        Value g, h, gPlusR2, twoG;
    };

    constexpr float sqrt2 = 1.41421354f;

    inline StepCoefficients<float> stepCoefficients (float g, float h) noexcept
    {
        return { g, h, g + sqrt2, g * 2.0f };
    }

    // One second-order state-variable step with state s1, s2; two of them in a
    // row make a fourth-order Linkwitz-Riley section.
    template <typename Value>
    Value highPassStep (const Value& x, Value& s1, Value& s2, const StepCoefficients<Value>& c) noexcept
    {
        const Value yH = (x - c.gPlusR2 * s1 - s2) * c.h;
        const Value yB = c.g * yH + s1;
        s1 = c.g * yH + yB;
        s2 = s2 + c.twoG * yB;
        return yH;
    }

    template <typename Value>
    Value lowPassStep (const Value& x, Value& s1, Value& s2, const StepCoefficients<Value>& c) noexcept
    {
        const Value yH = (x - c.gPlusR2 * s1 - s2) * c.h;
        const Value yB = c.g * yH + s1;
        s1 = c.g * yH + yB;
        const Value yL = c.g * yB + s2;
        s2 = c.g * yB + yL;
        return yL;
    }

    // One fourth-order Linkwitz-Riley section run with coefficients that change
    // per sample.
    struct SectionState
    {
        float highPass (float x, float g, float h) noexcept
        {
            const auto c = stepCoefficients (g, h);
            return highPassStep (highPassStep (x, s1, s2, c), s3, s4, c);
        }

        float lowPass (float x, float g, float h) noexcept
        {
            const auto c = stepCoefficients (g, h);
            return lowPassStep (lowPassStep (x, s1, s2, c), s3, s4, c);
        }

        bool isFinite() const noexcept
        {
            return std::isfinite (s1) && std::isfinite (s2) && std::isfinite (s3) && std::isfinite (s4);
        }

        float s1 {}, s2 {}, s3 {}, s4 {};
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

        void reset() noexcept override;
        bool hasFiniteState() const noexcept override;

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

        void reset() noexcept override;
        bool hasFiniteState() const noexcept override;

        // The band from the two smoothers' normalised values, with coefficients per
        // sample. Channel 0 advances both smoothers by count steps and computes the
        // coefficients; the other channels reuse them, so channel 0 comes first
        // and the others get the same count. count must not exceed the prepared
        // block size.
        using Filt::processAutomated;
        void processAutomated (float* samples, int channel, int count,
                               ParamSmooth& lower, ParamSmooth& upper) override;

        // All the channels, two at a time, with the same result as the base form.
        void processAutomatedChannels (float* const* channels, int firstChannel, int channelCount, int count,
                                       ParamSmooth& lower, ParamSmooth& upper) override;

        // How the edges' normalised values become Hz, and their prewarped angles
        // tangents. A test puts std::exp and std::tan per sample here to
        // compare the band with.
        OverLanes edgeHzOf = laneEdgeHz;
        OverLanes tangentsOf = laneTangents;

        // The cutoff, in Hz, a stage gets for a band edge at hz.
        double compensateLowerEdge (double hz) const noexcept;
        double compensateUpperEdge (double hz) const noexcept;
        double getCompensationFactor() const noexcept;

    private:
        // One band edge's coefficients over a block: one set for the whole block
        // when its smoother is settled, otherwise one per sample, kept the way
        // the pipelined band reads them. Entries 2j and 2j + 1 of g and h hold
        // sample count - 1 - j, so the four lanes of section r at tick i (sample
        // i - 2r twice, then sample i - 2r - 1 twice) lie side by side from
        // 2 (count - 1 - i) + 4r on.
        struct EdgeCoefficients
        {
            bool settled = true;
            StepCoefficients<float> constant {};
            float* g = nullptr;
            float* h = nullptr;
            int count = 0;

            void spreadPerSample() noexcept
            {
                std::fill (g, g + 2 * count, constant.g);
                std::fill (h, h + 2 * count, constant.h);
                settled = false;
            }

            StepCoefficients<float> atSample (int j) const noexcept
            {
                if (settled)
                    return constant;

                const int k = 2 * (count - 1 - j);
                return stepCoefficients (g[k], h[k]);
            }
        };

        struct Chain;

        void copyBypassFlagsToStages() noexcept;
        EdgeCoefficients computeEdgeCoefficients (ParamSmooth&, bool settled, bool lowEdge, float* g, float* h, int count);
        SectionState& sectionOfStep (int step, int channel);
        void loadChain (Chain&, int firstChannel, int channelCount);
        void storeChain (const Chain&, int firstChannel, int channelCount);
        void runPair (float* const* channels, int firstChannel, int channelCount, bool lowPassBypassed, int count);

        std::array<JuceFilter, 3> stages;

        // Per-sample coefficients of both edges, and the samples of two channels
        // interleaved, one frame of two floats per sample.
        std::vector<float> coefficientMemory;
        std::vector<float> frames;

        // An edge's values on their way to tangents (normalised, Hz, prewarped
        // angle pi cutoff / rate, tangent), in whole sets of four lanes; after
        // them the h of each.
        std::vector<float> cutoffTangents;

        // What channel 0's pass computed, for the channels after it.
        EdgeCoefficients lowerEdge, upperEdge;

        // The latest setHz of each channel's lower and upper edge (entries 2c
        // and 2c + 1), and whether that upper edge opened the band upwards.
        struct AppliedEdge
        {
            float hz = std::numeric_limits<float>::quiet_NaN();
            bool opensUpwards = false;
        };
        std::vector<AppliedEdge> appliedEdges;
    };
}
