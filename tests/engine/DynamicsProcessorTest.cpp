/*
 * Checks the dynamics step one sample at a time, from the static curve in decibels to the gain,
 * the detector level and the output that follow from it. The curve tests hand their settings
 * straight to the static computeGain, while the others run a processor and read its results back.
 * There the side-chain sample goes in first, processAudioSample then works out the gain, and
 * getSettings and getDetector show what came of it. No state passes between tests, as each builds
 * its own processor.
 */
#include "engine/DynamicsProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    // Sets the fields that shape the curve and leaves the times, the side-chain switch and the
    // output gain at their defaults, so a test that needs those must set them itself.
    DynamicsSettings curve (DynamicsMode mode, double thresholdDb, double ratio, double kneeDb,
                            bool softKnee, bool limitOrGate)
    {
        DynamicsSettings s;
        s.mode = mode;
        s.thresholdDb = thresholdDb;
        s.ratio = ratio;
        s.kneeWidthDb = kneeDb;
        s.softKnee = softKnee;
        s.limitOrGate = limitOrGate;
        return s;
    }

    constexpr auto compressor = DynamicsMode::compressor;
    constexpr auto expander = DynamicsMode::downwardExpander;

    // A processor as the block road sets it up: side-chain on, zero times.
    DynamicsProcessor makeProcessor (DynamicsSettings settings)
    {
        DynamicsProcessor processor;
        processor.reset (44100.0);
        processor.enableAuxInput (true);
        // The side-chain takes both switches, this setting and enableAuxInput. The times are left
        // as given, and tests that expect a single sample to reach its full level rely on their
        // defaults being zero.
        settings.useSideChain = true;
        processor.setSettings (settings);
        return processor;
    }

    double gainDbForSideChain (DynamicsProcessor& processor, double sideChain)
    {
        // The side-chain sample must be in place before processAudioSample, which computes the
        // gain from it. The 0.5 is only the signal being scaled and has no part in the gain
        // returned.
        processor.processAuxInputAudioSample (sideChain);
        processor.processAudioSample (0.5);
        return processor.getSettings().gainReductionDb;
    }
}

