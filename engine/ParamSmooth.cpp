#include "engine/ParamSmooth.h"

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
    return mapping (raw);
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
