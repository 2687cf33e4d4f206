// The four-lane type's loads, stores, lane move and arithmetic, lane by lane.
// Built twice: with the machine's SIMD form and with the plain C++ form.

#include "engine/FourLanesMaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
    std::array<float, 4> lanesOf (FourLanes v)
    {
        std::array<float, 4> out {};
        v.store (out.data());
        return out;
    }
}

TEST (FourLanes, LoadsAndStoresAtAnyFloatBoundary)
{
    const float memory[] = { 0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f };
    EXPECT_EQ (lanesOf (FourLanes::load (memory + 1)), (std::array<float, 4> { 1.0f, 2.0f, 3.0f, 4.0f }));
    EXPECT_EQ (lanesOf (FourLanes::expand (2.5f)), (std::array<float, 4> { 2.5f, 2.5f, 2.5f, 2.5f }));

    float pair[4] = { -1.0f, -1.0f, -1.0f, -1.0f };
    FourLanes::load (memory + 2).storeUpperPair (pair + 1);
    EXPECT_EQ (pair[0], -1.0f);
    EXPECT_EQ (pair[1], 4.0f);
    EXPECT_EQ (pair[2], 5.0f);
    EXPECT_EQ (pair[3], -1.0f);
}

TEST (FourLanes, JoinTakesTheUpperPairOfTheFirstThenTheLowerPairOfTheSecond)
{
    const float a[] = { 1.0f, 2.0f, 3.0f, 4.0f };
    const float b[] = { 5.0f, 6.0f, 7.0f, 8.0f };
    EXPECT_EQ (lanesOf (FourLanes::join (FourLanes::load (a), FourLanes::load (b))),
               (std::array<float, 4> { 3.0f, 4.0f, 5.0f, 6.0f }));
}

TEST (FourLanes, ArithmeticActsLaneByLaneWithFloatRounding)
{
    const float a[] = { 1.0f, 0.1f, -3.0f, 1.0e30f };
    const float b[] = { 3.0f, 0.2f, 0.5f, 1.0e10f };
    const auto x = FourLanes::load (a), y = FourLanes::load (b);

    const auto sum = lanesOf (x + y), difference = lanesOf (x - y), product = lanesOf (x * y);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (sum[(size_t) i], a[i] + b[i]);
        EXPECT_EQ (difference[(size_t) i], a[i] - b[i]);
        EXPECT_EQ (product[(size_t) i], a[i] * b[i]);
    }
}

TEST (FourLanes, SelectsRoundsAndSplitsLaneByLane)
{
    const auto a = FourLanes::load (std::array<float, 4> { -2.5f, 1.0f, 3.75f, 0.0f }.data());
    const auto b = FourLanes::load (std::array<float, 4> { 1.0f, 1.0f, -3.0f, 2.0f }.data());

    EXPECT_EQ (lanesOf (FourLanes::min (a, b)), (std::array<float, 4> { -2.5f, 1.0f, -3.0f, 0.0f }));
    EXPECT_EQ (lanesOf (FourLanes::max (a, b)), (std::array<float, 4> { 1.0f, 1.0f, 3.75f, 2.0f }));
    EXPECT_EQ (lanesOf (a / b), (std::array<float, 4> { -2.5f, 1.0f, 3.75f / -3.0f, 0.0f }));
    EXPECT_EQ (lanesOf (FourLanes::whereLess (a, b, FourLanes::expand (7.0f), FourLanes::expand (8.0f))),
               (std::array<float, 4> { 7.0f, 8.0f, 8.0f, 7.0f }));
    EXPECT_EQ (lanesOf (FourLanes::truncate (a)), (std::array<float, 4> { -2.0f, 1.0f, 3.0f, 0.0f }));

    FourLanes exponent;
    const auto values = FourLanes::load (std::array<float, 4> { 1.0f, 3.0f, 0.375f, 1.17549435e-38f }.data());
    EXPECT_EQ (lanesOf (FourLanes::splitExponent (values, exponent)), (std::array<float, 4> { 1.0f, 1.5f, 1.5f, 1.0f }));
    EXPECT_EQ (lanesOf (exponent), (std::array<float, 4> { 0.0f, 1.0f, -2.0f, -126.0f }));

    const auto powers = FourLanes::load (std::array<float, 4> { 0.0f, 3.0f, -126.0f, 127.0f }.data());
    EXPECT_EQ (lanesOf (FourLanes::timesPowerOfTwo (FourLanes::expand (1.5f), powers)),
               (std::array<float, 4> { 1.5f, 12.0f, 1.5f * std::ldexp (1.0f, -126), 1.5f * std::ldexp (1.0f, 127) }));
}

