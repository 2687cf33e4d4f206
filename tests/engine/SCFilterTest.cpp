#include "ReferenceBand.h"

#include "engine/SCFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
    constexpr double pi = 3.14159265358979323846;
    const float defaultLower = SCFilter::hzToNormalised (5000.0f);
    const float defaultUpper = SCFilter::hzToNormalised (10000.0f);

    std::vector<float> sine (double hz, double sampleRate, int length)
    {
        std::vector<float> samples ((size_t) length);

        for (int i = 0; i < length; ++i)
            samples[(size_t) i] = (float) std::sin (2.0 * pi * hz * i / sampleRate);

        return samples;
    }

    double rms (const float* samples, int length)
    {
        double sum = 0.0;

        for (int i = 0; i < length; ++i)
            sum += (double) samples[i] * samples[i];

        return std::sqrt (sum / length);
    }

    // Gain in dB of a settled band for a sine, measured after the filter has settled.
    double automatedResponseDb (double hz, double sampleRate)
    {
        const int blockSize = 512;
        const int length = (int) sampleRate / 2;
        auto band = makeBand (sampleRate, 1, blockSize);
        auto signal = sine (hz, sampleRate, length);
        EdgeSmoothers smoothers;

        for (int start = 0; start + blockSize <= length; start += blockSize)
        {
            smoothers.arm (defaultLower, defaultUpper, blockSize);
            band->processAutomated (signal.data() + start, 0, blockSize, smoothers.lower, smoothers.upper);
        }

        const int measured = length / 2;
        const auto input = sine (hz, sampleRate, length);
        const int end = length / blockSize * blockSize;
        return 20.0 * std::log10 (rms (signal.data() + end - measured, measured)
                                  / rms (input.data() + end - measured, measured));
    }

    // The default 5 to 10 kHz band: edges near -3 dB, close to 0 dB between them,
    // and steep slopes outside (72 dB per octave far out).
    template <typename ResponseDb>
    void expectDefaultBandShape (ResponseDb responseDb, double rate)
    {
        EXPECT_NEAR (responseDb (7071.0), 0.0, 2.0) << rate;
        EXPECT_NEAR (responseDb (5000.0), -3.0, 1.0) << rate;
        EXPECT_NEAR (responseDb (10000.0), -3.0, 1.0) << rate;
        EXPECT_LT (responseDb (2500.0), -25.0) << rate;
        EXPECT_LT (responseDb (20000.0), -25.0) << rate;
        EXPECT_LT (responseDb (1250.0), -80.0) << rate;
    }

    // Runs the band and its reference over blocks whose edges ramp between the
    // given values, and expects identical output bit for bit.
    void expectAutomatedBandMatchesReference (double sampleRate, const std::vector<std::pair<float, float>>& edges)
    {
        const int blockSize = 64;
        auto band = makeBand (sampleRate, 1, blockSize);
        ReferenceBand reference (*band);
        EdgeSmoothers smoothers, referenceSmoothers;
        auto signal = sine (3100.0, sampleRate, blockSize * (int) edges.size());
        auto expected = signal;

        for (size_t block = 0; block < edges.size(); ++block)
        {
            smoothers.arm (edges[block].first, edges[block].second, blockSize);
            referenceSmoothers.arm (edges[block].first, edges[block].second, blockSize);

            float* samples = signal.data() + block * blockSize;
            band->processAutomated (samples, 0, blockSize, smoothers.lower, smoothers.upper);
            reference.process (expected.data() + block * blockSize, blockSize,
                               referenceSmoothers.lower, referenceSmoothers.upper);
        }

        for (size_t i = 0; i < signal.size(); ++i)
            ASSERT_EQ (signal[i], expected[i]) << "sample " << i << " at " << sampleRate << " Hz";
    }
}

TEST (SCFilter, HzAndNormalisedValuesSpanOneToTwentyKilohertz)
{
    EXPECT_NEAR (SCFilter::normalisedToHz (0.0f), 1000.0f, 0.01f);
    EXPECT_NEAR (SCFilter::normalisedToHz (1.0f), 20000.0f, 0.1f);
    EXPECT_NEAR (SCFilter::hzToNormalised (SCFilter::normalisedToHz (0.3f)), 0.3f, 1.0e-6f);
}

