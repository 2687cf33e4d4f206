// The host-side harness itself: rendering, parameter assignments, audio files,
// band energy and the speech sample, against the real bundle and real files.

#include "AudioFile.h"
#include "BandEnergy.h"
#include "BundleFixture.h"
#include "HostSignals.h"

#include <iostream>

namespace
{
// The generated sines and the band measurements have to share one rate: a sine made for another
// rate would be measured at a shifted frequency and could land in the wrong band.
constexpr double sampleRate = 48000.0;

AudioFile readSpeechSample()
{
    // A gtest ASSERT needs a function returning void, so a failed read is recorded with EXPECT and
    // the caller still gets an AudioFile back.
    AudioFile speech;
    juce::String error;
    EXPECT_TRUE (speech.read (juce::File (VELMORA_SPEECH_SAMPLE), error)) << error;
    return speech;
}

// Mono sum of sines that all start at phase zero. The phase is worked out afresh from the sample
// index in double precision, so no rounding error builds up over a long signal. Gains add without
// clipping: 0.5 and 0.25 can peak at up to 0.75.
juce::AudioBuffer<float> sines (std::initializer_list<std::pair<double, float>> frequenciesAndGains, int numSamples)
{
    juce::AudioBuffer<float> signal (1, numSamples);
    signal.clear();

    for (const auto& [frequency, gain] : frequenciesAndGains)
        for (int i = 0; i < numSamples; ++i)
            signal.addSample (0, i, gain * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / sampleRate));

    return signal;
}
}

using Harness = BundleFixture;

TEST_F (Harness, HostBypassedRenderGivesTheInputBackInAnyBlockSizeAndWidth)
{
    const auto speech = readSpeechSample();

    for (const int numChannels : { 1, 2 })
    {
        // 500 is the block size here that is not a power of two.
        for (const int blockSize : { 64, 500, 4096 })
        {
            SCOPED_TRACE (juce::String (numChannels) + " channels, blocks of " + juce::String (blockSize));
            auto bypassed = load ({ sampleRate, blockSize, numChannels });
            ASSERT_NE (bypassed, nullptr);
            juce::String error;
            ASSERT_NE (bypassed->applyParameterAssignment (hostBypassID + "=1", error), nullptr) << error;

            // The buffer takes its width from the host setup, not from the file, so the
            // one-channel case carries the first channel of the sample alone. The two-channel case
            // relies on the sample being stereo, which SpeechSampleTest checks.
            juce::AudioBuffer<float> audio (numChannels, speech.samples.getNumSamples());

            for (int channel = 0; channel < numChannels; ++channel)
                audio.copyFrom (channel, 0, speech.samples, channel, 0, audio.getNumSamples());

            // Rendering overwrites the buffer, so the comparison needs a copy taken beforehand.
            const auto original = audio;
            bypassed->render (audio);

            // The match is exact, without tolerance: a delay of one sample or a tiny gain change
            // fails it.
            for (int channel = 0; channel < numChannels; ++channel)
                EXPECT_TRUE (std::equal (audio.getReadPointer (channel), audio.getReadPointer (channel) + audio.getNumSamples(),
                                         original.getReadPointer (channel)));
        }
    }
}

TEST_F (Harness, ParameterAssignmentsTakeNormalisedValuesOrTextAndRefuseTheRest)
{
    // "=" takes a number from 0 to 1 and ":=" takes the parameter's own text, so "=On" is refused
    // while ":=On" sets 1. Numbers out of range are refused, not clamped. All rows act on the same
    // host, and the accepted ones alternate between 1 and 0, so from the second on each has to
    // change the value to pass. The value column is not read for refused rows.
    const struct { juce::String assignment; bool accepted; float value; } cases[] = {
        { hostBypassID + "=1",      true,  1.0f },
        { hostBypassID + "=0",      true,  0.0f },
        { hostBypassID + ":=On",    true,  1.0f },
        { hostBypassID + ":=Off",   true,  0.0f },
        { hostBypassID + "=2",      false, 0.0f },
        { hostBypassID + "=-0.5",   false, 0.0f },
        { hostBypassID + "=On",     false, 0.0f },
        { hostBypassID + "=",       false, 0.0f },
        { hostBypassID,             false, 0.0f },
        { "=0.5",                   false, 0.0f },
        { "noSuchParameter=0.5",    false, 0.0f },
    };

    for (const auto& assignmentCase : cases)
    {
        SCOPED_TRACE (assignmentCase.assignment);
        // Declared inside the loop so that a message left by an earlier refusal cannot satisfy the
        // check for this one.
        juce::String error;
        auto* parameter = host->applyParameterAssignment (assignmentCase.assignment, error);
        EXPECT_EQ (parameter != nullptr, assignmentCase.accepted);

        if (parameter != nullptr)
            EXPECT_EQ (parameter->getValue(), assignmentCase.value);
        else
            EXPECT_TRUE (error.isNotEmpty());
    }
}

