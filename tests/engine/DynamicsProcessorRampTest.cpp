// The gain computers' ramping block form against the per-sample form it
// replaces: settings set sample by sample, then the side-chain and audio steps.
// Levels and the state left behind must agree to the bit; gains too where the
// curve runs per sample, and within 1e-6 where it runs in four lanes.

#include "engine/DynamicsProcessor.h"
#include "engine/ParameterSet.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <vector>

namespace
{
    using P = ParameterSet;
    // 301 is 75 * 4 + 1, so a block also leaves one sample over after its groups of four lanes.
    constexpr int blockSize = 301; // odd, as hosts send them

    // Normalised values at the start and end of a block's ramp.
    struct Move
    {
        float from, to;
        // The first sample has already moved one step and the last arrives at the end value, give
        // or take rounding. From 0.6 to 0.2, sample 0 gives about 0.5987 and sample 300 gives 0.2.
        float at (int i) const { return from + (to - from) * (float) (i + 1) / (float) blockSize; }
    };

    // Filled by position in the table of cases, so the order of the members matters.
    struct Case
    {
        const char* name;
        double sampleRate;
        Move threshold, knee, ratio, attack, release;
        double level; // peak of the side-chain signal
    };

    // Each ramp in the unit the gain computers take, as the processor's smoothers give them.
    struct Ramps
    {
        // Turns the normalised moves into one value per sample for each setting. Both forms read
        // these same arrays, so a difference in their results can't come from the ramps.
        explicit Ramps (const Case& c)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                // Normalised 0.6 becomes -24 dB and 0.2 becomes -48 dB.
                thresholdDb.push_back (-60.0f + 60.0f * c.threshold.at (i));
                // The knee is kept as a negative number: 0.5 gives -10 dB, meaning a width of 10
                // dB, and 1.0 gives 0, a hard knee.
                kneeDb.push_back (-20.0f + 20.0f * c.knee.at (i));
                ratio.push_back (1.0f + 9.0f * c.ratio.at (i));
                attackMs.push_back (P::attackMs (c.attack.at (i)));
                releaseMs.push_back (P::releaseMs (c.release.at (i)));
                // Worked out from the float just stored, the same number the per-sample form puts
                // into its settings. A time taken at higher precision here could give a
                // coefficient that differs in its last bits and break the exact comparisons.
                attackCoefficients.push_back (AudioDetector::coefficientFor (attackMs.back(), c.sampleRate));
                releaseCoefficients.push_back (AudioDetector::coefficientFor (releaseMs.back(), c.sampleRate));
            }
        }

        // Points into the vectors, so the Ramps object must outlive the view. The order is knee,
        // ratio, threshold, attack, release, then the coefficients, which is not the order of the
        // declarations below.
        DynamicsRamps view() const
        {
            return { kneeDb.data(), ratio.data(), thresholdDb.data(), attackMs.data(), releaseMs.data(),
                     attackCoefficients.data(), releaseCoefficients.data() };
        }

        std::vector<float> thresholdDb, kneeDb, ratio, attackMs, releaseMs;
        std::vector<double> attackCoefficients, releaseCoefficients;
    };

    // Both computers of a comparison start from this same state. The ramps replace the ratio,
    // threshold, knee and times at the first sample; soft knee, side-chain use and the mode stay
    // as set here.
    DynamicsProcessor makeProcessor (double sampleRate)
    {
        DynamicsSettings s;
        s.softKnee = true;
        s.useSideChain = true;
        s.mode = DynamicsMode::compressor;
        s.ratio = 5.0;
        s.thresholdDb = -20.0;
        s.kneeWidthDb = 10.0;
        s.attackMs = 1.0;
        s.releaseMs = 10.0;

        DynamicsProcessor processor;
        // The rate goes in before the settings, because the detector's coefficients depend on it.
        processor.reset (sampleRate);
        processor.setSettings (s);
        return processor;
    }

    // The straightforward form: every sample sets all five settings, which
    // works out the detector's coefficients afresh, and takes the dB level.
    void perSampleForm (DynamicsProcessor& computer, const Ramps& ramps, const float* sideChain, const float* audio,
                        float* gains, float* levels)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            // Starts from a copy of the current settings, so the fields that don't ramp, and the
            // results stored among them, carry over from the sample before.
            auto settings = computer.getSettings();
            // Turns the ramp's negative knee into a positive width: -10 becomes 10 dB.
            settings.kneeWidthDb = -ramps.kneeDb[(size_t) i];
            settings.ratio = ramps.ratio[(size_t) i];
            settings.thresholdDb = ramps.thresholdDb[(size_t) i];
            settings.attackMs = ramps.attackMs[(size_t) i];
            settings.releaseMs = ramps.releaseMs[(size_t) i];
            computer.setSettings (settings);

            computer.processAuxInputAudioSample (sideChain[i]);
            computer.processAudioSample (audio[i]);
            // Read only after both steps have run, and narrowed to float as the block form's gains
            // are.
            gains[i] = (float) computer.getSettings().gainReduction;
            // Keeps the larger of the level already there and this detector's, so running several
            // channels over one array leaves the loudest at each sample.
            levels[i] = juce::jmax (levels[i], (float) computer.getDetector().getLinearLevel());
        }
    }

    // Bursts that cross the knee, silence, and a quiet stretch below it.
    std::vector<float> signalOf (double level, int length, int seed)
    {
        juce::Random random (seed);
        std::vector<float> samples ((size_t) length);
        for (int i = 0; i < length; ++i)
        {
            // Four stretches of 71 samples repeat every 284. As 301 is not a multiple of that,
            // each block meets the changes at other places: the second block starts 17 samples
            // into a burst of noise.
            const int part = (i / 71) % 4;
            // Drawn for every sample, even where the stretch doesn't use it, so the noise at a
            // given index depends only on the seed.
            const double noise = random.nextDouble() * 2.0 - 1.0;
            samples[(size_t) i] = (float) (part == 0 ? level * noise : part == 1 ? level * (i % 2 == 0 ? 1.0 : -1.0)
                                           : part == 2 ? 0.0 : 0.003 * noise);
        }
        return samples;
    }

    // Compares exactly, even after a run in lanes: a small difference left here would carry into
    // the next block. The release time is read from the detector, which shows that the ramp's last
    // value got that far.
    void expectSameState (const DynamicsProcessor& a, const DynamicsProcessor& b, const char* name)
    {
        EXPECT_EQ (a.getSettings().gainReduction, b.getSettings().gainReduction) << name;
        EXPECT_EQ (a.getSettings().gainReductionDb, b.getSettings().gainReductionDb) << name;
        EXPECT_EQ (a.getSettings().kneeWidthDb, b.getSettings().kneeWidthDb) << name;
        EXPECT_EQ (a.getSettings().thresholdDb, b.getSettings().thresholdDb) << name;
        EXPECT_EQ (a.getSettings().attackMs, b.getSettings().attackMs) << name;
        EXPECT_EQ (a.getDetector().getSettings().releaseMs, b.getDetector().getSettings().releaseMs) << name;
        EXPECT_EQ (a.getDetector().getLinearLevel(), b.getDetector().getLinearLevel()) << name;
    }
}