// Moving edges go to Hz four lanes at a time, including values a hair outside
// 0..1 where a ramp's last step can land.
TEST (SCFilter, LaneEdgeHzStaysWithinAFewUnitsInTheLastPlaceOfNormalisedToHz)
{
    std::vector<float> normalised { 0.0f, 1.0f, -1.0e-7f, 1.0000001f };
    for (float v = 0.0f; v < 1.0f; v += 0.000731f)
        normalised.push_back (v);
    normalised.resize ((normalised.size() + 3) / 4 * 4, 0.5f);

    std::vector<float> hz (normalised.size());
    SCFilter::laneEdgeHz (normalised.data(), hz.data(), (int) hz.size());

    for (size_t i = 0; i < hz.size(); ++i)
    {
        const float expected = SCFilter::normalisedToHz (normalised[i]);
        EXPECT_NEAR (hz[i], expected, 3.0f * 1.1920929e-7f * expected) << normalised[i];
    }
}

TEST (SCFilter, EdgeCompensationMatchesTheFittedCurvesAt44k1)
{
    SCFilter::JuceFilterHard2 band;
    band.prepareToPlay (44100.0, 1, 64);

    const struct { double hz, lower, upper; } points[] = {
        { 1000.0, 694.9, 1691.8 },
        { 5000.0, 2975.4, 7847.7 },
        { 10000.0, 6609.6, 13499.0 },
        { 20000.0, 18499.5, 21255.9 },
    };

    for (const auto& p : points)
    {
        EXPECT_NEAR (band.compensateLowerEdge (p.hz), p.lower, 0.05) << p.hz;
        EXPECT_NEAR (band.compensateUpperEdge (p.hz), p.upper, 0.05) << p.hz;
    }
}

TEST (SCFilter, CompensationFadesTowardsAFixedRatioAboveTheFittedRate)
{
    const struct { double rate, k; } rates[] = { { 22050.0, 1.0 }, { 44100.0, 1.0 }, { 88200.0, 0.5 }, { 96000.0, 0.459375 } };

    for (const auto& r : rates)
    {
        SCFilter::JuceFilterHard2 band;
        band.prepareToPlay (r.rate, 1, 64);
        EXPECT_DOUBLE_EQ (band.getCompensationFactor(), r.k) << r.rate;
    }

    SCFilter::JuceFilterHard2 at44k1, at88k2;
    at44k1.prepareToPlay (44100.0, 1, 64);
    at88k2.prepareToPlay (88200.0, 1, 64);
    EXPECT_NEAR (at88k2.compensateLowerEdge (5000.0), (0.6 * 5000.0 + at44k1.compensateLowerEdge (5000.0)) / 2.0, 1.0e-9);
    EXPECT_NEAR (at88k2.compensateUpperEdge (5000.0), (1.667 * 5000.0 + at44k1.compensateUpperEdge (5000.0)) / 2.0, 1.0e-9);
}

TEST (SCFilter, StoredCutoffsStopAtTwentyKilohertzAndBelowNyquist)
{
    auto band = makeBand (44100.0, 1, 64, 5000.0f, 20000.0f);
    EXPECT_NEAR (band->getHz (true, 0), 2975.4f, 0.05f);
    EXPECT_NEAR (band->getHz (false, 0), 20000.0f, 0.05f); // 21255.9 Hz before the limit

    band->setHz (false, 10000.0f, 0);
    EXPECT_NEAR (band->getHz (false, 0), 13499.0f, 0.05f);

    auto at32k = makeBand (32000.0, 1, 64, 5000.0f, 20000.0f);
    EXPECT_EQ (at32k->getHz (false, 0), SCFilter::highestCutoffHz (32000.0));
    EXPECT_NEAR (at32k->getHz (false, 0), 15440.0f, 0.01f);
}

