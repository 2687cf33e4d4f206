// Cost per sample of the side-chain band and the gain computer at 48 kHz.

#include "engine/DynamicsProcessor.h"
#include "engine/SCFilter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    // Two fixed sines, at about 2.8 and 16 kHz for 48 kHz, with the sum staying within 0.8 of full
    // scale. No random source is involved, so each run gets the same input.
    std::vector<float> noiseLikeSignal (int length)
    {
        std::vector<float> samples ((size_t) length);

        for (int i = 0; i < length; ++i)
            samples[(size_t) i] = (float) (0.5 * std::sin (0.37 * i) + 0.3 * std::sin (2.1 * i));

        return samples;
    }

    // Rate and invert together give CPU seconds divided by samples: 1000 iterations of 512 samples
    // in 1.024 ms give 2e-9, which the console shows with an SI prefix.
    void reportPerSample (benchmark::State& state, int samplesPerIteration)
    {
        state.SetItemsProcessed (state.iterations() * samplesPerIteration);
        state.counters["ns_per_sample"] = benchmark::Counter ((double) state.iterations() * samplesPerIteration,
                                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }

    // Both edges settled (range(0) == 0) or ramping every block (range(0) == 1).
    void processAutomated (benchmark::State& state)
    {
        const bool ramping = state.range (0) != 0;
        // Flushes denormals to zero, so that decaying filter state does not slow the arithmetic
        // and distort the timing.
        juce::ScopedNoDenormals noDenormals;

        SCFilter::JuceFilterHard2 band;
        band.prepareToPlay (sampleRate, 1, blockSize);
        band.setHz (true, 5000.0f, 0);
        band.setHz (false, 10000.0f, 0);

        ParamSmooth lower, upper;
        const auto input = noiseLikeSignal (blockSize);
        auto block = input;
        int blockNumber = 0;

        for (auto _ : state)
        {
            // Ramping alternates the targets between 0.547 and 0.759 on odd blocks and 0.537 and
            // 0.769 on even ones, so both edges move in every block after the first. When settled,
            // the targets stay the same.
            const float wobble = ramping && (++blockNumber & 1) ? 0.01f : 0.0f;
            lower.setTarget (0.537f + wobble, blockSize);
            upper.setTarget (0.769f - wobble, blockSize);
            lower.rewind();
            upper.rewind();

            // The band filters in place. Without a fresh copy each pass would filter the previous
            // pass's output, and the level would drift away from the input's.
            std::copy (input.begin(), input.end(), block.begin());
            band.processAutomated (block.data(), 0, blockSize, lower, upper);
            benchmark::DoNotOptimize (block.data());
        }

        reportPerSample (state, blockSize);
    }

    // One dynamics step per sample, side-chain fed, as the block road runs it
    // between parameter changes.
    void dynamicsStep (benchmark::State& state)
    {
        DynamicsProcessor dynamics;
        dynamics.reset (sampleRate);
        dynamics.enableAuxInput (true);

        // Starts from the current settings, so the fields not assigned below keep their values.
        auto settings = dynamics.getSettings();
        settings.ratio = 4.0;
        settings.thresholdDb = -30.0;
        settings.kneeWidthDb = 10.0;
        settings.useSideChain = true;
        settings.attackMs = 1.0;
        settings.releaseMs = 50.0;
        dynamics.setSettings (settings);

        const auto input = noiseLikeSignal (blockSize);
        std::vector<float> gains (blockSize);

        // The detector is not reset between iterations: its state runs on from the end of the
        // block into the same block again.
        for (auto _ : state)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                // The same sample feeds the side chain first and then the audio input. The
                // resulting gain is read back from the settings, so that lookup is part of the
                // measured cost.
                dynamics.processAuxInputAudioSample (input[(size_t) i]);
                dynamics.processAudioSample (input[(size_t) i]);
                gains[(size_t) i] = (float) dynamics.getSettings().gainReduction;
            }

            benchmark::DoNotOptimize (gains.data());
        }

        reportPerSample (state, blockSize);
    }
}

BENCHMARK (processAutomated)->ArgName ("ramping")->Arg (0)->Arg (1);
BENCHMARK (dynamicsStep);
