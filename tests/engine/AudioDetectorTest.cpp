/*
 * Checks the envelope detector first on short cases worked by hand, then against a reference
 * envelope computed in the test, then its block forms against single steps, and last its fast
 * coefficients against the exact ones. The step throughout is c * (envelope - in) + in, where c is
 * the attack coefficient if the input is above the envelope and the release coefficient otherwise.
 * The random generators have fixed seeds, so a failure comes back at the same sample.
 */
#include "engine/AudioDetector.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
    // Returns the detector by value, set up and reset for the rate, so each one has its own state
    // and a test can copy it to fork that state.
    AudioDetector makeDetector (DetectorSettings settings, double sampleRate = 44100.0)
    {
        AudioDetector detector;
        detector.setSettings (settings);
        detector.reset (sampleRate);
        return detector;
    }

    // Clamping is on unless switched off, so by default an input above 1 counts as 1.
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
        // Only the output for the last input is compared; earlier inputs just bring the envelope
        // into position.
        double expectedLast;
    };

    // At 1 ms and 1 kHz the time constant is exactly one sample, so a step from 0 towards 1 gives
    // 0.368 * (0 - 1) + 1 = 0.632.
    const double coefficientAt1ms1kHz = 0.368; // exp (ln 0.368 / 1 sample)
}

TEST (AudioDetector, EnvelopeFollowsTheStepFormulas)
{
    // A time of 0 gives the coefficient 0, so the envelope equals the input at once. "One release
    // time constant" thus jumps to 1 and then falls to 0.368 * (1 - 0) + 0 = 0.368. Mean square
    // turns 0.5 into 0.25 and rms takes it back to 0.5; 0.1 is 20 * log10 (0.1) = -20 dB. 1.0e-39
    // lies below the smallest normal float and becomes 0.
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
        // A new detector for each case, so no envelope carries over.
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
    // The level before the first sample comes from a float constant; the cast is needed because
    // the double 1.0e-5 is a slightly different number and the comparison is exact. It would be
    // -100 dB, so it is not the level behind the -96 dB reported for silence.
    EXPECT_EQ (detector.getLinearLevel(), (double) 1.0e-5f);

    EXPECT_EQ (detector.processAudioSample (0.0), -96.0);
    EXPECT_EQ (detector.getLinearLevel(), (double) 1.0e-5f);

    detector.processAudioSample (0.5);
    // With both times 0 the envelope drops to 0 at once and the output to the floor, yet the level
    // recorded for 0.5 must stay.
    EXPECT_EQ (detector.processAudioSample (0.0), -96.0);
    EXPECT_EQ (detector.getLinearLevel(), 0.5);
}

TEST (AudioDetector, EqualInputTakesTheReleaseCoefficient)
{
    // A release time of -0 gives an infinite release coefficient, which turns any
    // step that uses it into NaN; the attack coefficient (0) leaves the input.
    auto detector = makeDetector (settingsFor (0.0, -0.0));

    EXPECT_EQ (detector.processAudioSample (0.5), 0.5); // rising: attack
    // The input now equals the envelope, so the step is infinity * (0.5 - 0.5), which is NaN. If
    // equality chose the attack coefficient, the result would be 0.5.
    EXPECT_TRUE (std::isnan (detector.processAudioSample (0.5)));
}

TEST (AudioDetector, ResetClearsTheEnvelopeAndTakesTheNewRate)
{
    auto detector = makeDetector (settingsFor (1.0, 1.0));
    detector.processAudioSample (1.0);

    detector.reset (1000.0);
    // Both effects of reset show here. An envelope left over from 44.1 kHz (about 0.022) would
    // give about 0.640 instead of 0.632, and the old rate would give only about 0.022.
    EXPECT_NEAR (detector.processAudioSample (1.0), 1.0 - coefficientAt1ms1kHz, 1.0e-12);
}

