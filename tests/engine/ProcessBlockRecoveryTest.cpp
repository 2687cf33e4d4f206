// A stage driven into a non-finite state on purpose, whether its state reaches
// the output or not ("Filter" audition leaves the gains unused): the road resets
// it before the next block, so the output is finite from then on.

#include "BlockRoadDriver.h"

#include "engine/ParameterSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace
{
using P = ParameterSet;
// One NaN is enough to hold a recursive stage, since any sum or product with NaN is NaN again: the
// state cannot decay back by itself.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// The stage name goes into the failure trace. The function runs once, between two blocks of a
// settled processor, and has to lead to exactly one recovery, because the test counts them.
struct Poison
{
    const char* stage;
    std::function<void (VelmoraAudioProcessor&)> apply;
};

const Poison poisons[] = {
    { "detector", [] (VelmoraAudioProcessor& p)
      {
          // Changes one field of a copy and hands it back, so the other settings stay as the road
          // left them. This entry takes channel 0, the next one channel 1.
          auto settings = p.dynamics[0].getSettings();
          settings.attackMs = nan;
          p.dynamics[0].setSettings (settings);
      } },
    { "gain computer", [] (VelmoraAudioProcessor& p)
      {
          auto settings = p.dynamics[1].getSettings();
          settings.ratio = nan;
          p.dynamics[1].setSettings (settings);
      } },
    { "side-chain band", [] (VelmoraAudioProcessor& p)
      {
          // Each pointer leads to a single float, so the call must not cover more than one sample
          // per channel.
          float left = nan, right = nan;
          float* channels[] = { &left, &right };
          p.sideChainFilter->processAutomatedChannels (channels, 0, 2, 1, p.paramSmoothers[P::freqLo],
                                                       p.paramSmoothers[P::freqHi]);
      } },
    { "look-ahead", [] (VelmoraAudioProcessor& p) { p.lookAhead.channels[0].smoothing2 = nan; } },
    { "saturator", [] (VelmoraAudioProcessor& p) { p.saturator.stateMemory[3] = nan; } },
    { "high cut", [] (VelmoraAudioProcessor& p) { p.hiCutFilter.processSample (1, nan); } },
    { "oversampler", [] (VelmoraAudioProcessor& p)
      {
          juce::AudioBuffer<float> poisoned (2, 16);
          poisoned.clear();
          poisoned.setSample (0, 3, nan);
          juce::dsp::AudioBlock<float> block (poisoned);
          // The upsampled block is dropped: what matters is the NaN left in the filters' history.
          p.oversampler->processSamplesUp (block);
      } },
    { "bypass crossfade", [] (VelmoraAudioProcessor& p) { p.bypassGain = nan; } },
};
} // namespace

// Each pairing of stage and audition gets its own processor, so the recovery count starts at 0 and
// no poison carries over.
TEST (ProcessBlockRecovery, AStageWithANonFiniteStateIsResetBeforeTheNextBlock)
{
    for (const auto& poison : poisons)
        for (const int audition : { 0, 2 })  // "Off", "Filter"
        {
            SCOPED_TRACE (testing::Message() << poison.stage << (audition == 0 ? ", audition off" : ", Filter audition"));
            VelmoraAudioProcessor processor;
            processor.params[P::lookahead]->setValue (1.0f);
            processor.params[P::saturation]->setValue (0.5f);
            processor.params[P::hicut]->setValue (0.5f);
            // Normalised value of a three-way choice: 0 gives 0.0, 2 gives 1.0, the last one.
            processor.params[P::audition]->setValue (audition / 2.0f);
            BlockRoadDriver::setQuality (processor, 1);
            BlockRoadDriver::prepare (processor, 2, 48000.0, 256);

            juce::Random random (5);
            juce::AudioBuffer<float> audio (2, 256);
            juce::MidiBuffer midi;
            // Refills the buffer on each call, because processBlock writes its output over the
            // input.
            auto processNoise = [&]
            {
                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < audio.getNumSamples(); ++i)
                        audio.setSample (channel, i, 0.3f * (2.0f * random.nextFloat() - 1.0f));
                processor.processBlock (audio, midi);
            };

            // Past the first blocks, in which the smoothers still settle and the
            // gain computers take their settings afresh at every sample.
            for (int block = 0; block < 8; ++block)
                processNoise();
            ASSERT_EQ (processor.nonFiniteRecoveries, 0);

            poison.apply (processor);
            processNoise();
            EXPECT_TRUE (BlockRoadDriver::allFinite (audio));
            // Finite output alone could mean that the poison never took hold; a count of 1 shows
            // that it was noticed.
            EXPECT_EQ (processor.nonFiniteRecoveries, 1);

            // The gains are used again: they must be clean too.
            processor.params[P::audition]->setValue (0.0f);
            for (int block = 0; block < 3; ++block)
            {
                processNoise();
                EXPECT_TRUE (BlockRoadDriver::allFinite (audio)) << "block " << block << " after";
            }
            // Silence is finite too, so the last block must also carry sound.
            EXPECT_GT (audio.getMagnitude (0, audio.getNumSamples()), 0.0f);
            // Still 1: a second recovery would mean that the first reset left something non-finite
            // behind.
            EXPECT_EQ (processor.nonFiniteRecoveries, 1);
        }
}
