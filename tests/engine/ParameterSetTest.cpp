/*
 * Pins down what a host and a user see of the parameters, and what the smoothers make of them. A
 * table fixes identity, order, ranges, defaults and texts, and typed text is turned into values
 * and checked against expected ones. The mappings that the processor puts on its smoothers are
 * compared with known numbers, then over whole blocks against single steps. One index from
 * ParameterSet selects a parameter and its smoother alike, and the table follows the same order.
 */
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace
{
using Category = juce::AudioProcessorParameter::Category;
constexpr auto generic = juce::AudioProcessorParameter::genericParameter;

// One expected parameter. Its place in the table is its index, so the rows must stand in the order
// of ParameterSet. The default is a place in the range: 2/3 of the way from -60 to 0 is -20, shown
// as "-20.0".
struct Row
{
    const char* id;
    const char* name;
    std::optional<std::pair<float, float>> range;  // float parameters only
    float defaultNormalised;
    const char* label;
    Category category;
    const char* textAtDefault;
};

// A text as typed and the value it must give. Where a parameter's range is 0 to 1, the expected
// number is the normalised value itself, not kHz or ms.
struct Typed
{
    int index;
    const char* text;
    float expected;  // in the parameter's own units
};

// Turns a normalised value back into the parameter's range, so the table can state dB or percent
// instead of fractions: for thresh, 2/3 gives -20.
float unitsOf (const juce::AudioProcessorParameter& parameter, float normalised)
{
    const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*> (&parameter);
    return ranged->convertFrom0to1 (normalised);
}
} // namespace

