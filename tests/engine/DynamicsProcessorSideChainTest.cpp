// The gain computers' block form against the dynamics step written out in
// full: detector, 20 log10 of its envelope, curve, and the power of ten for
// every sample. The processor takes the logarithm and the power through ln
// and exp, which cost less and lie within a few units in the last place, far
// inside the 1e-6 of full scale a gain may differ by.

#include "engine/DynamicsProcessor.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

namespace
{
    double rate = 48000.0; // the detector's: the host rate times the Quality's factor
    constexpr int blockSize = 256;
    constexpr float gainTolerance = 1.0e-6f; // of full scale, on a signal at full scale

    struct Case
    {
        const char* name;
        DynamicsMode mode;
        double thresholdDb, kneeDb, ratio;
        bool softKnee, limitOrGate;
        double attackMs, releaseMs;
        double level; // peak of the side-chain signal
    };

    DynamicsSettings settingsOf (const Case& c)
    {
        DynamicsSettings s;
        s.mode = c.mode;
        s.thresholdDb = c.thresholdDb;
        s.kneeWidthDb = c.kneeDb;
        s.ratio = c.ratio;
        s.softKnee = c.softKnee;
        s.limitOrGate = c.limitOrGate;
        s.useSideChain = true;
        s.attackMs = c.attackMs;
        s.releaseMs = c.releaseMs;
        return s;
    }

    // Bursts of noise, a steady stretch and stretches of silence.
    std::vector<float> sideChainSignal (double level, int length)
    {
        juce::Random random (99);
        std::vector<float> samples ((size_t) length);

        for (int i = 0; i < length; ++i)
        {
            const int part = (i / 97) % 4;
            const double noise = random.nextDouble() * 2.0 - 1.0;
            const double value = part == 0 ? level * noise : part == 1 ? level * (i % 2 == 0 ? 1.0 : -1.0)
                               : part == 2 ? 0.0 : 0.1 * level * noise;
            samples[(size_t) i] = (float) value;
        }

        return samples;
    }

    // The reference dynamics step, one sample at a time with nothing skipped: the
    // dB level of the detector's envelope of the side-chain sample, the static
    // curve's output level minus that level as the gain in dB, then its linear form.
    struct ReferenceDynamics
    {
        explicit ReferenceDynamics (const DynamicsSettings& s) : settings (s)
        {
            detector.reset (rate);
            DetectorSettings d;
            d.attackMs = s.attackMs;
            d.releaseMs = s.releaseMs;
            d.outputDecibels = false;
            d.clampToUnity = false;
            detector.setSettings (d);
            settings.kneeWidthDb = (double) std::abs ((float) s.kneeWidthDb);
        }

        void step (double sideChain)
        {
            const double envelope = detector.processAudioSample (sideChain);
            if (envelope > 0.0)
                linearLevel = envelope;

            const double levelDb = envelope > 0.0 ? 20.0 * std::log10 (envelope) : AudioDetector::silenceDb;
            gainDb = DynamicsProcessor::computeGain (settings, levelDb) - levelDb;
            gain = std::pow (10.0, gainDb / 20.0);
        }

        DynamicsSettings settings;
        AudioDetector detector;
        double linearLevel = (double) 1.0e-5f;
        double gain = 1.0, gainDb = 0.0;
    };

    DynamicsProcessor makeProcessor (const DynamicsSettings& s)
    {
        DynamicsProcessor processor;
        processor.reset (rate);
        processor.enableAuxInput (true);
        processor.setSettings (s);
        return processor;
    }

