#pragma once

#include "engine/FourLanes.h"

// The natural logarithm and exponential over four lanes, for the gain curve
// of a whole block. Each reduces its argument by a power of two and evaluates
// a short series on what is left; both lie within a few units in the last
// place of float.
namespace FourLanesMaths
{
    // ln 2 split so that a whole number up to 2^8 times the high part is exact.
    constexpr float ln2High = 0.693145751953125f;
    constexpr float ln2Low = 1.42860682e-6f;

    // ln x for positive normal lanes.
    inline FourLanes ln (const FourLanes& x) noexcept
    {
        FourLanes exponent;
        const FourLanes mantissa = FourLanes::splitExponent (x, exponent);

        // Centre the mantissa on 1: [sqrt 1/2, sqrt 2).
        const auto sqrtTwo = FourLanes::expand (1.41421356f);
        const FourLanes m = FourLanes::whereLess (sqrtTwo, mantissa, mantissa * FourLanes::expand (0.5f), mantissa);
        const FourLanes e = exponent + FourLanes::whereLess (sqrtTwo, mantissa, FourLanes::expand (1.0f), FourLanes::expand (0.0f));

        // ln m = 2 artanh s with s = (m - 1) / (m + 1), |s| < 0.172: five terms
        // of the series leave an error near 2e-9 of the result.
        const FourLanes f = m - FourLanes::expand (1.0f);
        const FourLanes s = f / (f + FourLanes::expand (2.0f));
        const FourLanes z = s * s;
        FourLanes series = FourLanes::expand (2.0f / 9.0f);
        series = series * z + FourLanes::expand (2.0f / 7.0f);
        series = series * z + FourLanes::expand (2.0f / 5.0f);
        series = series * z + FourLanes::expand (2.0f / 3.0f);
        series = series * z + FourLanes::expand (2.0f);

        return e * FourLanes::expand (ln2High) + (e * FourLanes::expand (ln2Low) + s * series);
    }

    // e^y, with y taken into [-87, 88] so that the result stays a normal float.
    inline FourLanes exp (const FourLanes& y) noexcept
    {
        const FourLanes x = FourLanes::min (FourLanes::max (y, FourLanes::expand (-87.0f)), FourLanes::expand (88.0f));

        // n = round (x / ln 2); the offset keeps the truncated value positive.
        const FourLanes offset = FourLanes::expand (256.0f);
        const FourLanes shifted = x * FourLanes::expand (1.44269504f) + FourLanes::expand (256.5f);
        const FourLanes n = FourLanes::truncate (shifted) - offset;
        const FourLanes r = (x - n * FourLanes::expand (ln2High)) - n * FourLanes::expand (ln2Low);

        // |r| <= ln 2 / 2: the Taylor series to r^7 leaves an error near 5e-9.
        FourLanes series = FourLanes::expand (1.0f / 5040.0f);
        series = series * r + FourLanes::expand (1.0f / 720.0f);
        series = series * r + FourLanes::expand (1.0f / 120.0f);
        series = series * r + FourLanes::expand (1.0f / 24.0f);
        series = series * r + FourLanes::expand (1.0f / 6.0f);
        series = series * r + FourLanes::expand (0.5f);
        series = series * r + FourLanes::expand (1.0f);
        series = series * r + FourLanes::expand (1.0f);

        return FourLanes::timesPowerOfTwo (series, n);
    }
}
