#pragma once

#include "engine/FourLanes.h"

// The natural logarithm, exponential, power and tangent over four lanes, for
// the gain curve and the moving parameters of a whole block. Each reduces its
// argument and evaluates a short series on what is left; each lies within a
// few units in the last place of float.
namespace FourLanesMaths
{
    // ln 2 split so that a whole number up to 2^8 times the high part is exact.
    constexpr float ln2High = 0.693145751953125f;
    constexpr float ln2Low = 1.42860682e-6f;

    // A positive normal x as 2^exponent m, with m in [sqrt 1/2, sqrt 2).
    inline FourLanes centredMantissa (const FourLanes& x, FourLanes& exponent) noexcept
    {
        const FourLanes mantissa = FourLanes::splitExponent (x, exponent);
        const auto sqrtTwo = FourLanes::expand (1.41421356f);
        exponent = exponent + FourLanes::whereLess (sqrtTwo, mantissa, FourLanes::expand (1.0f), FourLanes::expand (0.0f));
        return FourLanes::whereLess (sqrtTwo, mantissa, mantissa * FourLanes::expand (0.5f), mantissa);
    }

    // ln m for m in [sqrt 1/2, sqrt 2): 2 artanh s with s = (m - 1) / (m + 1),
    // |s| < 0.172, where five terms of the series leave an error near 2e-9.
    inline FourLanes lnOfCentred (const FourLanes& m) noexcept
    {
        const FourLanes f = m - FourLanes::expand (1.0f);
        const FourLanes s = f / (f + FourLanes::expand (2.0f));
        const FourLanes z = s * s;
        FourLanes series = FourLanes::expand (2.0f / 9.0f);
        series = series * z + FourLanes::expand (2.0f / 7.0f);
        series = series * z + FourLanes::expand (2.0f / 5.0f);
        series = series * z + FourLanes::expand (2.0f / 3.0f);
        series = series * z + FourLanes::expand (2.0f);
        return s * series;
    }

    // ln x for positive normal lanes.
    inline FourLanes ln (const FourLanes& x) noexcept
    {
        FourLanes e;
        const FourLanes m = centredMantissa (x, e);
        return e * FourLanes::expand (ln2High) + (e * FourLanes::expand (ln2Low) + lnOfCentred (m));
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

    // x^exponent for lanes x >= 0 and an exponent in [0, 2], as
    // 2^(exponent log2 x). The whole part of exponent times the exponent of x
    // is split off exactly, so that the rounding of what is left, and with it
    // the error, stays a few units in the last place for every x. Lanes whose
    // power lies below the smallest normal float, far below anything a
    // parameter's unit can tell apart, give 0; lanes whose power reaches 2^128,
    // beyond the float range, give infinity, as std::pow does.
    inline FourLanes pow (const FourLanes& x, float exponent) noexcept
    {
        const auto smallestNormal = FourLanes::expand (1.17549435e-38f);
        FourLanes e;
        const FourLanes m = centredMantissa (FourLanes::max (x, smallestNormal), e);

        // Twelve bits of the exponent times an exponent of x (at most 2^7) are exact.
        const float exponentHigh = (float) (int) (exponent * 4096.0f) / 4096.0f;
        const FourLanes whole = e * FourLanes::expand (exponentHigh);
        const FourLanes n = FourLanes::truncate (whole + FourLanes::expand (512.5f)) - FourLanes::expand (512.0f);
        const FourLanes rest = (whole - n)
                               + (e * FourLanes::expand (exponent - exponentHigh)
                                  + lnOfCentred (m) * FourLanes::expand (exponent / 0.693147181f));

        // The power of two goes on in two steps, first up to 2^127, then by up
        // to 2^4 more. What is left of the power lies between 0.34 and 2.9, so
        // a result at 2^128 or beyond overflows to infinity rather than wrapping
        // the bits of the exponent; with n up to 127 the second step is times 1.
        const auto zero = FourLanes::expand (0.0f);
        const auto lowestPower = FourLanes::expand (-126.0f);
        const auto highestPower = FourLanes::expand (127.0f);
        const FourLanes inRange = FourLanes::min (FourLanes::max (n, lowestPower), highestPower);
        const FourLanes beyond = FourLanes::min (FourLanes::max (n - highestPower, zero), FourLanes::expand (4.0f));
        const FourLanes power = FourLanes::timesPowerOfTwo (
            FourLanes::timesPowerOfTwo (exp (rest * FourLanes::expand (0.693147181f)), inRange), beyond);
        return FourLanes::whereLess (x, smallestNormal, zero, FourLanes::whereLess (n, lowestPower, zero, power));
    }

    // tan x for lanes in [0, pi / 2). Above pi / 4 the tangent is cot (pi / 2 - x),
    // so both halves need sine and cosine on [0, pi / 4] only, where their Taylor
    // series to x^9 and x^10 leave errors below 2e-9.
    inline FourLanes tan (const FourLanes& x) noexcept
    {
        // pi / 2 as the float nearest to it plus the rest; the first difference
        // is exact for x in [pi / 4, pi / 2].
        const FourLanes complement = (FourLanes::expand (1.57079637f) - x) + FourLanes::expand (-4.37113883e-8f);
        const FourLanes r = FourLanes::min (x, complement);
        const FourLanes z = r * r;

        FourLanes sine = FourLanes::expand (1.0f / 362880.0f);
        sine = sine * z + FourLanes::expand (-1.0f / 5040.0f);
        sine = sine * z + FourLanes::expand (1.0f / 120.0f);
        sine = sine * z + FourLanes::expand (-1.0f / 6.0f);
        sine = r * z * sine + r;

        FourLanes cosine = FourLanes::expand (-1.0f / 3628800.0f);
        cosine = cosine * z + FourLanes::expand (1.0f / 40320.0f);
        cosine = cosine * z + FourLanes::expand (-1.0f / 720.0f);
        cosine = cosine * z + FourLanes::expand (1.0f / 24.0f);
        cosine = cosine * z + FourLanes::expand (-0.5f);
        cosine = cosine * z + FourLanes::expand (1.0f);

        return FourLanes::whereLess (complement, x, cosine / sine, sine / cosine);
    }
}
