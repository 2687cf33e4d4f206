#include "engine/ParameterSet.h"

#include "engine/FourLanesMaths.h"
#include "engine/ParamSmooth.h"

#include <cmath>
#include <functional>
#include <memory>

namespace
{
using Range = juce::NormalisableRange<float>;
using TextFromValue = juce::String (*) (float value);
using ValueFromNumber = float (*) (float typedNumber, const Range&);

// ln 1000 and ln 20: 1 kHz to 20 kHz. ln 3000 and ln (20 / 3): 3 kHz to 20 kHz.
constexpr float bandEdgeLogStart = 6.90775537f, bandEdgeLogSpan = 2.99573183f;
constexpr float hiCutLogStart = 8.00636768f, hiCutLogSpan = 1.89711952f;

constexpr float attackCurve = 1.41421354f, attackCurveInverse = 0.707106769f;
constexpr float releaseCurve = 1.79499996f, releaseCurveInverse = 0.557103097f;

// NaN fails the comparison and comes out as the lowest value.
float limit (float value, float lowest, float highest)
{
    return value > lowest ? std::min (value, highest) : lowest;
}

float limit (float value, const Range& range)
{
    return limit (value, range.start, range.end);
}

// pow (x, curve) * scale + offset for each of count values, four at a time:
// the times of a moving Attack or Release, as attackMs and releaseMs give them
// to within a few units in the last place. Two sets of lanes per step, so that
// their polynomial chains overlap.
void curveOverBlock (float* values, int count, float curve, float scale, float offset)
{
    const auto scaleLanes = FourLanes::expand (scale);
    const auto offsetLanes = FourLanes::expand (offset);
    const auto curveOf = [&] (const float* lanes) { return FourLanesMaths::pow (FourLanes::load (lanes), curve) * scaleLanes + offsetLanes; };

    int start = 0;
    for (; start + 8 <= count; start += 8)
    {
        const auto lower = curveOf (values + start);
        const auto upper = curveOf (values + start + 4);
        lower.store (values + start);
        upper.store (values + start + 4);
    }

    for (; start < count; start += 4)
    {
        const int length = std::min (4, count - start);
        alignas (16) float lanes[4] = {};
        std::copy (values + start, values + start + length, lanes);
        curveOf (lanes).store (lanes);
        std::copy (lanes, lanes + length, values + start);
    }
}

//==============================================================================
// Value to text; values arrive in the parameter's own units.
juce::String oneDecimal (float value)      { return juce::String ((double) value, 1); }
juce::String wholeNumber (float value)     { return juce::String ((double) std::floor (value + 0.5f), 0); }
juce::String bandEdgeKHz (float value)     { return oneDecimal (ParameterSet::bandEdgeHz (value) / 1000.0f); }
juce::String hiCutKHz (float value)        { return oneDecimal (ParameterSet::hiCutHz (value) / 1000.0f); }
juce::String attackText (float value)      { return oneDecimal (ParameterSet::attackMs (limit (value, 0.0f, 1.0f))); }
juce::String releaseText (float value)     { return oneDecimal (ParameterSet::releaseMs (limit (value, 0.0f, 1.0f))); }

//==============================================================================
// Typed number to value in the parameter's own units.
float withinRange (float x, const Range& range)   { return limit (x, range); }

// The sign is ignored: thresholds and knees are always zero or below.
float negativeWithinRange (float x, const Range& range)   { return limit (-std::abs (x), range); }

// Numbers below 1000 are kilohertz, from 1000 up hertz.
float logFrequency (float x, const Range& range, float logStart, float logSpan)
{
    if (x <= 0.0f)
        return 0.0f;

    const auto hz = x < 1000.0f ? x * 1000.0f : x;
    return limit ((std::log (hz) - logStart) / logSpan, range);
}

float bandEdgeFromNumber (float x, const Range& range)  { return logFrequency (x, range, bandEdgeLogStart, bandEdgeLogSpan); }
float hiCutFromNumber (float x, const Range& range)     { return logFrequency (x, range, hiCutLogStart, hiCutLogSpan); }

float attackFromMs (float x, const Range& range)
{
    return x < 0.0f ? 0.0f : limit (std::pow (x / 30.0f, attackCurveInverse), range);
}

float releaseFromMs (float x, const Range& range)
{
    return x < 1.0f ? 0.0f : limit (std::pow ((x - 1.0f) / 119.0f, releaseCurveInverse), range);
}

//==============================================================================
// Typed text to a value in the parameter's own units. JUCE reads "nan" as a
// number; such a text leaves the parameter where it is.
using TextToValue = std::function<float (const juce::String&)>;

TextToValue keepingValueOnNaN (const std::shared_ptr<juce::AudioParameterFloat*>& parameter,
                               ValueFromNumber fromNumber, const Range& range)
{
    return [parameter, fromNumber, range] (const juce::String& text)
    {
        const auto number = text.getDoubleValue();
        return std::isnan (number) ? (*parameter)->get() : fromNumber ((float) number, range);
    };
}

juce::AudioParameterFloat* makeFloat (const char* id, const char* name, Range range, float defaultValue,
                                      juce::AudioParameterFloatAttributes attributes, ValueFromNumber fromNumber)
{
    // The conversion needs the parameter it belongs to, which exists only after it.
    auto created = std::make_shared<juce::AudioParameterFloat*> (nullptr);
    attributes = attributes.withValueFromStringFunction (keepingValueOnNaN (created, fromNumber, range));
    *created = new juce::AudioParameterFloat ({ id, 1 }, name, range, defaultValue, attributes);
    return *created;
}

juce::AudioProcessorParameter* makeFloat (const char* id, const char* name, Range range, float defaultValue,
                                          const char* label, TextFromValue toText, ValueFromNumber fromNumber)
{
    const auto attributes = juce::AudioParameterFloatAttributes()
                                .withLabel (label)
                                .withCategory (juce::AudioProcessorParameter::genericParameter)
                                .withStringFromValueFunction ([toText] (float value, int) { return toText (value); });

    return makeFloat (id, name, range, defaultValue, attributes, fromNumber);
}

juce::AudioProcessorParameter* makeBool (const char* id, const char* name)
{
    return new juce::AudioParameterBool ({ id, 1 }, name, false);
}

juce::AudioProcessorParameter* makeChoice (const char* id, const char* name, const juce::StringArray& choices)
{
    return new juce::AudioParameterChoice ({ id, 1 }, name, choices, 0);
}

// Offered to the host as an output meter; shows JUCE's own texts and reads
// typed numbers as JUCE does, limited to its range.
juce::AudioProcessorParameter* makeMeter()
{
    const auto attributes = juce::AudioParameterFloatAttributes()
                                .withLabel (" dB")
                                .withCategory (juce::AudioProcessorParameter::outputMeter);

    return makeFloat ("meter", "Meter", Range (-90.0f, 0.0f), 0.0f, attributes, withinRange);
}
} // namespace

