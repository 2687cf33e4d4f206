// What a DAW sees of the built bundle: identity, factory classes, parameters,
// buses, programs, MIDI and tail.

#include "BundleFixture.h"
#include "VST3FactoryInfo.h"

namespace
{
// Checks the bundle's public face from two sides: VST3FactoryInfo reads the factory's class
// entries, while the fixture's hosted instance answers for everything a loaded plug-in reports.
// parameterTable is the shared expectation for the parameters' order, names, defaults and
// automatability. The fixture loads a new instance for each test, so layouts and values changed in
// one do not reach the next. Within a test the cases share that instance and run one after
// another.
const juce::String processorClassID ("ABCDEF01 9182FAEB 4D616E75 43777431");
// Differs from the processor's ID in the second group only. Hosts find a plug-in again by its
// class ID, so a changed ID would cut existing sessions off from it.
const juce::String controllerClassID ("ABCDEF01 1234ABCD 4D616E75 43777431");

// What a host should be told about one parameter. Unit and value text are separate: a Processing
// default of "-20.0" goes with the label " dB", whose leading space is part of the comparison.
struct ParameterRow
{
    // The plug-in's own text ID. The hosted parameter carries a VST3 ID instead, which
    // PluginHost::vst3ParameterID derives from this one.
    const char* id;
    const char* name;
    const char* label;
    float defaultValue; // normalised
    const char* defaultText;
};

// In host index order.
const ParameterRow parameterTable[] = {
    { "thresh",     "Processing",   " dB", 0.6666667f,   "-20.0" },
    { "knee",       "Knee",         " dB", 0.5f,         "-10.0" },
    { "ratio",      "Intensity",    ":1",  0.4444444f,   "5.0" },
    { "bypass",     "Bypass",       "",    0.0f,         "Off" },
    { "freqLo",     "Frequency Lo", "kHz", 0.537243485f, "5.0" },
    { "freqHi",     "Frequency Hi", "kHz", 0.768621922f, "10.0" },
    { "output",     "Output",       " dB", 0.3333333f,   "0.0" },
    { "stereolink", "Stereo Link",  "%",   1.0f,         "100.0" },
    { "msencode",   "Stereo Mode",  "",    0.0f,         "Off" },
    { "oversample", "Quality",      "",    0.0f,         "1X" },
    { "audition",   "Audition",     "",    0.0f,         "Off" },
    { "hicut",      "Hicut",        "kHz", 1.0f,         "20.0" },
    { "saturation", "Saturation",   "%",   0.0f,         "0" },
    { "mix",        "Mix",          "%",   1.0f,         "100" },
    { "atk",        "Attack",       "ms",  0.147359431f, "2.0" },
    { "rel",        "Release",      "ms",  0.151048303f, "5.0" },
    { "lookahead",  "Lookahead",    "",    0.0f,         "Off" },
    { "meter",      "Meter",        " dB", 1.0f,         "0.0000000" },
};

// Counts the plug-in's own parameters only. It is also the index at which the wrapper's host
// bypass is expected.
constexpr int numPluginParameters = (int) std::size (parameterTable);
}

using BundleIdentity = BundleFixture;

TEST_F (BundleIdentity, DescriptionNamesTheProductMakerCategoryAndVersion)
{
    const auto& description = host->getDescription();
    EXPECT_EQ (description.name, "Velmora");
    EXPECT_EQ (description.manufacturerName, "Corvanel");
    EXPECT_EQ (description.category, "Fx|Dynamics");
    EXPECT_EQ (description.version, "1.0.3");
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (plugin().getName(), "Velmora");
}

TEST_F (BundleIdentity, FactoryOffersProcessorAndControllerClasses)
{
    VST3FactoryInfo factory;
    juce::String error;
    ASSERT_TRUE (factory.read (bundle(), error)) << error;

    EXPECT_EQ (factory.vendor, "Corvanel");
    EXPECT_EQ (factory.url, "");
    EXPECT_EQ (factory.email, "");
    // Must stop the test on a mismatch, since the loop below indexes both entries.
    ASSERT_EQ (factory.classes.size(), 2u);

    // The order counts: entry i of the factory is compared with entry i here, processor before
    // controller.
    const struct { juce::String classID, category; } expected[] = {
        { processorClassID, "Audio Module Class" },
        { controllerClassID, "Component Controller Class" },
    };

    for (size_t i = 0; i < std::size (expected); ++i)
    {
        const auto& entry = factory.classes[i];
        SCOPED_TRACE (entry.category);
        EXPECT_EQ (entry.classID, expected[i].classID);
        EXPECT_EQ (entry.category, expected[i].category);
        EXPECT_EQ (entry.name, "Velmora");
        EXPECT_EQ (entry.cardinality, 0x7fffffff) << "many instances";
        EXPECT_EQ (entry.subCategories, "Fx|Dynamics");
        EXPECT_EQ (entry.vendor, "Corvanel");
        EXPECT_EQ (entry.version, "1.0.3");
        EXPECT_EQ (entry.sdkVersion, "VST 3.7.2");
    }
}