TEST (DynamicsProcessorRamp, RampingBlockFormIsThePerSampleForm)
{
    constexpr float laneGainTolerance = 1.0e-6f; // of full scale, on a signal at full scale

    // In "ends of every range" the threshold climbs from -60 to 0 dB, the knee widens from 0 to 20
    // dB and the ratio goes from 1 to 10. In "quiet, under every knee" the threshold stays between
    // -6 and -12 dB, while the signal peaks at 0.003, about -50 dB.
    const Case cases[] = {
        { "threshold falls through the signal", 48000.0, { 0.6f, 0.2f }, { 0.5f, 0.5f }, { 0.44f, 0.44f }, { 0.15f, 0.15f }, { 0.15f, 0.15f }, 0.5 },
        { "everything moves", 48000.0, { 0.3f, 0.32f }, { 0.5f, 0.48f }, { 0.44f, 0.46f }, { 0.14f, 0.16f }, { 0.16f, 0.14f }, 0.3 },
        { "ends of every range", 48000.0, { 0.0f, 1.0f }, { 1.0f, 0.0f }, { 0.0f, 1.0f }, { 0.0f, 1.0f }, { 1.0f, 0.0f }, 1.0 },
        { "hard knee, zero attack", 96000.0, { 0.4f, 0.35f }, { 1.0f, 1.0f }, { 1.0f, 0.9f }, { 0.0f, 0.0f }, { 0.0f, 0.2f }, 0.2 },
        { "at sixteen times 48 kHz", 768000.0, { 0.25f, 0.35f }, { 0.3f, 0.2f }, { 0.5f, 0.6f }, { 0.5f, 0.4f }, { 0.3f, 0.6f }, 0.4 },
        { "quiet, under every knee", 48000.0, { 0.9f, 0.8f }, { 0.9f, 0.8f }, { 0.44f, 0.5f }, { 0.15f, 0.2f }, { 0.15f, 0.1f }, 0.001 },
    };

    // Each case runs with the curve in lanes and then per sample, with new processors each time so
    // that no state passes from one run to the next.
    for (const bool inLanes : { true, false })
    for (const auto& c : cases)
    {
        const Ramps ramps (c);
        // Different seeds keep the side-chain and the audio apart, so a form that mixed up the two
        // inputs would give other gains.
        const auto sideChain = signalOf (c.level, 3 * blockSize, 7);
        const auto audio = signalOf (0.5, 3 * blockSize, 8);

        auto ramping = makeProcessor (c.sampleRate);
        auto perSample = makeProcessor (c.sampleRate);
        ramping.rampCurveInLanes = inLanes;
        std::vector<float> gains ((size_t) blockSize), expectedGains ((size_t) blockSize);
        std::vector<float> levels ((size_t) blockSize), expectedLevels ((size_t) blockSize);

        // The three blocks share one set of ramps while the detectors keep their state. At each
        // new block the settings therefore jump from the end of the ramp back to its start.
        for (int start = 0; start < (int) sideChain.size(); start += blockSize)
        {
            // Levels arrive raised by the channel before.
            for (int i = 0; i < blockSize; ++i)
                levels[(size_t) i] = expectedLevels[(size_t) i] = (float) i * 1.0e-4f;

            ramping.processRamping (ramps.view(), sideChain.data() + start, audio.data() + start, gains.data(),
                                    levels.data(), blockSize);
            perSampleForm (perSample, ramps, sideChain.data() + start, audio.data() + start, expectedGains.data(),
                           expectedLevels.data());

            for (int i = 0; i < blockSize; ++i)
            {
                // Only the curve may differ in lanes; the levels below must match exactly in both
                // runs. ASSERT stops the test at the first sample that differs.
                if (inLanes)
                    ASSERT_NEAR (gains[(size_t) i], expectedGains[(size_t) i], laneGainTolerance) << c.name << ", sample " << start + i;
                else
                    ASSERT_EQ (gains[(size_t) i], expectedGains[(size_t) i]) << c.name << ", sample " << start + i;
                ASSERT_EQ (levels[(size_t) i], expectedLevels[(size_t) i]) << c.name << ", sample " << start + i;
            }
            expectSameState (ramping, perSample, c.name);
        }

        // Both go on alike once the settings have settled.
        for (auto* computer : { &ramping, &perSample })
        {
            // Cleared for each computer in turn, since the two share this array here and neither
            // should see the other's levels.
            std::fill (levels.begin(), levels.end(), 0.0f);
            // Runs on the settings left by the last ramp sample, so a time or coefficient that the
            // ramp failed to store would show up in these gains.
            computer->processSideChain (sideChain.data(), computer == &ramping ? gains.data() : expectedGains.data(),
                                        levels.data(), blockSize);
        }
        // Exact even after the run in lanes, as both computers now go through the same function
        // with fixed settings.
        EXPECT_EQ (gains, expectedGains) << c.name;
        expectSameState (ramping, perSample, c.name);
    }
}