    void expectBlockFormMatchesReference (const Case& c)
    {
        const auto settings = settingsOf (c);
        const auto signal = sideChainSignal (c.level, 4 * blockSize);
        auto block = makeProcessor (settings);
        auto perSample = makeProcessor (settings);
        ReferenceDynamics reference (settings);

        std::vector<float> gains ((size_t) blockSize), levels ((size_t) blockSize);

        for (int start = 0; start < (int) signal.size(); start += blockSize)
        {
            std::fill (levels.begin(), levels.end(), 0.0f);
            block.processSideChain (signal.data() + start, gains.data(), levels.data(), blockSize);

            for (int i = 0; i < blockSize; ++i)
            {
                const double x = signal[(size_t) (start + i)];
                reference.step (x);
                perSample.processAuxInputAudioSample (x);
                perSample.processAudioSample (0.25);

                ASSERT_NEAR (gains[(size_t) i], (float) reference.gain, gainTolerance) << c.name << ", sample " << start + i;
                ASSERT_NEAR (perSample.getSettings().gainReduction, reference.gain, 1.0e-12 * reference.gain)
                    << c.name << ", sample " << start + i;
                if (perSample.getSettings().gainReduction == 1.0)
                {
                    ASSERT_EQ (gains[(size_t) i], 1.0f) << c.name << ", sample " << start + i;
                }
                ASSERT_EQ (levels[(size_t) i], (float) reference.linearLevel) << c.name << ", sample " << start + i;
            }

            // The state after the block is the per-sample state.
            EXPECT_EQ (block.getSettings().gainReduction, perSample.getSettings().gainReduction) << c.name;
            EXPECT_EQ (block.getSettings().gainReductionDb, perSample.getSettings().gainReductionDb) << c.name;
            EXPECT_NEAR (block.getSettings().gainReductionDb, reference.gainDb, 1.0e-9) << c.name;
            EXPECT_EQ (block.getDetector().getLinearLevel(), reference.linearLevel) << c.name;
        }

        // The side-chain sample and the envelope agree too: both go on the same
        // way, first on the last side-chain sample, then on new ones.
        EXPECT_EQ (block.processAudioSample (0.3), perSample.processAudioSample (0.3)) << c.name;
        for (double x : { 0.5, 0.001, 0.0, 0.2 })
        {
            block.processAuxInputAudioSample (x);
            perSample.processAuxInputAudioSample (x);
            EXPECT_EQ (block.processAudioSample (0.3), perSample.processAudioSample (0.3)) << c.name;
        }
    }

    // The level at which a soft knee starts, as a linear peak.
    double kneeStart (double thresholdDb, double kneeDb)
    {
        return std::pow (10.0, (thresholdDb - kneeDb / 2.0) / 20.0);
    }

    constexpr auto compressor = DynamicsMode::compressor;
    constexpr auto expander = DynamicsMode::downwardExpander;
}

TEST (DynamicsProcessorSideChain, BlockFormGivesTheGainsAndStateOfTheFullStep)
{
    const Case cases[] = {
        { "defaults, speech-like level",   compressor, -20.0, 10.0, 5.0, true, false, 4.4, 18.8, 0.2 },
        { "quiet band, all below knee",    compressor, -20.0, 10.0, 5.0, true, false, 4.4, 18.8, 0.01 },
        { "loud band, above knee",         compressor, -60.0, 20.0, 10.0, true, false, 0.0, 1.0, 0.9 },
        { "zero times",                    compressor, -30.0, 6.0, 2.0, true, false, 0.0, 0.0, 0.3 },
        { "knee of width 0",               compressor, -20.0, 0.0, 4.0, true, false, 1.0, 30.0, 0.15 },
        { "hard knee",                     compressor, -20.0, 10.0, 4.0, false, false, 1.0, 30.0, 0.15 },
        { "limiter",                       compressor, -10.0, 10.0, 4.0, true, true, 1.0, 30.0, 0.5 },
        { "threshold 0 dB, above unity",   compressor, 0.0, 20.0, 3.0, true, false, 0.0, 5.0, 2.0 },
        { "silence above the knee",        compressor, -110.0, 10.0, 3.0, true, false, 0.0, 0.0, 0.1 },
        { "peaks at the knee's start",     compressor, -20.0, 10.0, 5.0, true, false, 0.0, 0.0, kneeStart (-20.0, 10.0) },
        { "peaks at a hard threshold",     compressor, -20.0, 0.0, 5.0, false, false, 0.0, 0.0, kneeStart (-20.0, 0.0) },
        { "huge level",                    compressor, -60.0, 20.0, 1.1, true, false, 0.0, 5.0, 1.0e30 },
        { "largest float level",           compressor, -60.0, 0.0, 1.01, false, false, 0.0, 5.0, 3.4e38 },
        { "ratio 1",                       compressor, -42.0, 10.0, 1.0, true, false, 0.0, 5.0, 0.5 },
        { "acting, ratio 10, widest knee", compressor, -42.0, 20.0, 10.0, true, false, 0.9, 12.0, 0.3 },
        { "threshold 0 dB, no knee",       compressor, 0.0, 0.0, 10.0, true, false, 0.0, 5.0, 1.5 },
        { "threshold -60 dB, widest knee", compressor, -60.0, 20.0, 5.0, true, false, 0.0, 5.0, 0.003 },
        { "expander",                      expander, -30.0, 0.0, 2.0, false, false, 1.0, 20.0, 0.2 },
        { "expander gate",                 expander, -30.0, 0.0, 2.0, false, true, 1.0, 20.0, 0.2 },
    };

    for (const auto& c : cases)
        expectBlockFormMatchesReference (c);
}

