#pragma once

#include <functional>

// Turns a parameter's once-per-block normalised value into a linear ramp across
// the block, and maps each ramp value into the unit the signal road works in.
// The ramp itself is not limited, but a mapping only ever sees values in 0..1:
// where 1 / rampLength is inexact the last step can land a hair outside the
// range, and a curve such as pow would turn that into NaN.
class ParamSmooth
{
public:
    // Arms a ramp toward value over rampLength steps, starting where the previous
    // ramp was aimed (the very first ramp is flat).
    void setTarget (float value, int rampLength);

    // Advances one step and returns the ramp value, or with a mapping the mapped
    // ramp value limited to 0..1 first. Past rampLength steps the ramp runs on
    // along the same line.
    float getNextValue();

    // Advances count steps, writing what each getNextValue call would return.
    void fillRamp (float* destination, int count);

    // Advances steps steps, as that many getNextValue calls would, without
    // computing their values.
    void skip (int steps) noexcept { position += steps; }

    // True while the ramp's start and target differ, and on the very first call.
    bool needsUpdate();

    // True when every step of the current ramp gives the same value; unlike
    // needsUpdate, asking changes nothing.
    bool isFlat() const noexcept { return startValue == targetValue; }

    // Restarts the current ramp.
    void rewind() { position = 0; }

    // The end of the current ramp, before the mapping.
    float getTargetValue() const noexcept { return targetValue; }

    // Maps count values, each already limited to 0..1, in place: one call per
    // getNextValue, one per block for fillRamp. Empty: the ramp values themselves.
    using Mapping = std::function<void (float* values, int count)>;
    Mapping mapping;

    // The mapping that applies toUnit to each value in turn.
    template <typename PerValue>
    static Mapping eachValue (PerValue toUnit)
    {
        return [toUnit] (float* values, int count)
        {
            for (int i = 0; i < count; ++i)
                values[i] = toUnit (values[i]);
        };
    }

private:
    float rampAt (int step) const noexcept
    {
        return ((targetValue - startValue) * (float) step) * stepSize + startValue;
    }

    bool initialised = false;
    bool primed = false;
    int rampLength = 1;
    float startValue = 0.0f;
    float targetValue = 0.0f;
    int position = 0;
    float stepSize = 1.0f;
};
