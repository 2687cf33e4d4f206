#pragma once

#include <juce_core/juce_core.h>

// Random values that reach the edges a host reaches: juce::Random::nextFloat
// never returns 1 and practically never 0, so the ends of a range are drawn
// on purpose.
namespace RandomDraws
{
    // A normalised parameter value: exactly 0 or exactly 1 in a quarter of the
    // draws each, anywhere in between otherwise.
    inline float normalisedValue (juce::Random& random)
    {
        switch (random.nextInt (4))
        {
            case 0:  return 0.0f;
            case 1:  return 1.0f;
            default: return random.nextFloat();
        }
    }
}
