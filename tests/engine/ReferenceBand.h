#pragma once

// The side-chain band tests' fixture: edge smoothers, a prepared band, and the
// band written out step by step to compare the filter with.

#include "engine/SCFilter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

struct EdgeSmoothers
{
    ParamSmooth lower, upper;

    // Arms both ramps over one block and rewinds them, as the block road does.
    void arm (float lowerValue, float upperValue, int blockLength)
    {
        lower.setTarget (lowerValue, blockLength);
        upper.setTarget (upperValue, blockLength);
        lower.rewind();
        upper.rewind();
    }
};

// A band prepared and given both edges on every channel, as the processor does.
inline std::unique_ptr<SCFilter::JuceFilterHard2> makeBand (double sampleRate, int channels, int blockSize,
                                                            float lowerHz = 5000.0f, float upperHz = 10000.0f)
{
    auto band = std::make_unique<SCFilter::JuceFilterHard2>();
    band->prepareToPlay (sampleRate, channels, blockSize);

    for (int c = 0; c < channels; ++c)
    {
        band->setHz (true, lowerHz, c);
        band->setHz (false, upperHz, c);
    }

    return band;
}

// The automated band written out step by step: per-sample cutoffs, their
// coefficients, then three high-pass and three low-pass sections, one section
// over the whole block after the other.
struct ReferenceBand
{
    explicit ReferenceBand (const SCFilter::JuceFilterHard2& compensation) : curves (compensation) {}

    void process (float* samples, int count, ParamSmooth& lower, ParamSmooth& upper)
    {
        std::vector<float> g ((size_t) count), h ((size_t) count);

        edgeCoefficients (lower, true, g, h);
        for (auto& section : highPass)
            for (int i = 0; i < count; ++i)
                samples[i] = section.highPass (samples[i], g[(size_t) i], h[(size_t) i]);

        edgeCoefficients (upper, false, g, h);
        for (auto& section : lowPass)
            for (int i = 0; i < count; ++i)
            {
                const float y = section.lowPass (samples[i], g[(size_t) i], h[(size_t) i]);
                samples[i] = bypassLowPass ? samples[i] : y;
            }

        bypassLowPass = upper.getTargetValue() >= 1.0f;
    }

    void edgeCoefficients (ParamSmooth& smoother, bool lowEdge, std::vector<float>& g, std::vector<float>& h)
    {
        const double rate = curves.getSampleRate();

        for (size_t i = 0; i < g.size(); ++i)
        {
            const double f = (double) std::exp (smoother.getNextValue() * 2.99573183f + 6.90775537f);
            const float t = (float) (lowEdge ? curves.compensateLowerEdge (f) : curves.compensateUpperEdge (f));
            g[i] = std::min (t, (float) (rate * 0.4999)) * (float) (3.1415927410125732 / rate);
        }

        for (size_t i = 0; i < g.size(); ++i)
        {
            g[i] = std::tan (g[i]);
            h[i] = 1.0f / (g[i] * (g[i] + 1.41421354f) + 1.0f);
        }
    }

    const SCFilter::JuceFilterHard2& curves;
    SCFilter::SectionState highPass[3], lowPass[3];
    bool bypassLowPass = false;
};
