/*
 * Checks the meter bridge on one thread: blocks go in through feed or readBlock, and frames come
 * out through frameOf, oldest first. A frame holds one value for each channel, the smallest or
 * largest magnitude over a sixtieth of a second, folded from the hold value. Most block lengths
 * are chosen to end exactly on a frame or just short of one, so the expected number of frames can
 * be worked out by hand. An empty vector means that there was no frame to read. Each test prepares
 * its own bridge before feeding it, except the one on an unprepared bridge.
 */
#include "engine/GUIMeterValueTimer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
    // Far above the gains fed here, so the first sample of a frame replaces it in a minimum fold.
    constexpr float gainHold = 1.0e10f;

    // Feeds count samples of one value to every channel, in one block.
    void feed (GUIMeterValueTimer& bridge, int channels, int count, float value, int step = 1)
    {
        // count is the length of the raw buffer, not of host samples: with step 4, a count of 2048
        // stands for 512 of them.
        std::vector<std::vector<float>> data ((size_t) channels, std::vector<float> ((size_t) count, value));
        std::vector<const float*> pointers;

        for (auto& channel : data)
            pointers.push_back (channel.data());

        bridge.readBlock (pointers.data(), count, step);
    }

    // Each call is a real read, so calls that find nothing add to the idle count that
    // IdleReadsFallBackToTheHoldValue tests.
    std::vector<float> frameOf (GUIMeterValueTimer& bridge)
    {
        std::vector<float> frame;
        bridge.readFrame (frame);
        return frame;
    }
}

TEST (GUIMeterValueTimer, FrameSizeAndCapacityFollowRateAndBlockSize)
{
    // The frame size is rate / 60. The capacities equal the frames a block spans, rounded up, plus
    // one: 2048 / 735 is 2.79, so 3 + 1 = 4, and going from 800 to 801 samples at 48 kHz adds a
    // slot.
    const struct { double rate; int block, samplesPerFrame, capacity; } shapes[] = {
        { 44100.0, 512, 735, 2 },
        { 44100.0, 2048, 735, 4 },
        { 48000.0, 800, 800, 2 },
        { 48000.0, 801, 800, 3 },
        { 96000.0, 64, 1600, 2 },
    };

    for (const auto& s : shapes)
    {
        GUIMeterValueTimer bridge (0.0f, false);
        bridge.prepareToPlay (s.rate, s.block, 2, 60.0);
        EXPECT_EQ (bridge.getSamplesPerFrame(), s.samplesPerFrame) << s.rate << " " << s.block;
        EXPECT_EQ (bridge.getFrameCapacity(), s.capacity) << s.rate << " " << s.block;
    }
}

TEST (GUIMeterValueTimer, GainBridgeKeepsTheSmallestValueOfEachFrame)
{
    GUIMeterValueTimer bridge (gainHold, true);
    bridge.prepareToPlay (44100.0, 735, 2, 60.0);

    feed (bridge, 2, 735, 1.0f);
    EXPECT_EQ (frameOf (bridge), (std::vector<float> { 1.0f, 1.0f }));

    std::vector<float> left (735, 1.0f), right (735, 1.0f);
    // A dip in one channel only: the right channel must stay at 1.0, which shows that the channels
    // are folded apart.
    left[300] = 0.5f;
    const float* channels[] = { left.data(), right.data() };
    bridge.readBlock (channels, 735, 1);
    EXPECT_EQ (frameOf (bridge), (std::vector<float> { 0.5f, 1.0f }));
    EXPECT_TRUE (frameOf (bridge).empty());
}

TEST (GUIMeterValueTimer, LevelBridgeKeepsTheLargestMagnitude)
{
    GUIMeterValueTimer bridge (0.0f, false);
    bridge.prepareToPlay (48000.0, 800, 1, 60.0);

    std::vector<float> samples (800, 0.1f);
    // The largest magnitude is a negative sample; a signed maximum would give 0.1.
    samples[10] = -0.7f;
    const float* channels[] = { samples.data() };
    bridge.readBlock (channels, 800, 1);

    EXPECT_EQ (frameOf (bridge), (std::vector<float> { 0.7f }));
}

TEST (GUIMeterValueTimer, StepCountsHostRateSamplesOnly)
{
    GUIMeterValueTimer bridge (0.0f, false);
    bridge.prepareToPlay (48000.0, 512, 1, 60.0); // 800 samples a frame

    // Were all 2048 raw samples counted, two frames of 800 would already have closed here.
    feed (bridge, 1, 4 * 512, 0.25f, 4); // 512 host samples
    EXPECT_TRUE (frameOf (bridge).empty());

    feed (bridge, 1, 4 * 288, 0.25f, 4); // 800 in all
    EXPECT_EQ (frameOf (bridge), (std::vector<float> { 0.25f }));
}