TEST_F (Harness, ParametersAreFoundByIDNameOrIndex)
{
    const struct { const char* key; int index; } cases[] = {
        { "thresh",      0 },  // the plug-in's own ID
        { "1273040956",  0 },  // the VST3 ID the host sees
        { "Processing",  0 },  // the name
        { "processing",  0 },  // in any case
        { "0",           0 },  // the index
        { "16",         16 },
        { "Lookahead",  16 },
        { "18",         18 },  // the wrapper's bypass, last of all
        { "19",         -1 },  // one past the end
        { "-1",         -1 },
        { "Process",    -1 },  // no partial names
        { "",           -1 },
    };

    for (const auto& lookup : cases)
    {
        SCOPED_TRACE (lookup.key);
        auto* parameter = host->findParameter (lookup.key);
        // A failed lookup becomes -1, which no real index equals, so hits and misses share one
        // comparison.
        EXPECT_EQ (parameter != nullptr ? parameter->getParameterIndex() : -1, lookup.index);
    }
}

// JUCE's LV2 hosting remakes the plug-in when it is prepared, from the state it
// last processed with; values set before the first render must survive that.
TEST_F (Harness, ValuesSetBeforeTheFirstRenderHoldAfterIt)
{
    const juce::String lv2DeEsser { "http://calf.sourceforge.net/plugins/Deesser" };
    juce::String lv2Error;
    // The LV2 plug-in may not be installed; a null result here skips its row below instead of
    // failing the test. This pointer and the fixture's own the hosts, and the table holds plain
    // pointers to them.
    std::unique_ptr<PluginHost> lv2Host = PluginHost::loadLV2 (lv2DeEsser, {}, lv2Error);

    const struct { PluginHost* plugin; const char* assignment; } cases[] = {
        { host.get(),    "thresh=0.3" },
        { lv2Host.get(), "threshold:=0.0316228" },
    };

    for (const auto& assigned : cases)
    {
        SCOPED_TRACE (assigned.assignment);
        if (assigned.plugin == nullptr)
        {
            std::cout << "Skipped: " << lv2Error << " (Debian's calf-plugins)" << std::endl;
            continue;
        }

        juce::String error;
        auto* parameter = assigned.plugin->applyParameterAssignment (assigned.assignment, error);
        ASSERT_NE (parameter, nullptr) << error;
        // The value is read back from the parameter instead of being compared with the assigned
        // text, so rounding by the plug-in does not matter. It must differ from the default, or a
        // plug-in that fell back to its defaults on the first render would pass unnoticed.
        const auto value = parameter->getValue();
        EXPECT_NE (value, parameter->getDefaultValue());

        auto audio = HostSignals::sine (2, 2048, 7000.0, sampleRate, 0.5f);
        assigned.plugin->render (audio);
        EXPECT_EQ (parameter->getValue(), value);
    }
}

TEST (AudioFileTest, WrittenFileReadsBackSampleForSample)
{
    AudioFile written;
    written.samples = sines ({ { 440.0, 0.5f }, { 6000.0, 0.25f } }, 10000);
    written.sampleRate = sampleRate;

    // JUCE deletes the file when this object goes out of scope, so it has to outlive the read
    // below.
    const juce::TemporaryFile file (".wav");
    juce::String error;
    ASSERT_TRUE (written.write (file.getFile(), error)) << error;

    AudioFile read;
    ASSERT_TRUE (read.read (file.getFile(), error)) << error;
    EXPECT_EQ (read.sampleRate, sampleRate);
    ASSERT_EQ (read.samples.getNumChannels(), 1);
    ASSERT_EQ (read.samples.getNumSamples(), written.samples.getNumSamples());
    // Exact equality demands a file format that keeps float samples as they are; rounding them to
    // 16 bits would fail here.
    EXPECT_TRUE (std::equal (read.samples.getReadPointer (0), read.samples.getReadPointer (0) + read.samples.getNumSamples(),
                             written.samples.getReadPointer (0)));
}

