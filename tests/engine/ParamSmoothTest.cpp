/*
 * Checks the ramp generator through its public calls: setTarget starts a ramp over a number of
 * steps, getNextValue and fillRamp read it, and skip and rewind move the position. An optional
 * mapping shapes the values on their way out. A moving ramp takes two targets, because the first
 * only fixes the start value. Ramp values are compared exactly, so a change that alters the
 * rounding in just one of the ways of reading fails here.
 */
#include "engine/ParamSmooth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace
{
std::vector<float> takeValues (ParamSmooth& smoother, int count)
{
    std::vector<float> values;
    // Rewinding first makes the result independent of earlier steps, so two calls on one ramp give
    // the same values.
    smoother.rewind();

    for (int i = 0; i < count; ++i)
        values.push_back (smoother.getNextValue());

    return values;
}
} // namespace

TEST (ParamSmooth, FirstRampIsFlatYetAsksForOneUpdate)
{
    ParamSmooth smoother;
    smoother.setTarget (0.3f, 4);

    for (auto value : takeValues (smoother, 4))
        EXPECT_EQ (value, 0.3f);

    // The first call uses up the request, so the order and number of these calls matter.
    EXPECT_TRUE (smoother.needsUpdate());
    EXPECT_FALSE (smoother.needsUpdate());
}

TEST (ParamSmooth, RampsFromThePreviousTargetAndRunsOnPastIt)
{
    ParamSmooth smoother;
    smoother.setTarget (0.25f, 4);
    // Uses up the single request of the first ramp, so a leftover cannot satisfy the checks after
    // the moving one.
    EXPECT_TRUE (smoother.needsUpdate());

    // Each step adds (0.75 - 0.25) / 4 = 0.125, and the first value already includes one step.
    // These numbers are exact in binary, so plain equality works.
    smoother.setTarget (0.75f, 4);
    // The fifth step runs past the target: nothing clamps.
    EXPECT_EQ (takeValues (smoother, 5), (std::vector<float> { 0.375f, 0.5f, 0.625f, 0.75f, 0.875f }));
    EXPECT_TRUE (smoother.needsUpdate());
    EXPECT_TRUE (smoother.needsUpdate());

    // The next ramp starts from the target, not from where stepping stopped.
    smoother.setTarget (0.75f, 4);
    // Starting from the 0.875 reached above would give 0.84375 here.
    EXPECT_EQ (takeValues (smoother, 1)[0], 0.75f);
    EXPECT_FALSE (smoother.needsUpdate());
}

TEST (ParamSmooth, RewindRestartsTheSameRampAndMappingShapesEveryValue)
{
    ParamSmooth smoother;
    smoother.mapping = ParamSmooth::eachValue ([] (float value) { return value * 10.0f; });
    smoother.setTarget (0.0f, 2);
    smoother.setTarget (1.0f, 2);

    EXPECT_EQ (takeValues (smoother, 2), (std::vector<float> { 5.0f, 10.0f }));
    EXPECT_EQ (takeValues (smoother, 2), (std::vector<float> { 5.0f, 10.0f }));
}

TEST (ParamSmooth, SkipAdvancesAsManyStepsAsGetNextValueWould)
{
    ParamSmooth stepped, skipped;
    for (auto* smoother : { &stepped, &skipped })
    {
        smoother->setTarget (0.1f, 8);
        smoother->setTarget (0.9f, 8);
        smoother->rewind();
    }

    // Five steps of 0.1 bring both to about 0.6; the next value, about 0.7, shows whether the
    // positions agree.
    for (int i = 0; i < 5; ++i)
        stepped.getNextValue();
    skipped.skip (5);

    EXPECT_EQ (skipped.getNextValue(), stepped.getNextValue());
}

// Where 1 / rampLength is inexact, the last step of a ramp to an end of the
// range can land a hair outside it; a mapping must never see that.
TEST (ParamSmooth, MappingOnlySeesValuesInsideTheUnitRange)
{
    struct Case { float start, end; };
    const Case cases[] = { { 0.3f, 0.0f }, { 0.7f, 0.0f }, { 0.9f, 0.0f }, { 0.1f, 1.0f }, { 0.6f, 1.0f },
                           { 1.0f, 0.0f }, { 0.0f, 1.0f }, { 0.123456f, 0.0f }, { 0.987654f, 1.0f } };
    const int lengths[] = { 1, 2, 3, 5, 6, 7, 9, 11, 13, 127, 257, 511 };

    for (const auto& c : cases)
        for (const int length : lengths)
        {
            ParamSmooth mapped, plain;
            // Each starts at the opposite end of the range, so a value outside it on either side
            // remains visible in the final checks.
            float lowest = 1.0f, highest = 0.0f;
            mapped.mapping = ParamSmooth::eachValue ([&] (float value)
            {
                lowest = std::min (lowest, value);
                highest = std::max (highest, value);
                return value;
            });

            for (auto* smoother : { &mapped, &plain })
            {
                smoother->setTarget (c.start, length);
                smoother->setTarget (c.end, length);
            }

            for (int i = 0; i < length; ++i)
            {
                // The unmapped smoother shows the raw ramp. A step outside the range is not
                // compared; lowest and highest catch it if it reaches the mapping.
                const float ramp = plain.getNextValue();
                const float seen = mapped.getNextValue();
                SCOPED_TRACE (testing::Message() << c.start << " to " << c.end << " over " << length << ", step " << i);
                // Inside the range the value is handed on bit for bit.
                if (ramp >= 0.0f && ramp <= 1.0f)
                {
                    EXPECT_EQ (seen, ramp);
                }
            }

            EXPECT_GE (lowest, 0.0f);
            EXPECT_LE (highest, 1.0f);
        }
}

TEST (ParamSmooth, NonFiniteRampValueReachesTheMappingAsZero)
{
    ParamSmooth smoother;
    smoother.mapping = ParamSmooth::eachValue ([] (float value) { return value; });
    smoother.setTarget (std::numeric_limits<float>::quiet_NaN(), 3);
    // The mapping returns its argument, so the 0 must have been its input. NaN equals nothing, so
    // one that got through would fail.
    EXPECT_EQ (smoother.getNextValue(), 0.0f);
}

// The stages read a whole block's ramp at once; it must hold the very values
// getNextValue gives, mapped or not, past the ramp's end too.
TEST (ParamSmooth, FilledRampHoldsWhatSteppingGives)
{
    for (const bool mapped : { false, true })
    {
        ParamSmooth stepped, filled;
        for (auto* smoother : { &stepped, &filled })
        {
            if (mapped)
                smoother->mapping = ParamSmooth::eachValue ([] (float value) { return value * value * 119.0f + 1.0f; });
            smoother->setTarget (0.1f, 7);
            smoother->setTarget (0.95f, 7);
            smoother->rewind();
        }

        // Nine values over a ramp of seven: each step adds about 0.121, so the last two are near
        // 1.07 and 1.19, outside the unit range.
        std::vector<float> ramp (9);
        filled.fillRamp (ramp.data(), (int) ramp.size());
        for (size_t i = 0; i < ramp.size(); ++i)
            EXPECT_EQ (ramp[i], stepped.getNextValue()) << (mapped ? "mapped, " : "") << "step " << i;

        EXPECT_EQ (filled.getNextValue(), stepped.getNextValue()) << "the position after the fill";
    }
}