TEST (AudioDetector, FrameFormRunsEverySampleAndAcceptsAnEmptyFrame)
{
    auto detector = makeDetector (settingsFor (0.0, 0.0));
    const float input[] = { -0.5f, 0.25f, 2.0f };
    float output[3] = {};

    // The detector answers false here, yet the frame call works and returns true, also for a
    // length of 0.
    EXPECT_FALSE (detector.canProcessAudioFrame());
    EXPECT_TRUE (detector.processAudioFrame (input, output, 0));
    EXPECT_TRUE (detector.processAudioFrame (input, output, 3));
    // With both times 0 each output is the rectified input, and the last one is clamped from 2 to
    // 1.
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
    // Both orders of the times, equal times and zeros. At -1.0e-300 ms the exponent becomes hugely
    // positive and the coefficient infinite; a NaN time gives a NaN coefficient.
    const struct { double attackMs, releaseMs; } times[] = {
        { 0.1, 50.0 }, { 50.0, 0.1 }, { 5.0, 5.0 }, { 0.0, 80.0 },  { 80.0, 0.0 },
        { 0.0, 0.0 },  { 0.1, -1.0e-300 }, { -1.0e-300, 5.0 }, { nan, 5.0 },
    };
    // NaN never equals itself, so two NaNs are accepted as agreement explicitly; all else must be
    // exactly equal, with no tolerance.
    auto same = [] (double a, double b) { return a == b || (std::isnan (a) && std::isnan (b)); };
    const DetectorMode modes[] = { DetectorMode::peak, DetectorMode::meanSquare, DetectorMode::rms };
    constexpr double rate = 48000.0;

    for (const auto& t : times)
        for (auto mode : modes)
        {
            // Decibels and clamping are off, so the detector's output is the bare envelope, or its
            // root in rms mode.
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
                // 200 samples of noise from -1 to 1 alternate with 200 of silence, ten times over.
                const double x = (i / 200) % 2 == 0 ? random.nextDouble() * 2.0 - 1.0 : 0.0;
                const double in = squared ? x * x : std::abs (x);
                const double coefficient = in > envelope ? attack : release;
                envelope = DetectorMaths::flushUnderflow (coefficient * (envelope - in) + in);
                // The argument order matters: std::max returns its first argument when a
                // comparison with NaN is false, so a NaN envelope stays NaN here. The other way
                // round it would turn into 0 and hide the case.
                envelope = std::max (envelope, 0.0);

                // The root is taken for the output only; the reference envelope goes on as a mean
                // square.
                const double expected = mode == DetectorMode::rms ? std::sqrt (envelope) : envelope;
                const double detected = detector.processAudioSample (x);
                ASSERT_TRUE (same (detected, expected)) << detected << " against " << expected << ", attack " << t.attackMs << " ms, release " << t.releaseMs << " ms, mode " << (int) mode
                    << ", sample " << i;
            }
        }
}