TEST (DynamicsProcessor, GainComputerFollowsItsCurves)
{
    struct Case
    {
        const char* name;
        DynamicsSettings settings;
        // Both are levels: computeGain returns the curve's output level, not a gain. At -10 dB,
        // threshold -20 and ratio 5 that is -20 + 10 / 5 = -18, which makes the gain -8 dB.
        double levelDb, expectedDb;
    };

    // Inside a soft knee of width W the compressor adds (1 / ratio - 1) * (x - T + W / 2)^2 / (2W)
    // to the level x. At threshold with ratio 4 and width 10 that is -0.75 * 25 / 20 = -0.9375,
    // and the limiter, with 0 in place of 1 / ratio, gives -1.25. The expander adds (1 - ratio) *
    // (x - T - W / 2)^2 / (2W): with ratio 3 at threshold, -2 * 25 / 20 = -2.5.
    const Case cases[] = {
        { "hard knee below threshold", curve (compressor, -20, 5, 0, false, false), -30, -30 },
        { "hard knee at threshold", curve (compressor, -20, 5, 0, false, false), -20, -20 },
        { "hard knee 10 dB over, ratio 5", curve (compressor, -20, 5, 0, false, false), -10, -18 },
        { "hard knee limiter", curve (compressor, -20, 5, 0, false, true), -10, -20 },
        { "soft knee of width 0 at threshold", curve (compressor, -20, 5, 0, true, false), -20, -20 },
        { "soft knee of width 0, 10 dB over", curve (compressor, -20, 5, 0, true, false), -10, -18 },
        { "soft knee below the knee", curve (compressor, -20, 4, 10, true, false), -25.5, -25.5 },
        { "soft knee at the lower knee edge", curve (compressor, -20, 4, 10, true, false), -25, -25 },
        { "soft knee at threshold", curve (compressor, -20, 4, 10, true, false), -20, -20.9375 },
        { "soft knee at the upper knee edge", curve (compressor, -20, 4, 10, true, false), -15, -18.75 },
        { "soft knee above the knee", curve (compressor, -20, 4, 10, true, false), 0, -15 },
        { "soft knee limiter in the knee", curve (compressor, -20, 4, 10, true, true), -20, -21.25 },
        { "soft knee limiter above the knee", curve (compressor, -20, 4, 10, true, true), 0, -20 },
        { "expander above threshold", curve (expander, -40, 2, 0, false, false), -30, -30 },
        { "expander at threshold", curve (expander, -40, 2, 0, false, false), -40, -40 },
        { "expander below threshold", curve (expander, -40, 2, 0, false, false), -50, -60 },
        { "expander gate", curve (expander, -40, 2, 0, false, true), -50, -1.0e34 },
        { "soft expander above the knee", curve (expander, -40, 3, 10, true, false), -30, -30 },
        { "soft expander at the upper knee edge", curve (expander, -40, 3, 10, true, false), -35, -35 },
        { "soft expander at threshold", curve (expander, -40, 3, 10, true, false), -40, -42.5 },
        { "soft expander at the lower knee edge", curve (expander, -40, 3, 10, true, false), -45, -55 },
        { "soft expander below the knee", curve (expander, -40, 3, 10, true, false), -50, -70 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (DynamicsProcessor::computeGain (c.settings, c.levelDb), c.expectedDb, 1.0e-12) << c.name;
}

TEST (DynamicsProcessor, SoftKneeCurvesHaveNoStepOrKinkAtTheKneeEdges)
{
    const double threshold = -30.0, width = 12.0;

    for (auto mode : { compressor, expander })
    {
        const auto settings = curve (mode, threshold, 4.0, width, true, false);
        auto out = [&] (double d) { return DynamicsProcessor::computeGain (settings, d); };

        for (double edge : { threshold - width / 2.0, threshold + width / 2.0 })
        {
            // The steepest stretch is the expander's slope of 4 below its knee, which moves the
            // output by up to 8e-6 over the 2e-6 dB across an edge, just inside the 1e-5 allowed.
            // A real step would exceed it.
            const double e = 1.0e-6;
            EXPECT_NEAR (out (edge - e), out (edge + e), 1.0e-5);
            // Each slope is taken wholly on its own side of the edge, so a kink shows as a
            // difference between the two. Without a knee the compressor's slope would jump from 1
            // to 0.25.
            const double slopeBelow = (out (edge - e) - out (edge - 2 * e)) / e;
            const double slopeAbove = (out (edge + 2 * e) - out (edge + e)) / e;
            EXPECT_NEAR (slopeBelow, slopeAbove, 1.0e-3);
        }
    }
}

TEST (DynamicsProcessor, GainFollowsTheSideChainLevel)
{
    auto processor = makeProcessor (curve (compressor, -20, 5, 0, true, false));

    // 10 dB over the threshold with ratio 5: out = T + 2, a gain of -8 dB.
    EXPECT_NEAR (gainDbForSideChain (processor, std::pow (10.0, -10.0 / 20.0)), -8.0, 1.0e-9);
    EXPECT_NEAR (processor.getSettings().gainReduction, std::pow (10.0, -8.0 / 20.0), 1.0e-12);
    EXPECT_NEAR (processor.getDetector().getLinearLevel(), std::pow (10.0, -10.0 / 20.0), 1.0e-15);

    // Silence reads as -96 dB, far below the threshold: no gain change.
    EXPECT_EQ (gainDbForSideChain (processor, 0.0), 0.0);
    EXPECT_EQ (processor.getSettings().gainReduction, 1.0);
}

TEST (DynamicsProcessor, GateDrivesTheGainToZero)
{
    auto processor = makeProcessor (curve (expander, -40, 2, 0, false, true));
    // 0.001 is -60 dB, 20 dB under the threshold, where the gate's curve gives -1e34 dB. Its power
    // of ten underflows, so the gain is exactly 0 and can be compared with EXPECT_EQ.
    processor.processAuxInputAudioSample (0.001);

    EXPECT_EQ (processor.processAudioSample (0.5), 0.0);
    EXPECT_EQ (processor.getSettings().gainReduction, 0.0);
}

TEST (DynamicsProcessor, OutputIsInputTimesGainTimesOutputGain)
{
    auto settings = curve (compressor, -20, 5, 0, true, false);
    settings.outputGainDb = 6.0;
    auto processor = makeProcessor (settings);

    processor.processAuxInputAudioSample (std::pow (10.0, -10.0 / 20.0));
    const double out = processor.processAudioSample (0.5);

    // The gains multiply in linear form: -8 dB is about 0.398 and 6 dB about 1.995, so 0.5 comes
    // out near 0.397.
    const double expected = 0.5 * processor.getSettings().gainReduction * std::pow (10.0, 6.0 / 20.0);
    EXPECT_NEAR (out, expected, 1.0e-15);
}

TEST (DynamicsProcessor, WithoutSideChainTheDetectorHearsTheInput)
{
    auto processor = makeProcessor (curve (compressor, -20, 5, 0, true, false));
    processor.enableAuxInput (false);
    // Had this full-scale sample been heard, 0 dB would map to -16 dB, a gain of -16 dB instead of
    // the 0 expected below. The useSideChain setting is still true, so enableAuxInput alone turns
    // the side-chain off.
    processor.processAuxInputAudioSample (1.0);

    processor.processAudioSample (0.01); // -40 dB: below the threshold
    EXPECT_EQ (processor.getSettings().gainReductionDb, 0.0);
}

TEST (DynamicsProcessor, SetSettingsKeepsTheKneeMagnitudeInSinglePrecision)
{
    DynamicsProcessor processor;
    auto settings = processor.getSettings();

    settings.kneeWidthDb = -6.0;
    processor.setSettings (settings);
    EXPECT_EQ (processor.getSettings().kneeWidthDb, 6.0);

    // -6 is exact in float but -0.1 is not, so this value shows the rounding: the stored width is
    // 0.1f widened to double, which differs from the double 0.1.
    settings.kneeWidthDb = -0.1;
    processor.setSettings (settings);
    EXPECT_EQ (processor.getSettings().kneeWidthDb, (double) 0.1f);
}

TEST (DynamicsProcessor, ResetSwitchesTheDetectorToUnclampedDecibels)
{
    DynamicsProcessor processor;
    EXPECT_TRUE (processor.reset (48000.0));

    // No setSettings comes before this, so these detector settings must be in place after reset
    // alone.
    const auto& detectorSettings = processor.getDetector().getSettings();
    EXPECT_TRUE (detectorSettings.outputDecibels);
    EXPECT_FALSE (detectorSettings.clampToUnity);
    EXPECT_EQ (detectorSettings.mode, DetectorMode::peak);
}

TEST (DynamicsProcessor, TimesReachTheDetector)
{
    auto settings = curve (compressor, -20, 5, 0, true, false);
    settings.attackMs = 1.0;
    settings.releaseMs = 1.0;
    settings.useSideChain = true;

    DynamicsProcessor processor;
    // At 1 kHz one sample lasts 1 ms, so a single step from 0 towards 1.0 spans one time constant.
    // The 1e-12 tolerance below tells 0.632 from 1 - 1/e, about 0.63212, so the detector must use
    // the rounded figure.
    processor.reset (1000.0);
    processor.setSettings (settings);

    processor.processAuxInputAudioSample (1.0);
    processor.processAudioSample (0.0);

    // One time constant (1 ms = one sample at 1 kHz) covers 63.2 % of the step.
    EXPECT_NEAR (processor.getDetector().getLinearLevel(), 0.632, 1.0e-12);
}