//==============================================================================
void ParameterSet::createParameters (juce::AudioProcessorParameter** params,
                                     const juce::StringArray& qualityChoiceNames,
                                     const juce::StringArray& auditionChoiceNames)
{
    const Range unit (0.0f, 1.0f);

    params[thresh]     = makeFloat ("thresh",     "Processing",   { -60.0f, 0.0f }, -20.0f,       " dB", oneDecimal,  negativeWithinRange);
    params[knee]       = makeFloat ("knee",       "Knee",         { -20.0f, 0.0f }, -10.0f,       " dB", oneDecimal,  negativeWithinRange);
    params[ratio]      = makeFloat ("ratio",      "Intensity",    { 1.0f, 10.0f },  5.0f,         ":1",  oneDecimal,  withinRange);
    params[bypass]     = makeBool  ("bypass",     "Bypass");
    params[freqLo]     = makeFloat ("freqLo",     "Frequency Lo", unit,             0.537243485f, "kHz", bandEdgeKHz, bandEdgeFromNumber);
    params[freqHi]     = makeFloat ("freqHi",     "Frequency Hi", unit,             0.768621922f, "kHz", bandEdgeKHz, bandEdgeFromNumber);
    params[output]     = makeFloat ("output",     "Output",       { -10.0f, 20.0f }, 0.0f,        " dB", oneDecimal,  withinRange);
    params[stereolink] = makeFloat ("stereolink", "Stereo Link",  { 0.0f, 100.0f }, 100.0f,       "%",   oneDecimal,  withinRange);
    params[msencode]   = makeBool  ("msencode",   "Stereo Mode");
    params[oversample] = makeChoice ("oversample", "Quality",     qualityChoiceNames);
    params[audition]   = makeChoice ("audition",   "Audition",    auditionChoiceNames);
    params[hicut]      = makeFloat ("hicut",      "Hicut",        unit,             1.0f,         "kHz", hiCutKHz,    hiCutFromNumber);
    params[saturation] = makeFloat ("saturation", "Saturation",   { 0.0f, 100.0f }, 0.0f,         "%",   wholeNumber, withinRange);
    params[mix]        = makeFloat ("mix",        "Mix",          { 0.0f, 100.0f }, 100.0f,       "%",   wholeNumber, withinRange);
    params[atk]        = makeFloat ("atk",        "Attack",       unit,             0.147359431f, "ms",  attackText,  attackFromMs);
    params[rel]        = makeFloat ("rel",        "Release",      unit,             0.151048303f, "ms",  releaseText, releaseFromMs);
    params[lookahead]  = makeBool  ("lookahead",  "Lookahead");
    params[meter]      = makeMeter();
}

