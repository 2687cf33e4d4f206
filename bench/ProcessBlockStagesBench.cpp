// The stages of processBlock one by one, at 1X (48 kHz, stereo, 512-frame
// blocks, speech, settled parameters), each run the way the block road runs it
// on the processor's own prepared objects. Set beside processBlock's own time
// they give each stage's share; the rest is the road's own bookkeeping.

#include "BenchSignals.h"
#include "BenchReport.h"

#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
    using P = ParameterSet;
    constexpr int frames = BenchSignals::blockSize;

    // A processor prepared at 1X that has run a few blocks, with a side-chain
    // band and gains of its own to feed the stages.
    struct PreparedRoad
    {
        PreparedRoad (int qualityIndex = 0)
        {
            processor.params[P::oversample]->setValue ((float) qualityIndex / 4.0f);
            processor.prepareToPlay (BenchSignals::sampleRate, frames);

            juce::String whyMissing;
            signal = &BenchSignals::get (BenchSignals::speech, whyMissing);
            if (signal->getNumSamples() == 0)
                signal = &BenchSignals::get (BenchSignals::pinkNoise, whyMissing);

            juce::MidiBuffer midi;
            for (int i = 0; i < 8; ++i)
            {
                nextBlock();
                processor.processBlock (block, midi);
            }
        }

        void nextBlock()
        {
            BenchSignals::copyNextBlock (*signal, position, block);
            for (int c = 0; c < 2; ++c)
                channels[c] = block.getWritePointer (c);
        }

        void armSmoothers()
        {
            for (int k = 0; k < P::count; ++k)
            {
                processor.paramSmoothers[k].setTarget (processor.params[k]->getValue(), frames);
                processor.paramSmoothers[k].rewind();
            }
        }

        juce::ScopedNoDenormals noDenormals; // as processBlock runs its stages
        VelmoraAudioProcessor processor;
        const juce::AudioBuffer<float>* signal = nullptr;
        juce::AudioBuffer<float> block { 2, frames };
        juce::AudioBuffer<float> gains { 2, frames };
        juce::AudioBuffer<float> levels { 1, frames };
        float* channels[2] {};
        int position = 0;
    };

    void sideChainBand (benchmark::State& state)
    {
        PreparedRoad road;
        auto& p = road.processor;

        for (auto _ : state)
        {
            road.nextBlock();
            road.armSmoothers();
            p.sideChainFilter->processAutomatedChannels (road.channels, 0, 2, frames,
                                                         p.paramSmoothers[P::freqLo], p.paramSmoothers[P::freqHi]);
            benchmark::DoNotOptimize (road.channels[1][0]);
        }

        BenchReport::perHostFrame (state, frames);
    }

    void gainComputers (benchmark::State& state)
    {
        PreparedRoad road;
        auto& p = road.processor;

        // The detection band of the speech, as the gain computers hear it.
        road.nextBlock();
        road.armSmoothers();
        p.sideChainFilter->processAutomatedChannels (road.channels, 0, 2, frames,
                                                     p.paramSmoothers[P::freqLo], p.paramSmoothers[P::freqHi]);

        for (auto _ : state)
        {
            road.levels.clear();
            for (int c = 0; c < 2; ++c)
                p.dynamics[c].enableAuxInput (true);

            DynamicsProcessor::processSideChains (p.dynamics.get(), road.channels, road.gains.getArrayOfWritePointers(),
                                                  road.levels.getWritePointer (0), 2, frames);
            benchmark::DoNotOptimize (road.gains.getReadPointer (1));
        }

        BenchReport::perHostFrame (state, frames);
    }

    void lookAhead (benchmark::State& state)
    {
        PreparedRoad road;
        road.gains.clear();

        for (auto _ : state)
        {
            road.nextBlock();
            for (int c = 0; c < 2; ++c)
            {
                juce::FloatVectorOperations::fill (road.gains.getWritePointer (c), 0.8f, frames);
                road.processor.lookAhead.process (road.gains.getWritePointer (c), road.channels[c], c, frames);
            }
            benchmark::DoNotOptimize (road.channels[1][0]);
        }

        BenchReport::perHostFrame (state, frames);
    }

    // Runs step on the last samplesFed samples of the next block, both channels
    // side by side.
    template <typename Step>
    void runPerSample (benchmark::State& state, PreparedRoad& road, int samplesFed, Step step)
    {
        for (auto _ : state)
        {
            road.nextBlock();
            for (int i = frames - samplesFed; i < frames; ++i)
                for (int c = 0; c < 2; ++c)
                    step (road.channels[c][i], c);
        }

        BenchReport::perHostFrame (state, frames);
    }

    // Every sample of the block through the saturator on a copy: what the road
    // would cost at Saturation 0 if it fed the saturator at once.
    void saturationEnvelopes (benchmark::State& state)
    {
        PreparedRoad road;
        runPerSample (state, road, frames, [&saturator = road.processor.saturator] (float sample, int channel)
        {
            saturator.process (sample, channel);
            benchmark::DoNotOptimize (sample);
        });
    }

    // Saturation at 0: what the road does instead, the block's end kept in the
    // saturator's backlog.
    void saturatorDeferral (benchmark::State& state)
    {
        PreparedRoad road;

        for (auto _ : state)
        {
            road.nextBlock();
            road.processor.saturatorBacklog.defer (road.channels, 2, frames, road.processor.saturator.drive);
        }

        BenchReport::perHostFrame (state, frames);
    }

    // Hicut at 20 kHz: the filter state runs, its output is not used, on every
    // sample of the block (512) or the end the road feeds at 48 kHz (27).
    void hiCutState (benchmark::State& state)
    {
        PreparedRoad road;
        runPerSample (state, road, (int) state.range (0), [&filter = road.processor.hiCutFilter] (float sample, int channel)
        {
            benchmark::DoNotOptimize (filter.processSample (channel, sample));
        });
    }

    // Linked gain, stereo link, mix, and the gains onto the signal.
    void gainArithmetic (benchmark::State& state)
    {
        PreparedRoad road;
        juce::HeapBlock<float> linked (frames);

        for (auto _ : state)
        {
            road.nextBlock();
            juce::FloatVectorOperations::fill (linked, 1.0f, frames);
            for (int c = 0; c < 2; ++c)
            {
                auto* g = road.gains.getWritePointer (c);
                juce::FloatVectorOperations::fill (g, 0.9f, frames);
                juce::FloatVectorOperations::min (linked, linked, g, frames);
            }
            for (int c = 0; c < 2; ++c)
            {
                auto* g = road.gains.getWritePointer (c);
                juce::FloatVectorOperations::multiply (g, 0.0f, frames);
                juce::FloatVectorOperations::addWithMultiply (g, linked, 1.0f, frames);
                juce::FloatVectorOperations::multiply (g, 1.0f, frames);
                juce::FloatVectorOperations::add (g, 0.0f, frames);
                juce::FloatVectorOperations::multiply (road.channels[c], g, frames);
            }
            benchmark::DoNotOptimize (road.channels[1][0]);
        }

        BenchReport::perHostFrame (state, frames);
    }

    void meters (benchmark::State& state)
    {
        PreparedRoad road;
        auto& p = road.processor;
        const float* level = road.levels.getReadPointer (0);

        for (auto _ : state)
        {
            road.nextBlock();
            p.meterValueTimer2.readBlock (road.channels, frames, 1);
            p.meterValueTimer3.readBlock (&level, frames, 1);
            p.meterValueTimer1.readBlock (road.gains.getArrayOfReadPointers(), frames, 1);
        }

        BenchReport::perHostFrame (state, frames);
    }

    // The guard against NaN and infinity at the end of every block while all is
    // well: a pass over the output and a look at each stage's state, with the
    // look-ahead (whose delay lines are the longest state) on.
    void outputCheck (benchmark::State& state)
    {
        PreparedRoad road ((int) state.range (0));
        auto& p = road.processor;
        p.params[P::lookahead]->setValue (1.0f);
        juce::MidiBuffer midi;
        road.nextBlock();
        p.processBlock (road.block, midi);

        for (auto _ : state)
        {
            road.nextBlock();
            benchmark::DoNotOptimize (p.recoverFromNonFiniteValues (road.block));
        }

        BenchReport::perHostFrame (state, frames);
    }

    // Up and down through the oversampler of each Quality above 1X.
    void oversampling (benchmark::State& state)
    {
        PreparedRoad road ((int) state.range (0));
        auto& oversampler = *road.processor.oversampler;

        for (auto _ : state)
        {
            road.nextBlock();
            juce::dsp::AudioBlock<float> hostBlock (road.block);
            auto up = oversampler.processSamplesUp (hostBlock);
            benchmark::DoNotOptimize (up.getChannelPointer (0));
            oversampler.processSamplesDown (hostBlock);
        }

        BenchReport::perHostFrame (state, frames);
    }
}

BENCHMARK (sideChainBand);
BENCHMARK (gainComputers);
BENCHMARK (lookAhead);
BENCHMARK (saturationEnvelopes);
BENCHMARK (saturatorDeferral);
BENCHMARK (hiCutState)->ArgName ("fed")->Arg (frames)->Arg (27);
BENCHMARK (gainArithmetic);
BENCHMARK (meters);
BENCHMARK (outputCheck)->ArgName ("quality")->Arg (0)->Arg (4);
BENCHMARK (oversampling)->ArgName ("quality")->DenseRange (1, 4);