TEST_F (BundleIdentity, NoMidiNoTailNoProgramListNoLatency)
{
    EXPECT_FALSE (plugin().acceptsMidi());
    EXPECT_FALSE (plugin().producesMidi());
    EXPECT_FALSE (plugin().isMidiEffect());
    EXPECT_EQ (plugin().getTailLengthSeconds(), 0.0);

    // JUCE's wrapper publishes a program list only for more than one program,
    // so a host sees none for the plug-in's single program.
    EXPECT_EQ (plugin().getNumPrograms(), 0);

    // A new AudioBuffer's contents are undefined, hence the clear. The latency is read after a
    // render, once the instance has processed audio, and at the default settings, with Lookahead
    // off and Quality at 1X.
    juce::AudioBuffer<float> silence (2, 1024);
    silence.clear();
    host->render (silence);
    EXPECT_EQ (host->getReportedLatency(), 0);
}

TEST_F (BundleIdentity, OneStereoInputBusAndOneStereoOutputBus)
{
    // getBus returns a pointer that is used directly below, so a missing bus has to end the test
    // here.
    ASSERT_EQ (plugin().getBusCount (true), 1);
    ASSERT_EQ (plugin().getBusCount (false), 1);
    EXPECT_EQ (plugin().getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (plugin().getBus (false, 0)->getName(), "Output");

    auto fresh = load();
    // load() records a failure but still returns null, so the pointer needs its own check.
    ASSERT_NE (fresh, nullptr);
    EXPECT_EQ (fresh->getPlugin().getBus (true, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (fresh->getPlugin().getBus (false, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
}

// A VST3 host turns a bus off by deactivating it, not by offering the plug-in
// a layout without channels, so a disabled input is no question put to the
// plug-in here.
TEST_F (BundleIdentity, AcceptsMatchingMonoOrStereoLayoutsOnly)
{
    using Set = juce::AudioChannelSet;
    // Input and output must match and be mono or stereo. The 5.1/5.1 case shows that matching
    // alone is not enough, and mono/stereo that two permitted widths may not be mixed.
    const struct { const char* name; Set input, output; bool accepted; } cases[] = {
        { "mono/mono",         Set::mono(),            Set::mono(),            true },
        { "stereo/stereo",     Set::stereo(),          Set::stereo(),          true },
        { "mono/stereo",       Set::mono(),            Set::stereo(),          false },
        { "stereo/mono",       Set::stereo(),          Set::mono(),            false },
        { "stereo/5.1",        Set::stereo(),          Set::create5point1(),   false },
        { "5.1/5.1",           Set::create5point1(),   Set::create5point1(),   false },
    };

    for (const auto& layoutCase : cases)
    {
        SCOPED_TRACE (layoutCase.name);
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (layoutCase.input);
        layout.outputBuses.add (layoutCase.output);

        // First the question alone, then the attempt to apply the layout: both must give the same
        // answer. Accepted layouts stay in force for later cases, so the refusals are all tried
        // from stereo.
        EXPECT_EQ (plugin().checkBusesLayoutSupported (layout), layoutCase.accepted);
        EXPECT_EQ (plugin().setBusesLayout (layout), layoutCase.accepted);
    }
}

TEST_F (BundleIdentity, ParametersInIndexOrderWithNamesLabelsDefaultsAndTexts)
{
    const auto& parameters = plugin().getParameters();

    // JUCE's wrapper adds the host bypass after the plug-in's own parameters,
    // because the processor ties no parameter of its own to the host's bypass.
    ASSERT_EQ (parameters.size(), numPluginParameters + 1);
    EXPECT_EQ (parameters[numPluginParameters], plugin().getBypassParameter());

    // Stops before the host bypass, which has no row in the table.
    for (int index = 0; index < numPluginParameters; ++index)
    {
        const auto& row = parameterTable[index];
        auto* parameter = parameters[index];
        SCOPED_TRACE (row.id);

        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter);
        ASSERT_NE (hosted, nullptr);
        EXPECT_EQ (hosted->getParameterID(), PluginHost::vst3ParameterID (row.id));
        // Looking up by text ID must lead to the very object at this index, so both ways of
        // addressing a parameter agree.
        EXPECT_EQ (host->findParameter (row.id), parameter);
        // 16 is the longest name asked for; the longest in the table, "Frequency Lo", has 12
        // characters and is not cut.
        EXPECT_EQ (parameter->getName (16), row.name);
        EXPECT_EQ (parameter->getLabel(), row.label);
        EXPECT_NEAR (parameter->getDefaultValue(), row.defaultValue, 1.0e-4f);
        // Nothing has been set on this instance yet, so its current value must still be the
        // default.
        EXPECT_NEAR (parameter->getValue(), row.defaultValue, 1.0e-4f);
        EXPECT_EQ (parameter->getText (parameter->getDefaultValue(), 64), row.defaultText);
    }
}

TEST_F (BundleIdentity, MeterIsReadOnlyAndEveryOtherParameterAutomatable)
{
    // JUCE's wrapper publishes an output meter as read-only, which its host
    // reports as not automatable.
    for (const auto& row : parameterTable)
    {
        SCOPED_TRACE (row.id);
        auto* parameter = host->findParameter (row.id);
        ASSERT_NE (parameter, nullptr);
        // One comparison covers both directions: the meter must not be automatable, and each other
        // row must be.
        EXPECT_EQ (parameter->isAutomatable(), juce::String (row.id) != "meter");
    }
}

TEST_F (BundleIdentity, HostReadsTypedTextThroughTheParametersOwnConversions)
{
    // Typed text and what the parameter shows afterwards. Values beyond the range stop at its end
    // (-80 gives -60.0, 45 gives 30.0), a positive threshold turns negative, 5000 is taken as Hz
    // and shown as 5.0 kHz, "3:1" is read as 3, and 57.6 shows as 58.
    const struct { const char* assignment; const char* text; } cases[] = {
        { "thresh:=20",        "-20.0" },
        { "thresh:=-80",       "-60.0" },
        { "ratio:=3:1",        "3.0" },
        { "freqLo:=5000",      "5.0" },
        { "freqLo:=0.5",       "1.0" },
        { "atk:=45",           "30.0" },
        { "mix:=57.6",         "58" },
        { "oversample:=4x",    "4x" },
        { "audition:=Filter",  "Filter" },
    };

    for (const auto& textCase : cases)
    {
        SCOPED_TRACE (textCase.assignment);
        juce::String error;
        auto* parameter = host->applyParameterAssignment (textCase.assignment, error);
        ASSERT_NE (parameter, nullptr) << error;
        // Reads the text back from the value now held, so the result has passed from text to value
        // and back again. The unit is not part of it.
        EXPECT_EQ (parameter->getText (parameter->getValue(), 64), textCase.text);
    }
}

// JUCE reads "nan" as a number; typed into the host's own field of a
// parameter that reads numbers, it leaves the value where it was.
TEST_F (BundleIdentity, HostTypedNaNLeavesEveryNumberWhereItWas)
{
    // The numeric parameters only. Bypass, Stereo Mode, Quality, Audition and Lookahead are left
    // out because their texts are names such as "Off" or "1X".
    for (const auto* id : { "thresh", "knee", "ratio", "freqLo", "freqHi", "output", "stereolink", "hicut",
                            "saturation", "mix", "atk", "rel", "meter" })
        for (const auto* text : { "nan", "-NaN" })
        {
            SCOPED_TRACE (juce::String (id) + " <- " + text);
            auto* parameter = host->findParameter (id);
            ASSERT_NE (parameter, nullptr);
            // 0.25 is neither an end of the range nor the default of any parameter listed, so
            // falling back to one of those would be noticed.
            parameter->setValue (0.25f);
            // Compares with the value the parameter reports, not with 0.25 itself. A NaN result
            // fails too, since NaN equals nothing.
            EXPECT_FLOAT_EQ (parameter->getValueForText (text), parameter->getValue());
        }
}
