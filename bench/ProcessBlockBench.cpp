// Cost of the processor's processBlock per host frame: stereo, 48 kHz, blocks
// of 512 frames, for each Quality, look-ahead off and on, with the parameters
// settled or moving every block, at default or acting settings (BenchSettings).
//
// Counters: per_frame is the CPU time per stereo frame (seconds, shown with an
// SI prefix), realtime how many times faster than real time the block runs.

#include "BenchSignals.h"
#include "BenchReport.h"
#include "BenchSettings.h"

#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
    using P = ParameterSet;

    // The detection and band parameters that move while "ramping".
    constexpr P::Index movingParameters[] = { P::thresh, P::knee, P::ratio, P::freqLo, P::freqHi, P::atk, P::rel };

    struct ProcessorRun
    {
        ProcessorRun (int qualityIndex, bool lookAheadOn, BenchSettings::Kind settings)
        {
            BenchSettings::apply (processor, settings);
            processor.params[P::oversample]->setValue ((float) qualityIndex / 4.0f);
            processor.params[P::lookahead]->setValue (lookAheadOn ? 1.0f : 0.0f);
            processor.prepareToPlay (BenchSignals::sampleRate, BenchSignals::blockSize);

            for (size_t k = 0; k < std::size (movingParameters); ++k)
                settledValues[k] = processor.params[movingParameters[k]]->getValue();
        }

        // Moves every moving parameter a little away from its settled value, up
        // on one block and down on the next.
        void moveParameters()
        {
            const float offset = (++blockNumber & 1) != 0 ? 0.01f : -0.01f;

            for (size_t k = 0; k < std::size (movingParameters); ++k)
                processor.params[movingParameters[k]]->setValue (juce::jlimit (0.0f, 1.0f, settledValues[k] + offset));
        }

        void processNextBlock (const juce::AudioBuffer<float>& signal)
        {
            BenchSignals::copyNextBlock (signal, position, block);
            processor.processBlock (block, midi);
        }

        VelmoraAudioProcessor processor;
        juce::AudioBuffer<float> block { 2, BenchSignals::blockSize };
        juce::MidiBuffer midi;
        float settledValues[std::size (movingParameters)] {};
        int position = 0;
        int blockNumber = 0;
    };

    void processBlock (benchmark::State& state)
    {
        const auto kind = (BenchSignals::Kind) state.range (0);
        const int quality = (int) state.range (1);
        const bool lookAheadOn = state.range (2) != 0;
        const bool ramping = state.range (3) != 0;
        const auto settings = (BenchSettings::Kind) state.range (4);

        juce::String whyMissing;
        const auto& signal = BenchSignals::get (kind, whyMissing);
        if (signal.getNumSamples() == 0)
        {
            state.SkipWithError (whyMissing.toRawUTF8());
            return;
        }

        ProcessorRun run (quality, lookAheadOn, settings);

        // Past the first blocks, in which every stage takes its per-sample form.
        for (int i = 0; i < 8; ++i)
            run.processNextBlock (signal);

        // The copy of the next block and the parameter writes stay inside the
        // timing: together well under a nanosecond per frame, far less than
        // pausing the timer would cost.
        for (auto _ : state)
        {
            if (ramping)
                run.moveParameters();

            run.processNextBlock (signal);
            benchmark::DoNotOptimize (run.block.getReadPointer (0));
        }

        state.SetLabel ((kind == BenchSignals::speech ? "speech, " : "pink, ") + std::string (BenchSettings::name (settings)));
        BenchReport::perHostFrame (state, BenchSignals::blockSize);
    }
}

BENCHMARK (processBlock)
    ->ArgNames ({ "signal", "quality", "lookahead", "ramping", "acting" })
    ->ArgsProduct ({ { BenchSignals::speech, BenchSignals::pinkNoise }, { 0, 1, 2, 3, 4 }, { 0, 1 }, { 0, 1 },
                     { BenchSettings::defaults, BenchSettings::acting } });