TEST (SCFilter, UpperEdgeAtTwentyKilohertzOpensTheBandUpwards)
{
    auto band = makeBand (44100.0, 1, 64, 5000.0f, 10000.0f);
    EXPECT_FALSE (band->bypassLowPass);

    band->setHz (false, 20000.0f, 0);
    EXPECT_TRUE (band->bypassLowPass);
    band->setHz (true, 20000.0f, 0); // the lower edge leaves the flag alone
    band->setHz (false, 19000.0f, 0);
    EXPECT_FALSE (band->bypassLowPass);

    // Through the automated path the flag follows Frequency Hi at the end of each block.
    EdgeSmoothers smoothers;
    std::vector<float> block (64, 0.0f);
    smoothers.arm (defaultLower, 1.0f, 64);
    band->processAutomated (block.data(), 0, 64, smoothers.lower, smoothers.upper);
    EXPECT_TRUE (band->bypassLowPass);

    smoothers.arm (defaultLower, defaultUpper, 64);
    band->processAutomated (block.data(), 0, 64, smoothers.lower, smoothers.upper);
    EXPECT_FALSE (band->bypassLowPass);
}

// An edge set again to where it is keeps its cutoffs without working them out
// anew, but still gives the band the opening its upper edge stands for, even
// after another channel's edge moved the flag; a new rate works them out again.
TEST (SCFilter, EdgeSetAgainKeepsItsCutoffsAndOpeningUntilTheRateChanges)
{
    auto band = makeBand (44100.0, 2, 64, 5000.0f, 20000.0f);
    band->setHz (false, 10000.0f, 1);
    EXPECT_FALSE (band->bypassLowPass);

    band->setHz (false, 20000.0f, 0);
    EXPECT_TRUE (band->bypassLowPass);
    band->setHz (false, 10000.0f, 1);
    EXPECT_FALSE (band->bypassLowPass);
    EXPECT_NEAR (band->getHz (false, 1), 13499.0f, 0.05f);

    band->prepareToPlay (32000.0, 2, 64);
    band->setHz (false, 20000.0f, 0);
    EXPECT_TRUE (band->bypassLowPass);
    EXPECT_EQ (band->getHz (false, 0), SCFilter::highestCutoffHz (32000.0));
    EXPECT_EQ (band->getHz (false, 0), makeBand (32000.0, 1, 64, 5000.0f, 20000.0f)->getHz (false, 0));
}

TEST (SCFilter, SectionsStepLikeJucesLinkwitzRileyFilter)
{
    const double rate = 48000.0;
    const float cutoff = 3000.0f;
    const auto input = sine (1700.0, rate, 256);

    for (auto type : { juce::dsp::LinkwitzRileyFilterType::lowpass, juce::dsp::LinkwitzRileyFilterType::highpass })
    {
        juce::dsp::LinkwitzRileyFilter<float> juceFilter;
        juceFilter.setType (type);
        juceFilter.prepare ({ rate, 256, 1 });
        juceFilter.setCutoffFrequency (cutoff);

        // JUCE's own coefficients, computed the way it computes them.
        const float r2 = (float) std::sqrt (2.0);
        const float g = (float) std::tan (juce::MathConstants<double>::pi * cutoff / rate);
        const float h = (float) (1.0 / (1.0 + r2 * g + g * g));

        SCFilter::SectionState section;
        const bool lowPass = type == juce::dsp::LinkwitzRileyFilterType::lowpass;

        for (auto x : input)
        {
            const float expected = juceFilter.processSample (0, x);
            const float actual = lowPass ? section.lowPass (x, g, h) : section.highPass (x, g, h);

            // The high-pass advances s2 and s4 as s + 2 g yB, one rounding away from JUCE's form.
            if (lowPass)
                ASSERT_EQ (actual, expected);
            else
                ASSERT_NEAR (actual, expected, 1.0e-5f);
        }
    }
}

TEST (SCFilter, AutomatedBandFollowsTheStepFormulasSampleBySample)
{
    const float hi = 1.0f;
    const std::vector<std::pair<float, float>> edges = {
        { defaultLower, defaultUpper }, // first block: flat ramps, never asked before
        { defaultLower, defaultUpper }, // settled
        { 0.2f, 0.9f },                 // both edges ramp
        { 0.2f, hi },                   // Frequency Hi at 20 kHz: the next block skips the low-pass
        { 0.2f, hi },
        { 0.6f, 0.7f },
        { 0.6f, 0.7f },
    };

    expectAutomatedBandMatchesReference (44100.0, edges);
    expectAutomatedBandMatchesReference (96000.0, edges);
    expectAutomatedBandMatchesReference (32000.0, edges); // upper edge held below Nyquist
}

