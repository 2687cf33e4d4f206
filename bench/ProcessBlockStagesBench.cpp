// The stages of processBlock one by one, at 1X (48 kHz, stereo, 512-frame
// blocks, speech, settled parameters), each run the way the block road runs it
// on the processor's own prepared objects. Set beside processBlock's own time
// they give each stage's share; the rest is the road's own bookkeeping.
//
// The stages whose cost depends on what the gain computers do run at default
// and at acting settings (BenchSettings), fed the detection band, gains and
// levels the processor's own band and gain computers give for the speech at
// those settings. The others cost the same at either.

#include "BenchSignals.h"
#include "BenchReport.h"
#include "BenchSettings.h"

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
        explicit PreparedRoad (int qualityIndex = 0, BenchSettings::Kind settings = BenchSettings::defaults)
        {
            BenchSettings::apply (processor, settings);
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

            recordDetection();
        }

        void nextBlock()
        {
            BenchSignals::copyNextBlock (*signal, position, block);

            for (int c = 0; c < 2; ++c)
                channels[c] = block.getWritePointer (c);
        }

        struct Detection
        {
            const float* band[2];
            const float* gains[2];
            const float* level;
        };

        // The detection band, gains and level of the block nextBlock took last.
        Detection detectionOfLastBlock() const
        {
            const int start = position - frames;
            return { { sideChainTrack.getReadPointer (0, start), sideChainTrack.getReadPointer (1, start) },
                     { gainTrack.getReadPointer (0, start), gainTrack.getReadPointer (1, start) },
                     levelTrack.getReadPointer (0, start) };
        }

        // Copies the gains of the block nextBlock took last into gains, for a
        // stage that works on them in place.
        void copyDetectedGains()
        {
            const auto detection = detectionOfLastBlock();
            for (int c = 0; c < 2; ++c)
                juce::FloatVectorOperations::copy (gains.getWritePointer (c), detection.gains[c], frames);
        }

        void armSmoothers()
        {
            for (int k = 0; k < P::count; ++k)
            {
                processor.paramSmoothers[k].setTarget (processor.params[k]->getValue(), frames);
                processor.paramSmoothers[k].rewind();
            }
        }

        // Runs the processor's side-chain band and gain computers on one block
        // of channels, as the block road does.
        void detect (float* const* bandChannels, float* const* gainChannels, float* levelChannel)
        {
            auto& p = processor;
            armSmoothers();
            p.sideChainFilter->processAutomatedChannels (bandChannels, 0, 2, frames,
                                                         p.paramSmoothers[P::freqLo], p.paramSmoothers[P::freqHi]);
            juce::FloatVectorOperations::clear (levelChannel, frames);
            for (int c = 0; c < 2; ++c)
                p.dynamics[c].enableAuxInput (true);

            DynamicsProcessor::processSideChains (p.dynamics.get(), bandChannels, gainChannels, levelChannel, 2, frames);
        }

        // The detection band, gains and level of the whole signal at these
        // settings, block by block; the share of samples below unity gain.
        void recordDetection()
        {
            const int length = signal->getNumSamples();
            sideChainTrack.setSize (2, length);
            gainTrack.setSize (2, length);
            levelTrack.setSize (1, length);
            sideChainTrack.clear();
            levelTrack.clear();
            for (int c = 0; c < 2; ++c)
                juce::FloatVectorOperations::fill (gainTrack.getWritePointer (c), 1.0f, length);

            int reduced = 0, counted = 0;
            for (int start = 0; start + frames <= length; start += frames, counted += 2 * frames)
            {
                float* band[2];
                float* gain[2];
                for (int c = 0; c < 2; ++c)
                {
                    band[c] = sideChainTrack.getWritePointer (c, start);
                    gain[c] = gainTrack.getWritePointer (c, start);
                    juce::FloatVectorOperations::copy (band[c], signal->getReadPointer (c, start), frames);
                }

                detect (band, gain, levelTrack.getWritePointer (0, start));

                for (int c = 0; c < 2; ++c)
                    reduced += (int) std::count_if (gain[c], gain[c] + frames, [] (float g) { return g < 1.0f; });
            }

            shareBelowUnity = (double) reduced / (double) counted;
        }

        juce::ScopedNoDenormals noDenormals; // as processBlock runs its stages
        VelmoraAudioProcessor processor;
        const juce::AudioBuffer<float>* signal = nullptr;
        juce::AudioBuffer<float> sideChainTrack, gainTrack, levelTrack;
        juce::AudioBuffer<float> block { 2, frames };
        juce::AudioBuffer<float> gains { 2, frames };
        juce::AudioBuffer<float> levels { 1, frames };
        float* channels[2] {};
        int position = 0;
        double shareBelowUnity = 0.0;
    };

    BenchSettings::Kind settingsOf (benchmark::State& state)
    {
        const auto settings = (BenchSettings::Kind) state.range (0);
        state.SetLabel (BenchSettings::name (settings));
        return settings;
    }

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

    // The gain computers on the detection band of the speech, block after block.
    // below_unity is the share of samples whose gain they lower.
    void gainComputers (benchmark::State& state)
    {
        PreparedRoad road (0, settingsOf (state));
        auto& p = road.processor;

        for (auto _ : state)
        {
            road.nextBlock();
            road.levels.clear();
            for (int c = 0; c < 2; ++c)
                p.dynamics[c].enableAuxInput (true);

            // Stereo Link at its default of 100 %: the road's linked form.
            DynamicsProcessor::processLinkedSideChains (p.dynamics.get(), road.detectionOfLastBlock().band,
                                                        road.gains.getArrayOfWritePointers(),
                                                        road.levels.getWritePointer (0), 2, frames);
            benchmark::DoNotOptimize (road.gains.getReadPointer (1));
        }

        BenchReport::perHostFrame (state, frames);
        state.counters["below_unity"] = road.shareBelowUnity;
    }

    void lookAhead (benchmark::State& state)
    {
        PreparedRoad road (0, settingsOf (state));

        for (auto _ : state)
        {
            road.nextBlock();
            road.copyDetectedGains();
            road.processor.lookAhead.process (road.gains.getArrayOfWritePointers(), road.channels, 2, frames);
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

    // Linked gain, stereo link, and the gains onto the signal (a full mix leaves them).
    void gainArithmetic (benchmark::State& state)
    {
        PreparedRoad road (0, settingsOf (state));
        juce::HeapBlock<float> linked (frames);

        for (auto _ : state)
        {
            road.nextBlock();
            road.copyDetectedGains();
            juce::FloatVectorOperations::fill (linked, 1.0f, frames);
            for (int c = 0; c < 2; ++c)
                juce::FloatVectorOperations::min (linked, linked, road.gains.getReadPointer (c), frames);

            for (int c = 0; c < 2; ++c)
            {
                auto* g = road.gains.getWritePointer (c);
                juce::FloatVectorOperations::multiply (g, 0.0f, frames);
                juce::FloatVectorOperations::addWithMultiply (g, linked, 1.0f, frames);
                juce::FloatVectorOperations::multiply (road.channels[c], g, frames);
            }
            benchmark::DoNotOptimize (road.channels[1][0]);
        }

        BenchReport::perHostFrame (state, frames);
    }

    void meters (benchmark::State& state)
    {
        PreparedRoad road (0, settingsOf (state));
        auto& p = road.processor;

        for (auto _ : state)
        {
            road.nextBlock();
            const auto detection = road.detectionOfLastBlock();
            p.meterValueTimer2.readBlock (road.channels, frames, 1);
            p.meterValueTimer3.readBlock (&detection.level, frames, 1);
            p.meterValueTimer1.readBlock (detection.gains, frames, 1);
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

void atEitherSettings (benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgName ("acting")->Arg (BenchSettings::defaults)->Arg (BenchSettings::acting);
}

BENCHMARK (sideChainBand);
BENCHMARK (gainComputers)->Apply (atEitherSettings);
BENCHMARK (lookAhead)->Apply (atEitherSettings);
BENCHMARK (saturationEnvelopes);
BENCHMARK (saturatorDeferral);
BENCHMARK (hiCutState)->ArgName ("fed")->Arg (frames)->Arg (27);
BENCHMARK (gainArithmetic)->Apply (atEitherSettings);
BENCHMARK (meters)->Apply (atEitherSettings);
BENCHMARK (outputCheck)->ArgName ("quality")->Arg (0)->Arg (4);
BENCHMARK (oversampling)->ArgName ("quality")->DenseRange (1, 4);
