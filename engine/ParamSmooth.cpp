/*
 * Computes each ramp value from its step number, not from a running sum, so single steps and whole
 * blocks agree.
 */
#include "engine/ParamSmooth.h"

#include <algorithm>

void ParamSmooth::setTarget (float value, int newRampLength)
{
    rampLength = newRampLength;
    stepSize = 1.0f / (float) newRampLength;
    // Starts at the old target, however far the ramp had got. position is untouched; after
    // rewind(), 0.2 to 0.8 in 4 steps gives 0.35, 0.5, 0.65, 0.8.
    startValue = initialised ? targetValue : value;
    targetValue = value;
    initialised = true;
}

namespace
{
    // Written so that NaN, which fails both comparisons, is limited to 0 too.
    float limitToUnit (float raw) noexcept
    {
        return raw > 0.0f ? std::min (raw, 1.0f) : 0.0f;
    }
}

float ParamSmooth::getNextValue()
{
    float value = rampAt (++position);
    if (mapping)
    {
        value = limitToUnit (value);
        mapping (&value, 1);
    }
    return value;
}

void ParamSmooth::fillRamp (float* destination, int count)
{
    for (int i = 0; i < count; ++i)
        destination[i] = rampAt (position + 1 + i);

    position += std::max (count, 0);

    if (mapping && count > 0)
    {
        for (int i = 0; i < count; ++i)
            destination[i] = limitToUnit (destination[i]);

        mapping (destination, count);
    }
}

bool ParamSmooth::needsUpdate()
{
    if (startValue != targetValue)
    {
        primed = true;
        return true;
    }

    // A flat ramp reports true only if no earlier call has been made, even one for a moving ramp.
    const bool wasPrimed = primed;
    primed = true;
    return ! wasPrimed;
}