TEST (ParameterSet, TableOfTheEighteenParameters)
{
    // Frequencies and times have a plain range of 0 to 1; their kHz and ms do not come from the
    // range. The defaults of freqLo and freqHi fit a logarithmic scale from 1 to 20 kHz: ln 5 / ln
    // 20 = 0.537243 and ln 10 / ln 20 = 0.768622.
    const Row rows[] = {
        { "thresh",     "Processing",   { { -60.0f, 0.0f } }, 2.0f / 3.0f,  " dB", generic, "-20.0" },
        { "knee",       "Knee",         { { -20.0f, 0.0f } }, 0.5f,         " dB", generic, "-10.0" },
        { "ratio",      "Intensity",    { { 1.0f, 10.0f } },  4.0f / 9.0f,  ":1",  generic, "5.0" },
        { "bypass",     "Bypass",       {},                   0.0f,         "",    generic, "Off" },
        { "freqLo",     "Frequency Lo", { { 0.0f, 1.0f } },   0.537243485f, "kHz", generic, "5.0" },
        { "freqHi",     "Frequency Hi", { { 0.0f, 1.0f } },   0.768621922f, "kHz", generic, "10.0" },
        { "output",     "Output",       { { -10.0f, 20.0f } }, 1.0f / 3.0f, " dB", generic, "0.0" },
        { "stereolink", "Stereo Link",  { { 0.0f, 100.0f } }, 1.0f,         "%",   generic, "100.0" },
        { "msencode",   "Stereo Mode",  {},                   0.0f,         "",    generic, "Off" },
        { "oversample", "Quality",      {},                   0.0f,         "",    generic, "1X" },
        { "audition",   "Audition",     {},                   0.0f,         "",    generic, "Off" },
        { "hicut",      "Hicut",        { { 0.0f, 1.0f } },   1.0f,         "kHz", generic, "20.0" },
        { "saturation", "Saturation",   { { 0.0f, 100.0f } }, 0.0f,         "%",   generic, "0" },
        { "mix",        "Mix",          { { 0.0f, 100.0f } }, 1.0f,         "%",   generic, "100" },
        { "atk",        "Attack",       { { 0.0f, 1.0f } },   0.147359431f, "ms",  generic, "2.0" },
        { "rel",        "Release",      { { 0.0f, 1.0f } },   0.151048303f, "ms",  generic, "5.0" },
        { "lookahead",  "Lookahead",    {},                   0.0f,         "",    generic, "Off" },
        { "meter",      "Meter",        { { -90.0f, 0.0f } }, 1.0f,         " dB",
          juce::AudioProcessorParameter::outputMeter, "0.0000000" },
    };

    VelmoraAudioProcessor processor;
    const auto& hostParameters = processor.getParameters();
    // Both sizes are asserted, not just expected, because the loop indexes the host's list and the
    // table up to count; a shorter table would be read past its end.
    ASSERT_EQ (hostParameters.size(), ParameterSet::count);
    ASSERT_EQ (std::size (rows), (size_t) ParameterSet::count);

    for (int index = 0; index < ParameterSet::count; ++index)
    {
        const auto& row = rows[index];
        SCOPED_TRACE (row.id);
        auto* parameter = processor.params[index];
        // The processor's array and the host's list must hold the same object at the same index,
        // or the host would move a different parameter from the one the processor finds there.
        ASSERT_EQ (hostParameters[index], parameter);
        EXPECT_EQ (parameter->getParameterIndex(), index);

        const auto* withId = dynamic_cast<const juce::AudioProcessorParameterWithID*> (parameter);
        ASSERT_NE (withId, nullptr);
        // Saved sessions and automation are commonly tied to this id, so changing it can cut a
        // parameter off from them even when everything else stays the same.
        EXPECT_EQ (withId->getParameterID(), row.id);
        EXPECT_EQ (withId->getVersionHint(), 1);
        EXPECT_EQ (parameter->getName (16), row.name);
        EXPECT_EQ (parameter->getLabel(), row.label);
        EXPECT_EQ (parameter->getCategory(), row.category);
        EXPECT_NEAR (parameter->getDefaultValue(), row.defaultNormalised, 1e-6f);
        // Exact, unlike the check before it, which compares with rounded constants: a new
        // processor holds the very default it reports.
        EXPECT_EQ (parameter->getValue(), parameter->getDefaultValue());
        EXPECT_EQ (parameter->getText (parameter->getDefaultValue(), 1024), row.textAtDefault);

        if (row.range)
        {
            const auto* floatParameter = dynamic_cast<const juce::AudioParameterFloat*> (parameter);
            ASSERT_NE (floatParameter, nullptr);
            EXPECT_EQ (floatParameter->range.start, row.range->first);
            EXPECT_EQ (floatParameter->range.end, row.range->second);
            // No snapping and no skew: the range itself is linear, so a curved scale has to lie
            // outside it.
            EXPECT_EQ (floatParameter->range.interval, 0.0f);
            EXPECT_EQ (floatParameter->range.skew, 1.0f);
        }
    }

    using P = ParameterSet;
    // A positive threshold or knee is read as its negative, so "20" and "-20" agree. Numbers
    // beyond the range stop at its end: "-80" gives -60. For freqLo, "5" and "5000" both mean 5
    // kHz, yet "500" lands at the top, as a value in kHz would.
    const Typed typed[] = {
        { P::thresh, "20", -20.0f },         { P::thresh, "-20", -20.0f },
        { P::thresh, "-80", -60.0f },        { P::thresh, "abc", 0.0f },
        { P::knee, "6 dB", -6.0f },
        { P::freqLo, "5", 0.537243485f },    { P::freqLo, "5000", 0.537243485f },
        { P::freqLo, "0.5", 0.0f },          { P::freqLo, "500", 1.0f },
        { P::freqLo, "0", 0.0f },            { P::freqLo, "-3", 0.0f },
        { P::freqHi, "20 kHz", 1.0f },
        { P::hicut, "3", 0.0f },             { P::hicut, "20000", 1.0f },
        { P::hicut, "-1", 0.0f },            { P::hicut, "2", 0.0f },
        { P::atk, "2", 0.14736f },           { P::atk, "45", 1.0f },     { P::atk, "-1", 0.0f },
        { P::rel, "0.5", 0.0f },             { P::rel, "200", 1.0f },    { P::rel, "5", 0.151048303f },
        { P::ratio, "3:1", 3.0f },           { P::ratio, "0.5", 1.0f },
        { P::output, "25", 20.0f },          { P::output, "-10.5", -10.0f },
        { P::stereolink, "150", 100.0f },
        { P::mix, "57.6", 57.6f },           { P::saturation, " 1e1 %", 10.0f },
        { P::mix, "inf", 100.0f },           { P::mix, "-inf", 0.0f },   { P::mix, "1e40", 100.0f },
        { P::thresh, "-inf", -60.0f },       { P::freqHi, "inf", 1.0f }, { P::rel, "1e40", 1.0f },
    };

    for (const auto& entry : typed)
    {
        auto& parameter = *processor.params[entry.index];
        SCOPED_TRACE (parameter.getName (64) + " <- \"" + entry.text + "\"");
        EXPECT_NEAR (unitsOf (parameter, parameter.getValueForText (entry.text)), entry.expected, 1e-4f);
    }

    // What typed values show once stored.
    auto shownAfterTyping = [&processor] (int index, const char* text)
    {
        auto& parameter = *processor.params[index];
        parameter.setValue (parameter.getValueForText (text));
        return parameter.getText (parameter.getValue(), 1024);
    };
    EXPECT_EQ (shownAfterTyping (P::atk, "2"), "2.0");
    EXPECT_EQ (shownAfterTyping (P::mix, "57.6"), "58");
    EXPECT_EQ (shownAfterTyping (P::freqLo, "12.34"), "12.3");

    const auto* quality = dynamic_cast<juce::AudioParameterChoice*> (processor.params[P::oversample]);
    ASSERT_NE (quality, nullptr);
    // The comparison is case-sensitive, and the list mixes "X" and "x".
    const juce::StringArray qualityTexts { "1X", "2X", "4x", "8x", "16x" };
    EXPECT_EQ (quality->choices, qualityTexts);
    // Choices are spread evenly over 0 to 1, so with five of them "2X" lies at 0.25.
    for (int choice = 0; choice < qualityTexts.size(); ++choice)
        EXPECT_EQ (processor.params[P::oversample]->getText (quality->convertTo0to1 ((float) choice), 1024),
                   qualityTexts[choice]);

    const auto* audition = dynamic_cast<juce::AudioParameterChoice*> (processor.params[P::audition]);
    ASSERT_NE (audition, nullptr);
    EXPECT_EQ (audition->choices, juce::StringArray ({ "Off", "Difference", "Filter" }));
}

