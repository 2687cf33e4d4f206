#include "engine/AudioDetector.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
    AudioDetector makeDetector (DetectorSettings settings, double sampleRate = 44100.0)
    {
        AudioDetector detector;
        detector.setSettings (settings);
        detector.reset (sampleRate);
        return detector;
    }

    DetectorSettings settingsFor (double attackMs, double releaseMs, DetectorMode mode = DetectorMode::peak,
                                  bool decibels = false, bool clamp = true)
    {
        DetectorSettings settings;
        settings.attackMs = attackMs;
        settings.releaseMs = releaseMs;
        settings.mode = mode;
        settings.outputDecibels = decibels;
        settings.clampToUnity = clamp;
        return settings;
    }

    struct DetectorCase
    {
        const char* name;
        DetectorSettings settings;
        double sampleRate;
        std::vector<double> inputs;
        double expectedLast;
    };

    const double coefficientAt1ms1kHz = 0.368; // exp (ln 0.368 / 1 sample)
}

TEST (AudioDetector, EnvelopeFollowsTheStepFormulas)
{
    const DetectorCase cases[] = {
        { "attack 0 jumps up", settingsFor (0.0, 100.0), 44100.0, { 0.0, 0.5 }, 0.5 },
        { "release 0 falls at once", settingsFor (1.0, 0.0), 1000.0, { 1.0, 0.1 }, 0.1 },
        { "negative input is rectified", settingsFor (0.0, 0.0), 44100.0, { -0.25 }, 0.25 },
        { "one attack time constant", settingsFor (1.0, 1000.0), 1000.0, { 1.0 }, 1.0 - coefficientAt1ms1kHz },
        { "one release time constant", settingsFor (0.0, 1.0), 1000.0, { 1.0, 0.0 }, coefficientAt1ms1kHz },
        { "mean square", settingsFor (0.0, 0.0, DetectorMode::meanSquare), 44100.0, { 0.5 }, 0.25 },
        { "rms takes the root", settingsFor (0.0, 0.0, DetectorMode::rms), 44100.0, { 0.5 }, 0.5 },
        { "clamped to unity", settingsFor (0.0, 0.0), 44100.0, { 2.0 }, 1.0 },
        { "unclamped", settingsFor (0.0, 0.0, DetectorMode::peak, false, false), 44100.0, { 2.0 }, 2.0 },
        { "dB output", settingsFor (0.0, 0.0, DetectorMode::peak, true), 44100.0, { 0.1 }, -20.0 },
        { "silence floor in dB", settingsFor (0.0, 0.0, DetectorMode::peak, true), 44100.0, { 0.0 }, -96.0 },
        { "underflow flushed", settingsFor (0.0, 0.0), 44100.0, { 1.0e-39 }, 0.0 },
    };

    for (const auto& c : cases)
    {
        auto detector = makeDetector (c.settings, c.sampleRate);
        double last = 0.0;

        for (auto x : c.inputs)
            last = detector.processAudioSample (x);

        EXPECT_NEAR (last, c.expectedLast, 1.0e-12) << c.name;
    }
}

TEST (AudioDetector, SilenceInDecibelsKeepsTheLastLinearLevel)
{
    auto detector = makeDetector (settingsFor (0.0, 0.0, DetectorMode::peak, true));
    EXPECT_EQ (detector.getLinearLevel(), (double) 1.0e-5f);

    EXPECT_EQ (detector.processAudioSample (0.0), -96.0);
    EXPECT_EQ (detector.getLinearLevel(), (double) 1.0e-5f);

    detector.processAudioSample (0.5);
    EXPECT_EQ (detector.processAudioSample (0.0), -96.0);
    EXPECT_EQ (detector.getLinearLevel(), 0.5);
}

TEST (AudioDetector, EqualInputTakesTheReleaseCoefficient)
{
    // A release time of -0 gives an infinite release coefficient, which turns any
    // step that uses it into NaN; the attack coefficient (0) leaves the input.
    auto detector = makeDetector (settingsFor (0.0, -0.0));

    EXPECT_EQ (detector.processAudioSample (0.5), 0.5); // rising: attack
    EXPECT_TRUE (std::isnan (detector.processAudioSample (0.5)));
}

TEST (AudioDetector, ResetClearsTheEnvelopeAndTakesTheNewRate)
{
    auto detector = makeDetector (settingsFor (1.0, 1.0));
    detector.processAudioSample (1.0);

    detector.reset (1000.0);
    EXPECT_NEAR (detector.processAudioSample (1.0), 1.0 - coefficientAt1ms1kHz, 1.0e-12);
}

TEST (AudioDetector, FrameFormRunsEverySampleAndAcceptsAnEmptyFrame)
{
    auto detector = makeDetector (settingsFor (0.0, 0.0));
    const float input[] = { -0.5f, 0.25f, 2.0f };
    float output[3] = {};

    EXPECT_FALSE (detector.canProcessAudioFrame());
    EXPECT_TRUE (detector.processAudioFrame (input, output, 0));
    EXPECT_TRUE (detector.processAudioFrame (input, output, 3));
    EXPECT_EQ (output[0], 0.5f);
    EXPECT_EQ (output[1], 0.25f);
    EXPECT_EQ (output[2], 1.0f);
}

// The envelope step picks attack or release without a branch on the signal;
// it must give exactly what choosing the coefficient by the input gives, for
// either order of the two times and in every mode. Times that make a
// coefficient infinite or NaN (a tiny negative time, NaN) choose by the input.
TEST (AudioDetector, EnvelopeStepEqualsTheStepWithTheCoefficientChosenByTheInput)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct { double attackMs, releaseMs; } times[] = {
        { 0.1, 50.0 }, { 50.0, 0.1 }, { 5.0, 5.0 }, { 0.0, 80.0 },  { 80.0, 0.0 },
        { 0.0, 0.0 },  { 0.1, -1.0e-300 }, { -1.0e-300, 5.0 }, { nan, 5.0 },
    };
    auto same = [] (double a, double b) { return a == b || (std::isnan (a) && std::isnan (b)); };
    const DetectorMode modes[] = { DetectorMode::peak, DetectorMode::meanSquare, DetectorMode::rms };
    constexpr double rate = 48000.0;

    for (const auto& t : times)
        for (auto mode : modes)
        {
            auto detector = makeDetector (settingsFor (t.attackMs, t.releaseMs, mode, false, false), rate);
            const double attack = std::exp (-0.9996723408132061 / (t.attackMs * rate * 0.001));
            const double release = std::exp (-0.9996723408132061 / (t.releaseMs * rate * 0.001));
            const bool squared = mode != DetectorMode::peak;

            juce::Random random (11);
            double envelope = 0.0;

            // Bursts and gaps, so both the rising and the falling step are taken
            // often, with equal input and envelope (zero after silence) too.
            for (int i = 0; i < 4000; ++i)
            {
                const double x = (i / 200) % 2 == 0 ? random.nextDouble() * 2.0 - 1.0 : 0.0;
                const double in = squared ? x * x : std::abs (x);
                const double coefficient = in > envelope ? attack : release;
                envelope = DetectorMaths::flushUnderflow (coefficient * (envelope - in) + in);
                envelope = std::max (envelope, 0.0);

                const double expected = mode == DetectorMode::rms ? std::sqrt (envelope) : envelope;
                const double detected = detector.processAudioSample (x);
                ASSERT_TRUE (same (detected, expected)) << detected << " against " << expected << ", attack " << t.attackMs << " ms, release " << t.releaseMs << " ms, mode " << (int) mode
                    << ", sample " << i;
            }
        }
}
