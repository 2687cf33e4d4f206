#pragma once

#include <cmath>

// Checks for NaN and infinity in a stage's state or a block of samples.
namespace FiniteValues
{
    // x - x is 0 for every finite x and NaN for NaN and infinity, and a sum
    // holding one NaN stays NaN. The sums run in independent lanes, without an
    // early exit, so that the compiler turns them into vector instructions.
    inline bool all (const float* values, int count) noexcept
    {
        constexpr int lanes = 8;
        float sums[lanes] = {};
        int i = 0;

        for (; i + lanes <= count; i += lanes)
            for (int k = 0; k < lanes; ++k)
                sums[k] += values[i + k] - values[i + k];

        float total = 0.0f;
        for (; i < count; ++i)
            total += values[i] - values[i];
        for (const float sum : sums)
            total += sum;

        return total == 0.0f;
    }

    // Replaces infinite and NaN samples by silence; returns false when there were any.
    inline bool silenceOthers (float* samples, int count) noexcept
    {
        if (all (samples, count))
            return true;

        for (int i = 0; i < count; ++i)
            if (! std::isfinite (samples[i]))
                samples[i] = 0.0f;
        return false;
    }
}