// The block forms keep the envelope in registers; they must give the very
// envelopes, levels and state of the step taken one sample at a time, in
// every mode and order of the times, over chunk lengths odd and even.
TEST (AudioDetector, BlockFormsGiveTheEnvelopesLevelsAndStateOfSingleSteps)
{
    const struct { double attackMs, releaseMs; DetectorMode mode; bool clamp; } cases[] = {
        { 0.3, 40.0, DetectorMode::peak, false },   { 40.0, 0.3, DetectorMode::peak, false },
        { 0.0, 0.0, DetectorMode::peak, true },     { 2.0, 20.0, DetectorMode::meanSquare, false },
        { 2.0, 20.0, DetectorMode::rms, true },     { 0.1, -1.0e-300, DetectorMode::peak, false },
    };
    // The detectors live through all lengths, so every chunk starts from the state the previous
    // one left, 598 samples in all. The empty chunk comes first and must change nothing.
    const int lengths[] = { 0, 1, 7, 128, 129, 333 };
    auto same = [] (double a, double b) { return a == b || (std::isnan (a) && std::isnan (b)); };

    for (const auto& c : cases)
    {
        const auto settings = settingsFor (c.attackMs, c.releaseMs, c.mode, true, c.clamp);
        auto single = makeDetector (settings, 48000.0);
        auto block = makeDetector (settings, 48000.0);
        auto pairFirst = makeDetector (settings, 48000.0);
        // Other times than the first detector's, and no clamping, so swapping the two halves of
        // the pair would show.
        auto pairSecond = makeDetector (settingsFor (5.0, 1.0, DetectorMode::peak, true, false), 48000.0);
        // Copied before any sample runs, so both start from the same state.
        auto secondSingle = pairSecond;
        juce::Random random (3);

        for (int length : lengths)
        {
            // Loud, signed, tiny (flushed), zero of either sign, silence.
            std::vector<float> input ((size_t) length), second ((size_t) length);
            for (int i = 0; i < length; ++i)
            {
                // The second choice reaches from -1.5 to 1.5, beyond unity, so clamped and
                // unclamped detectors part ways.
                const float choices[] = { random.nextFloat() * 2.0f - 1.0f, 3.0f * (random.nextFloat() - 0.5f),
                                          1.0e-39f, -0.0f, 0.0f, -1.0f, 1.0f };
                input[(size_t) i] = choices[random.nextInt (7)];
                second[(size_t) i] = choices[random.nextInt (7)];
            }

            std::vector<double> envelopes ((size_t) length), pairEnvelopes ((size_t) length), secondEnvelopes ((size_t) length);
            // The block calls raise the levels already in the array rather than overwrite them: a
            // detected level of 0.02 leaves 0.05 in place. The pair form takes the largest of the
            // old level and both detectors' levels.
            std::vector<float> levels ((size_t) length, 0.05f), pairLevels ((size_t) length, 0.05f);
            block.followEnvelopes (input.data(), envelopes.data(), levels.data(), length);
            AudioDetector::followEnvelopePair (pairFirst, pairSecond, input.data(), second.data(), pairEnvelopes.data(),
                                               secondEnvelopes.data(), pairLevels.data(), length);

            for (int i = 0; i < length; ++i)
            {
                // The single-sample counterpart of the block forms. The level is recorded only for
                // a positive envelope, so silence, and a NaN envelope too, keeps the earlier one.
                const auto step = [] (AudioDetector& d, float x)
                {
                    const double envelope = d.followEnvelope (x);
                    if (envelope > 0.0)
                        d.recordLinearLevel (envelope);
                    return envelope;
                };
                const double expected = step (single, input[(size_t) i]);
                const double expectedSecond = step (secondSingle, second[(size_t) i]);
                const float level = std::max ({ 0.05f, (float) single.getLinearLevel() });
                const float pairLevel = std::max ({ 0.05f, (float) single.getLinearLevel(), (float) secondSingle.getLinearLevel() });

                ASSERT_TRUE (same (envelopes[(size_t) i], expected)) << i << " of " << length;
                ASSERT_TRUE (same (pairEnvelopes[(size_t) i], expected)) << i << " of " << length;
                ASSERT_TRUE (same (secondEnvelopes[(size_t) i], expectedSecond)) << i << " of " << length;
                ASSERT_TRUE (levels[(size_t) i] == level || std::isnan (level)) << i << " of " << length;
                ASSERT_TRUE (pairLevels[(size_t) i] == pairLevel || std::isnan (pairLevel)) << i << " of " << length;
            }

            // The state carries on: the next single step agrees.
            for (auto* d : { &block, &pairFirst })
            {
                EXPECT_TRUE (same (d->getLinearLevel(), single.getLinearLevel()));
                // Copies take the extra step, so the originals enter the next length undisturbed.
                auto copy = *d, reference = single;
                EXPECT_TRUE (same (copy.followEnvelope (0.25), reference.followEnvelope (0.25)));
            }
            EXPECT_TRUE (same (pairSecond.getLinearLevel(), secondSingle.getLinearLevel()));
        }
    }
}

// The ramps' coefficients against coefficientFor, at every Quality's rate and
// on both sides of where the short series takes over from std::exp (near
// 0.36 ms at 44.1 kHz, 0.02 ms at 768 kHz). Four units in the last place of a
// coefficient near 1 keep 1 - c, the envelope's speed, within 5e-11 of itself
// at the slowest time and rate.
TEST (AudioDetector, RampCoefficientsStayWithinFourUnitsInTheLastPlaceOfCoefficientFor)
{
    for (const double rate : { 44100.0, 48000.0, 96000.0, 192000.0, 384000.0, 768000.0 })
    {
        // The time at which the exponent is -1/16: 16 * 0.99967 / 44.1 is about 0.363 ms at 44.1
        // kHz. The list below holds this time and one a hundredth to either side.
        const float switchMs = (float) (16.0 * 0.9996723408132061 / (rate * 0.001));
        const std::vector<float> timesMs { 0.0f, 1.0e-6f, 0.001f, 0.99f * switchMs, switchMs, 1.01f * switchMs,
                                           0.37f, 1.0f, 2.0f, 2.0f, 30.0f, 119.0f, 120.0f };
        std::vector<double> coefficients (timesMs.size());
        AudioDetector::coefficientsFor (timesMs.data(), coefficients.data(), (int) timesMs.size(), rate);

        for (size_t i = 0; i < timesMs.size(); ++i)
        {
            // Starts from the same float time that the batch call reads, so rounding the time to
            // float does not count as an error.
            const double expected = AudioDetector::coefficientFor ((double) timesMs[i], rate);
            // The distance to the next double above. For a time of 0 the coefficient is 0 and this
            // is the smallest double there is, so the result must be practically 0.
            const double ulp = std::nextafter (expected, 2.0) - expected;
            EXPECT_LE (std::abs (coefficients[i] - expected), 4.0 * ulp) << rate << " Hz, " << timesMs[i] << " ms";
        }
    }
}