// A time that repeats gives the coefficient already worked out: the same as
// working it out again, whatever the rate.
TEST (DynamicsProcessorRamp, DetectorTimesWithGivenCoefficientsActAsSettings)
{
    for (const double rate : { 44100.0, 48000.0, 768000.0 })
        for (const double attackMs : { 0.0, 0.37, 30.0 })
        {
            AudioDetector bySettings, byTimes;
            DetectorSettings settings;
            settings.outputDecibels = true;
            settings.clampToUnity = false;
            // Both get the output options first, because setTimes passes on only times and
            // coefficients.
            for (auto* detector : { &bySettings, &byTimes })
            {
                detector->reset (rate);
                detector->setSettings (settings);
            }

            settings.attackMs = attackMs;
            // Gives releases of 120, 119.63 and 90 ms for the three attacks.
            settings.releaseMs = 120.0 - attackMs;
            bySettings.setSettings (settings);
            byTimes.setTimes (settings.attackMs, settings.releaseMs,
                              AudioDetector::coefficientFor (settings.attackMs, rate),
                              AudioDetector::coefficientFor (settings.releaseMs, rate));

            // The inputs rise, fall to silence and rise again, so both attack and release come
            // into play. Each detector sees every input once, which keeps their states in step.
            for (const double x : { 0.5, 0.9, 0.0, 0.01, 0.7 })
                EXPECT_EQ (bySettings.detect (x), byTimes.detect (x)) << rate << " Hz, " << attackMs << " ms";
        }
}