TEST (ParameterSet, SmootherMappingsGiveTheUnitsOfTheSignalRoad)
{
    struct Case { int smoother; float input; float expected; };
    using P = ParameterSet;
    // Calling a mapping directly hands it inputs that ParamSmooth would hold back, which shows the
    // mapping's own limits. For output, 1.5 counts as 1 and gives -10 + 1 * 30 = 20; for ratio,
    // 0.5 gives 1 + 0.5 * 9 = 5.5.
    const Case cases[] = {
        { P::output, 0.0f, -10.0f },  { P::output, 1.0f, 20.0f },  { P::output, 1.5f, 20.0f },  { P::output, -0.5f, -10.0f },
        { P::ratio, 0.5f, 5.5f },     { P::ratio, 2.0f, 10.0f },
        { P::thresh, 2.0f / 3.0f, -20.0f },  { P::thresh, -1.0f, -60.0f },
        { P::knee, 0.5f, -10.0f },    { P::knee, 1.2f, 0.0f },
        { P::atk, 0.147359431f, 2.0f },  { P::atk, 1.0f, 30.0f },  { P::atk, 1.21f, 39.282f },  // not limited
        { P::rel, 0.151048303f, 5.0f },  { P::rel, 0.0f, 1.0f },   { P::rel, 1.0f, 120.0f },
        { P::output, std::numeric_limits<float>::quiet_NaN(), -10.0f },  // the limit never passes NaN on
    };

    VelmoraAudioProcessor processor;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "smoother " << c.smoother << " at " << c.input);
        float value = c.input;
        // A mapping works in place on a pointer and a count; this is a block of one.
        processor.paramSmoothers[c.smoother].mapping (&value, 1);
        EXPECT_NEAR (value, c.expected, 2e-3f);
    }

    // The other twelve hand on the ramp value itself, unlimited.
    for (int index = 0; index < P::count; ++index)
    {
        // This list has to match the mappings the processor sets up, so giving another smoother a
        // mapping means adding it here.
        const bool mapped = index == P::output || index == P::ratio || index == P::thresh || index == P::knee
                            || index == P::atk || index == P::rel;
        EXPECT_EQ ((bool) processor.paramSmoothers[index].mapping, mapped) << "smoother " << index;
    }

    // The first target makes a flat ramp, so 1.7 comes out at once, and without a mapping nothing
    // pulls it back to 1.
    ParamSmooth& mix = processor.paramSmoothers[P::mix];
    mix.setTarget (1.7f, 1);
    EXPECT_EQ (mix.getNextValue(), 1.7f);
}