TEST (SCFilter, SettledEdgesGiveTheSameOutputAsPerSampleCoefficients)
{
    // A smoother never asked before answers needsUpdate with yes, so its first
    // flat block takes the per-sample path; a primed one takes the settled path.
    const int blockSize = 256;
    auto perSample = makeBand (48000.0, 1, blockSize);
    auto settled = makeBand (48000.0, 1, blockSize);
    auto input = sine (6000.0, 48000.0, blockSize);

    for (float upper : { defaultUpper, 1.0f })
    {
        for (auto* band : { perSample.get(), settled.get() })
            band->bypassLowPass = false;

        EdgeSmoothers fresh, primed;
        fresh.arm (defaultLower, upper, blockSize);
        primed.arm (defaultLower, upper, blockSize);
        primed.lower.needsUpdate();
        primed.upper.needsUpdate();

        auto a = input, b = input;
        perSample->processAutomated (a.data(), 0, blockSize, fresh.lower, fresh.upper);
        settled->processAutomated (b.data(), 0, blockSize, primed.lower, primed.upper);

        for (size_t i = 0; i < a.size(); ++i)
            ASSERT_EQ (a[i], b[i]) << "sample " << i;

        // Both advanced their smoothers by the whole block.
        EXPECT_EQ (fresh.lower.getNextValue(), primed.lower.getNextValue());
    }
}

TEST (SCFilter, SecondChannelReusesTheFirstChannelsCoefficients)
{
    const int blockSize = 128;
    auto band = makeBand (44100.0, 2, blockSize);
    EdgeSmoothers smoothers;
    smoothers.lower.setTarget (0.1f, blockSize);
    smoothers.upper.setTarget (0.9f, blockSize);
    smoothers.arm (0.5f, 0.8f, blockSize);

    auto left = sine (4000.0, 44100.0, blockSize);
    auto right = left;
    band->processAutomated (left.data(), 0, blockSize, smoothers.lower, smoothers.upper);
    band->processAutomated (right.data(), 1, blockSize, smoothers.lower, smoothers.upper);

    EXPECT_EQ (left, right);

    // Channel 0 advanced each smoother by one block, channel 1 not at all.
    ParamSmooth expectedLower;
    expectedLower.setTarget (0.1f, blockSize);
    expectedLower.setTarget (0.5f, blockSize);
    for (int i = 0; i < blockSize; ++i)
        expectedLower.getNextValue();

    EXPECT_EQ (smoothers.lower.getNextValue(), expectedLower.getNextValue());
}

TEST (SCFilter, EmptyBlockFiltersNothingButStillSetsTheEdges)
{
    auto band = makeBand (44100.0, 1, 64);
    EdgeSmoothers smoothers;
    smoothers.arm (0.0f, 1.0f, 0);

    band->processAutomated (nullptr, 0, 0, smoothers.lower, smoothers.upper);

    EXPECT_TRUE (band->bypassLowPass);
    EXPECT_NEAR (band->getHz (true, 0), 694.9f, 0.05f);

    // The smoother did not move: a new ramp from 0 to 0.4 over 4 steps starts at 0.1.
    smoothers.lower.setTarget (0.4f, 4);
    EXPECT_FLOAT_EQ (smoothers.lower.getNextValue(), 0.1f);
}

TEST (SCFilter, AutomatedBandPassesTheBandAndStopsAnOctaveOutside)
{
    for (double rate : { 44100.0, 96000.0 })
        expectDefaultBandShape ([rate] (double hz) { return automatedResponseDb (hz, rate); }, rate);
}

TEST (SCFilter, BlockProcessingPassesTheBandSetWithSetHz)
{
    const double rate = 44100.0;
    const int blockSize = 1024, length = 22050, measured = 9216;

    expectDefaultBandShape ([=] (double hz)
    {
        auto band = makeBand (rate, 1, blockSize);
        auto signal = sine (hz, rate, length);
        const auto input = signal;

        for (int start = 0; start + blockSize <= length; start += blockSize)
            band->process (signal.data() + start, 0, blockSize);

        const int from = length / blockSize * blockSize - measured;
        return 20.0 * std::log10 (rms (signal.data() + from, measured) / rms (input.data() + from, measured));
    }, rate);
}
