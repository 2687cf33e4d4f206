#include "engine/ParamSmooth.h"

#include <algorithm>

void ParamSmooth::setTarget (float value, int newRampLength)
{
    rampLength = newRampLength;
    stepSize = 1.0f / (float) newRampLength;
    startValue = initialised ? targetValue : value;
    targetValue = value;
    initialised = true;
}

float ParamSmooth::getNextValue()
{
    ++position;
    const float raw = ((targetValue - startValue) * (float) position) * stepSize + startValue;
    if (! mapping)
        return raw;

    // Written so that NaN, which fails both comparisons, is limited to 0 too.
    return mapping (raw > 0.0f ? std::min (raw, 1.0f) : 0.0f);
}

void ParamSmooth::fillRamp (float* destination, int count)
{
    for (int i = 0; i < count; ++i)
        destination[i] = getNextValue();
}

bool ParamSmooth::needsUpdate()
{
    if (startValue != targetValue)
    {
        primed = true;
        return true;
    }

    const bool wasPrimed = primed;
    primed = true;
    return ! wasPrimed;
}