// At every Quality the detector runs at the host rate times its factor, which
// sets how fast the envelope moves over the knee.
TEST (DynamicsProcessorSideChain, BlockFormMatchesAtEveryQualitysRate)
{
    const Case cases[] = {
        { "defaults", compressor, -20.0, 10.0, 5.0, true, false, 4.4, 18.8, 0.2 },
        { "acting",   compressor, -42.0, 10.0, 5.0, true, false, 4.4, 18.8, 0.2 },
    };

    for (int factor : { 1, 2, 4, 8, 16 })
    {
        rate = 48000.0 * factor;
        for (const auto& c : cases)
            expectBlockFormMatchesReference (c);
    }
    rate = 48000.0;
}

TEST (DynamicsProcessorSideChain, BlockFormRaisesTheLevelsItIsGiven)
{
    Case c { "levels", compressor, -20.0, 10.0, 5.0, true, false, 0.0, 0.0, 0.0 };
    auto processor = makeProcessor (settingsOf (c));
    const float sideChain[] = { 0.1f, 0.5f, 0.0f, 0.2f };
    float gains[4] {};
    float levels[] = { 0.3f, 0.3f, 0.3f, 0.3f };

    processor.processSideChain (sideChain, gains, levels, 4);

    // Silence leaves the detector's level where it was (0.5 from the sample before).
    const float expected[] = { 0.3f, 0.5f, 0.5f, 0.3f };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (levels[i], expected[i]) << i;
}

// The channels side by side: each gives what it gives alone, and the shared
// levels are the highest of them. Three channels: a pair and one alone.
TEST (DynamicsProcessorSideChain, ChannelsSideBySideGiveWhatEachGivesAlone)
{
    const Case channelCases[] = {
        { "defaults", compressor, -20.0, 10.0, 5.0, true, false, 4.4, 18.8, 0.2 },
        { "loud", compressor, -60.0, 20.0, 10.0, true, false, 0.0, 1.0, 0.9 },
        { "slow attack", compressor, -30.0, 6.0, 2.0, true, false, 40.0, 2.0, 0.3 },
    };
    constexpr int channels = 3;

    std::vector<DynamicsProcessor> together, alone;
    std::vector<std::vector<float>> signals, gainsTogether, gainsAlone;
    for (const auto& c : channelCases)
    {
        together.push_back (makeProcessor (settingsOf (c)));
        alone.push_back (makeProcessor (settingsOf (c)));
        signals.push_back (sideChainSignal (c.level, blockSize));
        gainsTogether.emplace_back ((size_t) blockSize);
        gainsAlone.emplace_back ((size_t) blockSize);
    }

    std::vector<float> levelsTogether ((size_t) blockSize, 0.05f), levelsAlone ((size_t) blockSize, 0.05f);
    const float* sideChains[channels];
    float* gains[channels];
    for (int c = 0; c < channels; ++c)
    {
        sideChains[c] = signals[(size_t) c].data();
        gains[c] = gainsTogether[(size_t) c].data();
        alone[(size_t) c].processSideChain (sideChains[c], gainsAlone[(size_t) c].data(), levelsAlone.data(), blockSize);
    }

    DynamicsProcessor::processSideChains (together.data(), sideChains, gains, levelsTogether.data(), channels, blockSize);

    EXPECT_EQ (gainsTogether, gainsAlone);
    EXPECT_EQ (levelsTogether, levelsAlone);
    for (int c = 0; c < channels; ++c)
        EXPECT_EQ (together[(size_t) c].getDetector().getLinearLevel(), alone[(size_t) c].getDetector().getLinearLevel());
}

