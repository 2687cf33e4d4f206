#include "engine/FiniteValues.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

// Every kind of non-finite value at every place of spans long and short, in
// the vector lanes and in the tail, is found and silenced; nothing else is touched.
TEST (FiniteValues, FindsAndSilencesEveryNonFiniteValueWhereverItSits)
{
    constexpr float nonFinite[] = { std::numeric_limits<float>::quiet_NaN(),
                                    std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity() };

    for (const int count : { 1, 7, 8, 9, 17, 64 })
        for (const float bad : nonFinite)
            for (int at = 0; at < count; ++at)
            {
                SCOPED_TRACE (testing::Message() << bad << " at " << at << " of " << count);
                std::vector<float> values ((size_t) count);
                for (int i = 0; i < count; ++i)
                    values[(size_t) i] = i % 2 == 0 ? std::numeric_limits<float>::max() : -1.0e-40f;

                const auto expected = values;
                values[(size_t) at] = bad;
                EXPECT_FALSE (FiniteValues::all (values.data(), count));

                EXPECT_FALSE (FiniteValues::silenceOthers (values.data(), count));
                for (int i = 0; i < count; ++i)
                    EXPECT_EQ (values[(size_t) i], i == at ? 0.0f : expected[(size_t) i]);
                EXPECT_TRUE (FiniteValues::all (values.data(), count));
            }

    EXPECT_TRUE (FiniteValues::all (nullptr, 0));
}
