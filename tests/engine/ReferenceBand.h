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

// One fourth-order Linkwitz-Riley section, two state-variable steps, written
// out here rather than taken from the filter it checks.
struct ReferenceSection
{
    static constexpr float r2 = 1.41421354f;

    float highPass (float x, float g, float h)
    {
        const float yH = (x - (g + r2) * s1 - s2) * h;
        const float yB = g * yH + s1;
        s1 = g * yH + yB;
        s2 = s2 + g * 2.0f * yB;

        const float yH2 = (yH - (g + r2) * s3 - s4) * h;
        const float yB2 = g * yH2 + s3;
        s3 = g * yH2 + yB2;
        s4 = s4 + g * 2.0f * yB2;
        return yH2;
    }

    float lowPass (float x, float g, float h)
    {
        const float yH = (x - (g + r2) * s1 - s2) * h;
        const float yB = g * yH + s1;
        s1 = g * yH + yB;
        const float yL = g * yB + s2;
        s2 = g * yB + yL;

        const float yH2 = (yL - (g + r2) * s3 - s4) * h;
        const float yB2 = g * yH2 + s3;
        s3 = g * yH2 + yB2;
        const float yL2 = g * yB2 + s4;
        s4 = g * yB2 + yL2;
        return yL2;
    }

    float s1 = 0.0f, s2 = 0.0f, s3 = 0.0f, s4 = 0.0f;
};

// The automated band written out step by step: per-sample cutoffs, their
// coefficients (with the band's exponential and tangent forms), then three
// high-pass and three low-pass sections, one section over the whole block
// after the other.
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

    // The band's own exponentials and tangents (checked against std::exp and
    // std::tan on their own), over whole sets of four.
    void edgeCoefficients (ParamSmooth& smoother, bool lowEdge, std::vector<float>& g, std::vector<float>& h)
    {
        const double rate = curves.getSampleRate();
        std::vector<float> lanes ((g.size() + 3) / 4 * 4, 0.0f);

        for (size_t i = 0; i < g.size(); ++i)
            lanes[i] = smoother.getNextValue();

        curves.edgeHzOf (lanes.data(), lanes.data(), (int) g.size());

        for (size_t i = 0; i < g.size(); ++i)
        {
            const double f = (double) lanes[i];
            const float t = (float) (lowEdge ? curves.compensateLowerEdge (f) : curves.compensateUpperEdge (f));
            lanes[i] = std::min (t, SCFilter::highestCutoffHz (rate)) * (float) (3.1415927410125732 / rate);
        }

        std::fill (lanes.begin() + (std::ptrdiff_t) g.size(), lanes.end(), 0.0f);
        curves.tangentsOf (lanes.data(), lanes.data(), (int) g.size());

        for (size_t i = 0; i < g.size(); ++i)
        {
            g[i] = lanes[i];
            h[i] = 1.0f / (g[i] * (g[i] + 1.41421354f) + 1.0f);
        }
    }

    const SCFilter::JuceFilterHard2& curves;
    ReferenceSection highPass[3], lowPass[3];
    bool bypassLowPass = false;
};