// The curve over a block against 20 log10 and the power of ten, level by
// level: with no attack or release the envelope is the level itself, so a
// sweep reaches every part of the curve, its edges and the ends of each range.
TEST (DynamicsProcessorSideChain, BlockCurveStaysWithinTheBoundOverEveryLevel)
{
    std::vector<float> levels;
    for (double db = -200.0; db <= 60.0; db += 0.0137)
        levels.push_back ((float) std::pow (10.0, db / 20.0));
    for (double db : { -60.0, -42.0, -20.0, 0.0 })
        for (double offset : { -10.0, -5.0, 0.0, 5.0, 10.0 })
            for (double nudge : { -1.0e-7, 0.0, 1.0e-7 })
                levels.push_back ((float) std::pow (10.0, (db + offset + nudge) / 20.0));
    for (float level : { 0.0f, 1.0e-38f, 1.0e20f, 1.0e36f, 3.4e38f })
        levels.push_back (level);

    double worst = 0.0;
    for (double thresholdDb : { -60.0, -42.0, -20.0, 0.0 })
        for (double kneeDb : { 0.0, 10.0, 20.0 })
            for (double ratio : { 1.0, 1.01, 5.0, 10.0 })
                for (bool limit : { false, true })
                {
                    const Case c { "sweep", compressor, thresholdDb, kneeDb, ratio, true, limit, 0.0, 0.0, 1.0 };
                    const auto settings = settingsOf (c);
                    auto processor = makeProcessor (settings);
                    ReferenceDynamics reference (settings);
                    std::vector<float> gains (levels.size()), levelsOut (levels.size());

                    processor.processSideChain (levels.data(), gains.data(), levelsOut.data(), (int) levels.size());

                    for (size_t i = 0; i < levels.size(); ++i)
                    {
                        reference.step (levels[i]);
                        const double error = std::abs ((double) gains[i] - reference.gain);
                        worst = std::max (worst, error);
                        ASSERT_LE (error, gainTolerance) << "threshold " << thresholdDb << ", knee " << kneeDb
                                                         << ", ratio " << ratio << ", limit " << limit << ", level " << levels[i];
                        if (reference.gainDb == 0.0)
                        {
                            ASSERT_EQ (gains[i], 1.0f) << "level " << levels[i];
                        }
                    }
                }

    RecordProperty ("worstGainError", std::to_string (worst));
    std::cout << "worst gain error " << worst << "\n";
}

namespace
{
    // Two channels whose bursts overlap at different levels, so that the
    // louder of the two changes often, with stretches where both are silent.
    std::vector<float> otherChannel (double level, int length)
    {
        auto samples = sideChainSignal (0.6 * level, length + 41);
        samples.erase (samples.begin(), samples.begin() + 41);
        return samples;
    }
}

