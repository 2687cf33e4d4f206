#pragma once

#include <cmath>

// Checks for NaN and infinity in a stage's state or a block of samples.
namespace FiniteValues
{
    // One pass without an early exit, so that the loop stays branch-free.
    inline bool all (const float* values, int count) noexcept
    {
        bool finite = true;
        for (int i = 0; i < count; ++i)
            finite &= std::isfinite (values[i]);
        return finite;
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
