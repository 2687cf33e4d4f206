// The four-lane type's loads, stores, lane move and arithmetic, lane by lane.
// Built twice: with the machine's SIMD form and with the plain C++ form.

#include "engine/FourLanes.h"

#include <gtest/gtest.h>

#include <array>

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