TEST (BandEnergyTest, ChangeInOneBandLeavesTheOtherAlone)
{
    const int numSamples = 48000;
    // One second of audio, so both sines fit a whole number of cycles: 1 kHz in the voice body
    // band and 6 kHz in the sibilance band.
    const auto before = sines ({ { 1000.0, 0.5f }, { 6000.0, 0.5f } }, numSamples);

    // Gains are absolute and compare with 0.5 in the signal before: 0.25 gives 20 log10 (0.25 /
    // 0.5) = -6.0206 dB, and 1.0 gives +6.0206 dB. In the last row -50 is an upper bound, not an
    // expected value.
    const struct { const char* name; float bodyGain, sibilanceGain; double bodyChange, sibilanceChange; } cases[] = {
        { "sibilance halved", 0.5f, 0.25f,  0.0,   -6.0206 },
        { "body halved",      0.25f, 0.5f, -6.0206, 0.0 },
        { "both doubled",     1.0f, 1.0f,   6.0206, 6.0206 },
        { "sibilance gone",   0.5f, 0.0f,   0.0,   -50.0 },
    };

    for (const auto& gainCase : cases)
    {
        SCOPED_TRACE (gainCase.name);
        const auto after = sines ({ { 1000.0, gainCase.bodyGain }, { 6000.0, gainCase.sibilanceGain } }, numSamples);
        EXPECT_NEAR (BandEnergy::changeInDecibels (before, after, sampleRate, BandEnergy::voiceBody), gainCase.bodyChange, 0.01);

        const auto sibilanceChange = BandEnergy::changeInDecibels (before, after, sampleRate, BandEnergy::sibilance);

        // What is left is the splatter of the sine cut off at the signal's ends.
        if (gainCase.sibilanceChange <= -50.0)
            EXPECT_LT (sibilanceChange, -50.0);
        else
            EXPECT_NEAR (sibilanceChange, gainCase.sibilanceChange, 0.01);
    }
}

TEST (BandEnergyTest, EverySampleWeighsAlikeWhereverItFallsInTheFrames)
{
    // A click's energy must not depend on where it falls relative to the frames,
    // including the first and last samples of the signal.
    juce::AudioBuffer<float> click (1, 20000);
    // Zero means no reference yet; the click at position 0 supplies it and the later positions are
    // held against it.
    double firstEnergy = 0.0;

    for (const int position : { 0, 1, 517, 1024, 2048, 9999, 19999 })
    {
        SCOPED_TRACE (position);
        // Without this the clicks of earlier positions would stay in the buffer and add their
        // energy.
        click.clear();
        click.setSample (0, position, 1.0f);
        const auto energy = BandEnergy::measure (click, sampleRate, BandEnergy::sibilance);

        if (firstEnergy == 0.0)
            firstEnergy = energy;

        // Taking the ratio makes the tolerance relative, 0.1 percent, whatever scale the measured
        // energy has.
        EXPECT_NEAR (energy / firstEnergy, 1.0, 1.0e-3);
    }
}

TEST (BandEnergyTest, SilenceAgainstSilenceIsNoChange)
{
    juce::AudioBuffer<float> silence (2, 4096);
    silence.clear();
    // A plain ratio of the two energies would be 0 / 0, and the resulting NaN would fail this
    // comparison.
    EXPECT_EQ (BandEnergy::changeInDecibels (silence, silence, sampleRate, BandEnergy::sibilance), 0.0);
}

TEST (SpeechSampleTest, IsStereoAt48kHzWithStrongSibilance)
{
    const auto speech = readSpeechSample();
    EXPECT_EQ (speech.sampleRate, 48000.0);
    EXPECT_EQ (speech.samples.getNumChannels(), 2);
    // More than 144000 samples, which covers the three seconds the de-essing tests cut from the
    // start.
    EXPECT_GT (speech.samples.getNumSamples(), 48000 * 3);

    // The s and sh sounds put the sibilance band within 15 dB of the body of the
    // voice (about 10 dB below it); a sentence without them lies some 26 dB below.
    const auto sibilance = BandEnergy::measure (speech.samples, speech.sampleRate, BandEnergy::sibilance);
    const auto body = BandEnergy::measure (speech.samples, speech.sampleRate, BandEnergy::voiceBody);
    // The measurements are energies, so 15 dB is a factor of 10^-1.5, about 0.032. A band 10 dB
    // down has a ratio of 0.1 and passes; one 26 dB down has about 0.0025 and fails.
    EXPECT_GT (sibilance, std::pow (10.0, -1.5) * body);
}