// A moving block is mapped in one call: the ranges as a plain loop, the time
// curves four lanes at a time. Each value must come out as it does on its own,
// whatever lane and block length it lands in, and the ranges exactly as
// convertFrom0to1 gives them.
TEST (ParameterSet, MappingsGiveTheSameValuesOverABlockAsOneByOne)
{
    using P = ParameterSet;
    VelmoraAudioProcessor processor;

    for (const int index : { P::output, P::ratio, P::thresh, P::knee, P::atk, P::rel })
        for (const int length : { 1, 3, 4, 6, 13 })
        {
            ParamSmooth filled, stepped, plain;
            // The third smoother gets no mapping: it supplies the raw ramp for the range
            // conversion below.
            filled.mapping = stepped.mapping = processor.paramSmoothers[index].mapping;
            for (auto* smoother : { &filled, &stepped, &plain })
            {
                smoother->setTarget (0.0f, length);
                smoother->setTarget (1.0f, length);
                smoother->rewind();
            }

            // Two steps past the ramp's end. The block sizes become 3, 5, 6, 8 and 15, so groups
            // of four leave a remainder of 3, 1, 2, 0 and 3, which covers full groups and each
            // kind of tail.
            std::vector<float> block ((size_t) length + 2);
            filled.fillRamp (block.data(), (int) block.size());
            // Null for the two time curves: their parameters' range of 0 to 1 does not give
            // milliseconds, so they are compared with stepping alone.
            const auto* range = index == P::atk || index == P::rel
                                    ? nullptr
                                    : &static_cast<juce::AudioParameterFloat*> (processor.params[index])->range;

            for (size_t i = 0; i < block.size(); ++i)
            {
                SCOPED_TRACE (testing::Message() << "smoother " << index << ", length " << length << ", step " << i);
                EXPECT_EQ (block[i], stepped.getNextValue());
                const float ramp = plain.getNextValue();
                if (range != nullptr)
                {
                    // With length 1 the raw ramp is 1, 2, 3. convertFrom0to1 clamps its input, so
                    // the last two must also give the end of the range.
                    EXPECT_EQ (block[i], range->convertFrom0to1 (ramp));
                }
            }
        }
}

// Whatever a user or a host types, every parameter holds a normalised value
// afterwards. JUCE reads "nan" as a number; a parameter that reads typed
// numbers keeps the value it had for it. Words read as 0 (see the table above).
TEST (ParameterSet, TypedTextGivesAValueFromZeroToOneAndNaNLeavesNumbersAsTheyWere)
{
    const char* texts[] = { "nan", "NaN", "-nan", " NAN dB", "inf", "-inf", "1e40", "-1e40",
                            "", "loud", "as quiet as can be" };
    VelmoraAudioProcessor processor;

    for (auto* parameter : processor.getParameters())
    {
        parameter->setValue (0.3f);
        // Read back rather than taken as 0.3, because a float parameter stores its value in units
        // and converting there and back can round.
        const auto before = parameter->getValue();
        const bool readsNumbers = dynamic_cast<juce::AudioParameterFloat*> (parameter) != nullptr;

        for (const auto* text : texts)
        {
            SCOPED_TRACE (parameter->getName (64) + " <- \"" + text + "\"");
            const auto value = parameter->getValueForText (text);
            // NaN fails both comparisons, so it is caught here as well as a number outside the
            // range.
            EXPECT_TRUE (value >= 0.0f && value <= 1.0f) << value;

            // JUCE's own parser decides which texts are NaN: " NAN dB" is one, "loud" is not.
            // getValueForText stores nothing, so the earlier value holds for the whole list.
            if (readsNumbers && std::isnan (juce::String (text).getDoubleValue()))
            {
                EXPECT_EQ (value, before);
            }
        }
    }
}