// Linked gains against the lowest of the two channels' own gains, block after
// block of odd and even lengths, at every Quality's rate: within the bound
// (the curve in lanes falls as the level rises, so in practice equal), with
// the levels and the state after each block exactly those of the full form.
TEST (DynamicsProcessorSideChain, LinkedPairGivesTheLowerOfTheChannelsGains)
{
    const Case cases[] = {
        { "defaults",                 compressor, -20.0, 10.0, 5.0, true, false, 4.4, 18.8, 0.2 },
        { "acting",                   compressor, -42.0, 10.0, 5.0, true, false, 4.4, 18.8, 0.2 },
        { "acting, widest knee",      compressor, -42.0, 20.0, 10.0, true, false, 0.0, 1.0, 0.5 },
        { "limiter, hard knee",       compressor, -30.0, 0.0, 4.0, false, true, 1.0, 30.0, 0.5 },
        { "silence above the knee",   compressor, -110.0, 10.0, 3.0, true, false, 0.0, 0.0, 0.1 },
        { "huge level",               compressor, -60.0, 20.0, 1.1, true, false, 0.0, 5.0, 1.0e38 },
        { "ratio 1",                  compressor, -42.0, 10.0, 1.0, true, false, 0.0, 5.0, 0.5 },
    };
    const int lengths[] = { 512, 1, 127, 128, 129, 333, 512 };
    int differing = 0;

    for (int factor : { 1, 2, 4, 8, 16 })
    {
        rate = 48000.0 * factor;
        for (const auto& c : cases)
        {
            const auto settings = settingsOf (c);
            DynamicsProcessor linked[] = { makeProcessor (settings), makeProcessor (settings) };
            DynamicsProcessor separate[] = { makeProcessor (settings), makeProcessor (settings) };
            const auto left = sideChainSignal (c.level, 2048);
            const auto right = otherChannel (c.level, 2048);

            int start = 0;
            for (int length : lengths)
            {
                std::vector<float> linkedGains[2], separateGains[2];
                for (int ch = 0; ch < 2; ++ch)
                {
                    linkedGains[ch].assign ((size_t) length, 0.0f);
                    separateGains[ch].assign ((size_t) length, 0.0f);
                }
                std::vector<float> linkedLevels ((size_t) length, 0.0f), separateLevels ((size_t) length, 0.0f);
                const float* sideChains[] = { left.data() + start, right.data() + start };
                float* linkedOut[] = { linkedGains[0].data(), linkedGains[1].data() };
                float* separateOut[] = { separateGains[0].data(), separateGains[1].data() };

                DynamicsProcessor::processLinkedSideChains (linked, sideChains, linkedOut, linkedLevels.data(), 2, length);
                DynamicsProcessor::processSideChains (separate, sideChains, separateOut, separateLevels.data(), 2, length);

                for (int i = 0; i < length; ++i)
                {
                    const float lowest = std::min (separateGains[0][(size_t) i], separateGains[1][(size_t) i]);
                    for (int ch = 0; ch < 2; ++ch)
                        ASSERT_NEAR (linkedGains[ch][(size_t) i], lowest, gainTolerance)
                            << c.name << ", factor " << factor << ", sample " << start + i;
                    differing += linkedGains[0][(size_t) i] != lowest ? 1 : 0;
                }

                ASSERT_EQ (linkedLevels, separateLevels) << c.name << ", factor " << factor;
                for (int ch = 0; ch < 2; ++ch)
                {
                    EXPECT_EQ (linked[ch].getSettings().gainReduction, separate[ch].getSettings().gainReduction) << c.name;
                    EXPECT_EQ (linked[ch].getDetector().getLinearLevel(), separate[ch].getDetector().getLinearLevel()) << c.name;
                    EXPECT_EQ (linked[ch].processAudioSample (0.3), separate[ch].processAudioSample (0.3)) << c.name;
                }
                start += length;
            }
        }
    }
    rate = 48000.0;

    RecordProperty ("samplesDifferingFromTheLowerGain", std::to_string (differing));
    EXPECT_EQ (differing, 0);
}

// Where one curve cannot serve both (one channel, or curves that differ), the
// linked form is the full form.
TEST (DynamicsProcessorSideChain, LinkedFormFallsBackWhereTheCurvesDiffer)
{
    const Case first { "first", compressor, -42.0, 10.0, 5.0, true, false, 4.4, 18.8, 0.4 };
    Case second = first;
    second.thresholdDb = -30.0;
    const Case expanderCase { "expander", expander, -30.0, 0.0, 2.0, false, false, 1.0, 20.0, 0.2 };
    const std::pair<Case, Case> pairs[] = { { first, second }, { expanderCase, expanderCase } };
    const auto left = sideChainSignal (0.4, blockSize);
    const auto right = otherChannel (0.4, blockSize);

    for (int channels : { 1, 2 })
        for (const auto& [a, b] : pairs)
        {
            DynamicsProcessor linked[] = { makeProcessor (settingsOf (a)), makeProcessor (settingsOf (b)) };
            DynamicsProcessor separate[] = { makeProcessor (settingsOf (a)), makeProcessor (settingsOf (b)) };
            std::vector<float> gains[4], levels[2];
            for (auto& g : gains)
                g.assign ((size_t) blockSize, 0.0f);
            for (auto& l : levels)
                l.assign ((size_t) blockSize, 0.0f);
            const float* sideChains[] = { left.data(), right.data() };
            float* linkedOut[] = { gains[0].data(), gains[1].data() };
            float* separateOut[] = { gains[2].data(), gains[3].data() };

            DynamicsProcessor::processLinkedSideChains (linked, sideChains, linkedOut, levels[0].data(), channels, blockSize);
            DynamicsProcessor::processSideChains (separate, sideChains, separateOut, levels[1].data(), channels, blockSize);

            EXPECT_EQ (gains[0], gains[2]) << a.name << ", " << channels << " channels";
            EXPECT_EQ (gains[1], gains[3]) << a.name << ", " << channels << " channels";
            EXPECT_EQ (levels[0], levels[1]) << a.name << ", " << channels << " channels";
        }
}
