#include "engine/ParamSmooth.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<float> takeValues (ParamSmooth& smoother, int count)
{
    std::vector<float> values;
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

    EXPECT_TRUE (smoother.needsUpdate());
    EXPECT_FALSE (smoother.needsUpdate());
}

TEST (ParamSmooth, RampsFromThePreviousTargetAndRunsOnPastIt)
{
    ParamSmooth smoother;
    smoother.setTarget (0.25f, 4);
    EXPECT_TRUE (smoother.needsUpdate());

    smoother.setTarget (0.75f, 4);
    // The fifth step runs past the target: nothing clamps.
    EXPECT_EQ (takeValues (smoother, 5), (std::vector<float> { 0.375f, 0.5f, 0.625f, 0.75f, 0.875f }));
    EXPECT_TRUE (smoother.needsUpdate());
    EXPECT_TRUE (smoother.needsUpdate());

    // The next ramp starts from the target, not from where stepping stopped.
    smoother.setTarget (0.75f, 4);
    EXPECT_EQ (takeValues (smoother, 1)[0], 0.75f);
    EXPECT_FALSE (smoother.needsUpdate());
}

TEST (ParamSmooth, RewindRestartsTheSameRampAndMappingShapesEveryValue)
{
    ParamSmooth smoother;
    smoother.mapping = [] (float value) { return value * 10.0f; };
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

    for (int i = 0; i < 5; ++i)
        stepped.getNextValue();
    skipped.skip (5);

    EXPECT_EQ (skipped.getNextValue(), stepped.getNextValue());
}
