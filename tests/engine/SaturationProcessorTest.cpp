#include "engine/SaturationProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double sampleRate = 44100.0;

// A 441 Hz sine: 100 samples a period, started off its zero crossing.
float sine (int index)
{
    return (float) std::sin (2.0 * 3.141592653589793 * (index + 0.3) / 100.0);
}

SaturationProcessor preparedSaturator (int numChannels, float amount)
{
    SaturationProcessor saturator;
    saturator.prepare (sampleRate, numChannels);
    saturator.amount = amount;
    return saturator;
}
} // namespace

TEST (SaturationProcessor, SmoothingCoefficientFollowsTheRate)
{
    SaturationProcessor saturator;
    saturator.prepare (44100.0, 2);
    EXPECT_NEAR (saturator.smoothingCoefficient, 0.4258f, 1e-4f);

    saturator.prepare (96000.0, 2);
    EXPECT_LT (saturator.smoothingCoefficient, 0.4258f);
}

TEST (SaturationProcessor, AmountZeroLeavesSamplesUnchangedWhileTheStatesMove)
{
    auto warmed = preparedSaturator (1, 0.0f);

    for (int i = 0; i < 1000; ++i)
    {
        auto sample = sine (i) * 0.9f;
        const auto input = sample;
        warmed.process (sample, 0);
        ASSERT_EQ (sample, input) << i;
    }

    // From the same sample on, a fresh saturator and the warmed one disagree.
    auto fresh = preparedSaturator (1, 1.0f);
    warmed.amount = 1.0f;
    auto fromWarmed = 0.5f, fromFresh = 0.5f;
    warmed.process (fromWarmed, 0);
    fresh.process (fromFresh, 0);
    EXPECT_NE (fromWarmed, fromFresh);
}

TEST (SaturationProcessor, SteadySineAtDriveOneBendsThePeaksAndComesBackToNearUnityAtZero)
{
    auto saturator = preparedSaturator (1, 1.0f);

    for (int i = 0; i < 4410; ++i)
    {
        auto sample = sine (i);
        saturator.process (sample, 0);
    }

    // One more period: at full amount the output over the input is the gain.
    for (int i = 4410; i < 4510; ++i)
    {
        const auto input = sine (i);
        auto sample = input;
        saturator.process (sample, 0);
        const auto gain = sample / input;
        SCOPED_TRACE (i);

        ASSERT_GT (gain, 0.0f);
        ASSERT_LT (gain, 1.0f);

        if (std::abs (input) > 0.99f)
        {
            EXPECT_LT (gain, 0.8f);
        }
        else if (std::signbit (input) != std::signbit (sine (i + 1)))  // last sample before a zero crossing
        {
            EXPECT_GT (gain, 0.93f);
        }
    }
}

TEST (SaturationProcessor, ChannelsAreIndependentAndBothSidesAlike)
{
    // Channel 1 gets the mirror image of channel 0 and must give back the mirror.
    auto saturator = preparedSaturator (2, 0.7f);
    saturator.drive = 3.0f;

    for (int i = 0; i < 2000; ++i)
    {
        auto left = sine (i) * 0.8f;
        auto right = -left;
        saturator.process (left, 0);
        saturator.process (right, 1);
        ASSERT_EQ (right, -left) << i;
        ASSERT_TRUE (std::isfinite (left)) << i;
    }
}

TEST (SaturationProcessor, SilenceThenSignalStaysFinite)
{
    auto saturator = preparedSaturator (1, 1.0f);

    for (auto input : { 0.0f, 0.0f, 0.25f, 0.0f, -0.25f, 0.0f })
    {
        auto sample = input;
        saturator.process (sample, 0);
        EXPECT_TRUE (std::isfinite (sample)) << input;
        EXPECT_LE (std::abs (sample), std::abs (input)) << input;
    }
}