void ParameterSet::installSmootherMappings (ParamSmooth* smoothers, juce::AudioProcessorParameter* const* params)
{
    // Through the parameter's range as it stands at call time. The ranges
    // createParameters makes are linear, without conversion functions, where
    // convertFrom0to1 is start + (end - start) x with x limited to 0..1: a loop
    // the compiler can run several values at a time.
    auto throughRangeOf = [params] (Index index) -> ParamSmooth::Mapping
    {
        const auto* parameter = static_cast<const juce::AudioParameterFloat*> (params[index]);
        return [parameter] (float* values, int count)
        {
            const auto& range = parameter->range;
            if (range.skew != 1.0f || range.symmetricSkew)
            {
                for (int i = 0; i < count; ++i)
                    values[i] = range.convertFrom0to1 (values[i]);
                return;
            }

            const float start = range.start, span = range.end - range.start;
            for (int i = 0; i < count; ++i)
                values[i] = start + span * limit (values[i], 0.0f, 1.0f);
        };
    };

    smoothers[output].mapping = throughRangeOf (output);
    smoothers[ratio].mapping = throughRangeOf (ratio);
    smoothers[thresh].mapping = throughRangeOf (thresh);
    smoothers[knee].mapping = throughRangeOf (knee);
    smoothers[atk].mapping = [] (float* values, int count) { curveOverBlock (values, count, attackCurve, 30.0f, 0.0f); };
    smoothers[rel].mapping = [] (float* values, int count) { curveOverBlock (values, count, releaseCurve, 119.0f, 1.0f); };
}

float ParameterSet::bandEdgeHz (float normalised) { return std::exp (normalised * bandEdgeLogSpan + bandEdgeLogStart); }
float ParameterSet::hiCutHz (float normalised)    { return std::exp (normalised * hiCutLogSpan + hiCutLogStart); }
float ParameterSet::attackMs (float normalised)   { return std::pow (normalised, attackCurve) * 30.0f; }
float ParameterSet::releaseMs (float normalised)  { return std::pow (normalised, releaseCurve) * 119.0f + 1.0f; }