TEST (GUIMeterValueTimer, FullRingKeepsFoldingIntoTheFrameInProgress)
{
    GUIMeterValueTimer bridge (0.0f, false);
    bridge.prepareToPlay (48000.0, 800, 1, 60.0); // two slots

    feed (bridge, 1, 800, 0.1f);
    feed (bridge, 1, 800, 0.2f);
    feed (bridge, 1, 800, 0.9f); // ring full: folded, not dropped
    // Folds into the same unfinished frame as the 0.9 block, which now spans 1600 samples. The
    // larger 0.9 stays, and no separate 0.3 frame appears.
    feed (bridge, 1, 800, 0.3f);

    EXPECT_EQ (frameOf (bridge), (std::vector<float> { 0.1f }));
    EXPECT_EQ (frameOf (bridge), (std::vector<float> { 0.2f }));
    EXPECT_TRUE (frameOf (bridge).empty());

    // Reading frees slots but closes nothing; that takes another sample from the writing side. A
    // single 0.0 is enough, as the count is already past 800, and it cannot lower the maximum.
    feed (bridge, 1, 1, 0.0f); // a slot is free: the grown frame closes
    EXPECT_EQ (frameOf (bridge), (std::vector<float> { 0.9f }));
}

TEST (GUIMeterValueTimer, IdleReadsFallBackToTheHoldValue)
{
    GUIMeterValueTimer bridge (gainHold, true);
    bridge.prepareToPlay (44100.0, 512, 2, 60.0); // capacity 2

    // As many empty reads as the ring has slots are let pass, here two; from the third on the hold
    // value is returned.
    EXPECT_TRUE (frameOf (bridge).empty());
    EXPECT_TRUE (frameOf (bridge).empty());
    EXPECT_EQ (frameOf (bridge), (std::vector<float> { gainHold, gainHold }));
    EXPECT_EQ (frameOf (bridge), (std::vector<float> { gainHold, gainHold }));

    // A frame restarts the count.
    feed (bridge, 2, 735, 0.5f);
    EXPECT_EQ (frameOf (bridge), (std::vector<float> { 0.5f, 0.5f }));
    // Empty again rather than the hold value, because the idle count began anew with the frame
    // just read.
    EXPECT_TRUE (frameOf (bridge).empty());
}

TEST (GUIMeterValueTimer, FramesStartFromTheHoldValue)
{
    GUIMeterValueTimer gains (gainHold, true);
    gains.prepareToPlay (48000.0, 800, 1, 60.0);
    // 2.0 comes through only because the fold starts at the hold value; a minimum started at unity
    // would give 1.0.
    feed (gains, 1, 800, 2.0f);
    EXPECT_EQ (frameOf (gains), (std::vector<float> { 2.0f }));

    GUIMeterValueTimer levels (0.5f, false);
    levels.prepareToPlay (48000.0, 800, 1, 60.0);
    // 0.25 lies below the starting value of 0.5, so the maximum never moves from it.
    feed (levels, 1, 800, 0.25f);
    EXPECT_EQ (frameOf (levels), (std::vector<float> { 0.5f }));

    // The new hold value is set before preparing again, so the next frame starts from 0.0 and 0.25
    // now shows.
    levels.setHoldValue (0.0f);
    levels.prepareToPlay (48000.0, 800, 1, 60.0);
    feed (levels, 1, 800, 0.25f);
    EXPECT_EQ (frameOf (levels), (std::vector<float> { 0.25f }));
}

TEST (GUIMeterValueTimer, ResetIsCarriedOutByTheNextBlock)
{
    GUIMeterValueTimer bridge (0.0f, false);
    bridge.prepareToPlay (48000.0, 800, 1, 60.0);

    feed (bridge, 1, 800, 0.8f);
    feed (bridge, 1, 400, 0.9f); // half a frame in progress

    bridge.requestReset();
    EXPECT_TRUE (frameOf (bridge).empty()); // nothing is read until the audio side has cleared

    // Exactly one frame's worth. Had the 400 samples of 0.9 stayed in progress, a frame would
    // close halfway through this block and show 0.9 instead.
    feed (bridge, 1, 800, 0.1f);
    EXPECT_EQ (frameOf (bridge), (std::vector<float> { 0.1f })); // the old frame and the partial one are gone
    EXPECT_TRUE (frameOf (bridge).empty());
}

TEST (GUIMeterValueTimer, InfinitePeakShowsAsTheHoldValue)
{
    GUIMeterValueTimer levels (0.0f, false);
    levels.prepareToPlay (48000.0, 800, 1, 60.0);
    // The maximum really becomes infinite here, and the frame read back has the hold value in its
    // place.
    feed (levels, 1, 800, std::numeric_limits<float>::infinity());
    EXPECT_EQ (frameOf (levels), (std::vector<float> { 0.0f }));

    GUIMeterValueTimer gains (gainHold, true);
    gains.prepareToPlay (48000.0, 800, 1, 60.0);
    feed (gains, 1, 800, std::numeric_limits<float>::infinity());
    EXPECT_EQ (frameOf (gains), (std::vector<float> { gainHold })); // the hold is the smaller value
}

TEST (GUIMeterValueTimer, UnpreparedBridgeReadsNothing)
{
    GUIMeterValueTimer bridge (0.0f, false);
    // With no prepareToPlay there is no frame size or ring yet; the block must be accepted and
    // leave nothing to read.
    feed (bridge, 1, 100, 1.0f);
    EXPECT_TRUE (frameOf (bridge).empty());
}