// Over the float range: relative error against the double functions, in
// units of float's epsilon.
TEST (FourLanes, LogarithmAndExponentialStayWithinAFewUnitsInTheLastPlace)
{
    constexpr double epsilon = 1.1920929e-7;
    double worstLn = 0.0, worstExp = 0.0;

    for (double x = 1.17549435e-38; x < 3.0e38; x *= 1.0007)
    {
        const float value = (float) x;
        const double ln = lanesOf (FourLanesMaths::ln (FourLanes::expand (value)))[0];
        const double expected = std::log ((double) value);
        // Near 1 the logarithm's absolute error is what counts.
        worstLn = std::max (worstLn, std::abs (ln - expected) / std::max (std::abs (expected), 1.0));
    }

    for (double y = -87.0; y <= 88.0; y += 0.000731)
    {
        const float value = (float) y;
        const double e = lanesOf (FourLanesMaths::exp (FourLanes::expand (value)))[0];
        worstExp = std::max (worstExp, std::abs (e / std::exp ((double) value) - 1.0));
    }

    EXPECT_LE (worstLn, 2.0 * epsilon);
    EXPECT_LE (worstExp, 2.0 * epsilon);
    EXPECT_EQ (lanesOf (FourLanesMaths::exp (FourLanes::expand (0.0f)))[0], 1.0f);
    EXPECT_EQ (lanesOf (FourLanesMaths::exp (FourLanes::expand (-0.0f)))[0], 1.0f);
    EXPECT_EQ (lanesOf (FourLanesMaths::ln (FourLanes::expand (1.0f)))[0], 0.0f);
    EXPECT_GT (lanesOf (FourLanesMaths::exp (FourLanes::expand (-1000.0f)))[0], 0.0f);
}

// The tangent over all the prewarped angles a band edge can take, and on to
// just below a quarter turn, where it runs into the thousands.
TEST (FourLanes, TangentStaysWithinAFewUnitsInTheLastPlaceUpToNearlyAQuarterTurn)
{
    constexpr double epsilon = 1.1920929e-7;
    constexpr float ceiling = 0.4999f * 3.14159265f;
    double worst = 0.0;

    for (float x = 1.0e-5f; x <= ceiling; x = std::min (x * 1.0003f, x < ceiling ? ceiling : 2.0f * ceiling))
    {
        const double t = lanesOf (FourLanesMaths::tan (FourLanes::expand (x)))[0];
        worst = std::max (worst, std::abs (t / std::tan ((double) x) - 1.0));
        if (x == ceiling)
            break;
    }

    EXPECT_LE (worst, 4.0 * epsilon);
    EXPECT_EQ (lanesOf (FourLanesMaths::tan (FourLanes::expand (0.0f)))[0], 0.0f);
    EXPECT_NEAR (lanesOf (FourLanesMaths::tan (FourLanes::expand (0.785398163f)))[0], 1.0f, 2.0 * epsilon);
}

// x^c over the unit range for the curves of the time parameters, with both
// ends exact: a time of 0 must stay 0 and the top of the range exactly itself.
TEST (FourLanes, PowerOfTheUnitRangeStaysCloseAndKeepsBothEndsExact)
{
    constexpr double epsilon = 1.1920929e-7;

    for (const float exponent : { 1.41421354f, 1.79499996f })
    {
        double worst = 0.0;
        for (double x = 1.0e-20; x < 1.2; x *= 1.00003)
        {
            const float value = (float) x;
            const double p = lanesOf (FourLanesMaths::pow (FourLanes::expand (value), exponent))[0];
            worst = std::max (worst, std::abs (p / std::pow ((double) value, (double) exponent) - 1.0));
        }

        EXPECT_LE (worst, 4.0 * epsilon) << exponent;

        const float ends[] = { 0.0f, 1.0f, 1.0e-40f, 1.0e-30f };
        const auto powers = lanesOf (FourLanesMaths::pow (FourLanes::load (ends), exponent));
        EXPECT_EQ (powers[0], 0.0f);
        EXPECT_EQ (powers[1], 1.0f);
        EXPECT_EQ (powers[2], 0.0f);
        EXPECT_EQ (powers[3], 0.0f) << "a power below the smallest normal float";
    }
}

// Every form agrees with SSE2's minimum and maximum, a < b ? a : b and
// a > b ? a : b: NaN in either lane, or a zero against a zero of the other
// sign, gives the lane of b.
TEST (FourLanes, MinimumAndMaximumGiveTheSecondLaneForNaNAndForEqualZeros)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float a[] = { nan, 1.0f, 0.0f, -0.0f };
    const float b[] = { 2.0f, nan, -0.0f, 0.0f };
    const auto x = FourLanes::load (a), y = FourLanes::load (b);

    for (const auto& result : { lanesOf (FourLanes::min (x, y)), lanesOf (FourLanes::max (x, y)) })
    {
        EXPECT_EQ (result[0], 2.0f);
        EXPECT_TRUE (std::isnan (result[1]));
        EXPECT_TRUE (result[2] == 0.0f && std::signbit (result[2]));
        EXPECT_TRUE (result[3] == 0.0f && ! std::signbit (result[3]));
    }
}

// Powers at 2^128 and beyond lie outside the float range and come out as
// std::pow gives them, infinite; those just inside stay close to it.
TEST (FourLanes, PowerBeyondTheFloatRangeIsInfinite)
{
    constexpr double epsilon = 1.1920929e-7;
    const float twoTo64 = 18446744073709551616.0f;
    const struct { float x, exponent; } cases[] = {
        { twoTo64, 2.0f },  { 1.0e20f, 2.0f },  { 3.0e38f, 2.0f },  { 3.0e38f, 1.5f },
        { 1.8e19f, 2.0f },  { 3.0e38f, 1.0f },  { 1.0e30f, 1.25f }, { 2.0e25f, 1.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.x << " ^ " << c.exponent);
        const float power = lanesOf (FourLanesMaths::pow (FourLanes::expand (c.x), c.exponent))[0];
        const double expected = std::pow ((double) c.x, (double) c.exponent);

        if (expected >= std::ldexp (1.0, 128))
            EXPECT_EQ (power, std::numeric_limits<float>::infinity());
        else
            EXPECT_NEAR (power / expected, 1.0, 4.0 * epsilon);
    }
}