// Channels side by side, an odd one left to itself, give what each gives alone.
TEST (DynamicsProcessorRamp, ChannelsSideBySideGiveWhatEachGivesAlone)
{
    const Case c { "three channels", 96000.0, { 0.3f, 0.34f }, { 0.5f, 0.45f }, { 0.44f, 0.5f }, { 0.15f, 0.2f },
                   { 0.15f, 0.12f }, 0.4 };
    const Ramps ramps (c);
    // Three channels make one pair and one left over.
    constexpr int channels = 3;

    std::vector<std::vector<float>> sideChains, audio, gains, gainsAlone;
    std::vector<DynamicsProcessor> together, alone;
    for (int channel = 0; channel < channels; ++channel)
    {
        // Peaks of 0.4, 0.6 and 0.8 with separate seeds, so swapped channels would show.
        sideChains.push_back (signalOf (c.level * (1.0 + 0.5 * channel), blockSize, 20 + channel));
        audio.push_back (signalOf (0.5, blockSize, 30 + channel));
        gains.emplace_back ((size_t) blockSize);
        gainsAlone.emplace_back ((size_t) blockSize);
        together.push_back (makeProcessor (c.sampleRate));
        alone.push_back (makeProcessor (c.sampleRate));
    }

    std::vector<float> levels ((size_t) blockSize), levelsAlone ((size_t) blockSize);
    // Taken once the loop has finished adding to the vectors, so the pointers stay valid.
    const float* sideChainChannels[] = { sideChains[0].data(), sideChains[1].data(), sideChains[2].data() };
    const float* audioChannels[] = { audio[0].data(), audio[1].data(), audio[2].data() };
    float* gainChannels[] = { gains[0].data(), gains[1].data(), gains[2].data() };

    DynamicsProcessor::processRampingChannels (together.data(), ramps.view(), sideChainChannels, audioChannels,
                                               gainChannels, levels.data(), channels, blockSize);
    // levelsAlone is not cleared between channels: it gathers the largest level of the three,
    // which is what the joint call should leave in levels.
    for (int channel = 0; channel < channels; ++channel)
        alone[(size_t) channel].processRamping (ramps.view(), sideChainChannels[channel], audioChannels[channel],
                                                gainsAlone[(size_t) channel].data(), levelsAlone.data(), blockSize);

    EXPECT_EQ (gains, gainsAlone);
    EXPECT_EQ (levels, levelsAlone);
    for (int channel = 0; channel < channels; ++channel)
        expectSameState (together[(size_t) channel], alone[(size_t) channel], c.name);
}
