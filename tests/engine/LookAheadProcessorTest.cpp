/*
 * Checks the look-ahead stage, which rewrites a block of gains and a block of audio in place. The
 * audio comes out later by the hold length, while a drop in gain is held and smoothed so that it
 * reaches its floor just as the matching audio leaves the delay. The tests call prepare and then
 * reset before processing, and the state kept for each channel carries over from block to block.
 * Splitting the blocks differently, or handing over the channels together instead of singly, must
 * therefore give equal results.
 */
#include "engine/LookAheadProcessor.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace
{
// The delay in samples at 44.1 kHz, used below as the index where the first input sample comes
// out.
constexpr int holdAt44k = 89;

// Runs gains and audio through one channel in blocks of blockLength samples.
void runInBlocks (LookAheadProcessor& lookAhead, std::vector<float>& gains, std::vector<float>& audio,
                  int channel, size_t blockLength)
{
    for (size_t start = 0; start < gains.size(); start += blockLength)
    {
        // The last block may be short: 1000 samples in blocks of 512 run as 512 and 488.
        const auto length = std::min (blockLength, gains.size() - start);
        lookAhead.process (gains.data() + start, audio.data() + start, channel, (int) length);
    }
}

// Numbers the samples from 1, so that an output sample names the input it came from and 0 can only
// be the empty delay line.
std::vector<float> counting (size_t length)
{
    std::vector<float> audio (length);
    std::iota (audio.begin(), audio.end(), 1.0f);
    return audio;
}

class LookAhead : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // prepare returns true when it has configured something, so a false here would mean that a
        // new processor took itself as already set up.
        ASSERT_TRUE (lookAhead.prepare (44100.0, 2, 512));
        lookAhead.reset();
    }

    LookAheadProcessor lookAhead;
};
} // namespace

TEST (LookAheadConfiguration, HoldLengthAndCoefficientsFollowTheRate)
{
    struct Case { double rate; int hold; };

    // These holds match 2 ms rounded up to whole samples: 88.2 becomes 89, 176.4 becomes 177, and
    // 96 is exact.
    for (auto c : { Case { 44100.0, 89 }, Case { 88200.0, 177 }, Case { 48000.0, 96 } })
    {
        SCOPED_TRACE (c.rate);
        LookAheadProcessor lookAhead;
        ASSERT_TRUE (lookAhead.prepare (c.rate, 2, 64));
        EXPECT_EQ (lookAhead.holdLength, c.hold);
        EXPECT_EQ (lookAhead.queueCapacity, 2 * c.hold);
    }

    LookAheadProcessor lookAhead;
    lookAhead.prepare (44100.0, 1, 64);
    EXPECT_NEAR (lookAhead.attackCoefficient, 0.0632f, 1e-4f);
    EXPECT_NEAR (lookAhead.releaseCoefficient, 0.0933f, 1e-4f);
}

TEST (LookAheadConfiguration, ReconfiguresOnlyWhenSomethingChanged)
{
    LookAheadProcessor lookAhead;
    // Each call is judged against the one before, so the order matters: a repeat gives false, then
    // the block size, the channel count and the rate change one at a time.
    EXPECT_TRUE (lookAhead.prepare (44100.0, 2, 64));
    EXPECT_FALSE (lookAhead.prepare (44100.0, 2, 64));
    EXPECT_TRUE (lookAhead.prepare (44100.0, 2, 128));
    EXPECT_TRUE (lookAhead.prepare (44100.0, 1, 128));
    EXPECT_TRUE (lookAhead.prepare (96000.0, 1, 128));
}

TEST_F (LookAhead, UnityGainStaysUnityWhileTheAudioIsDelayedByTheHoldLength)
{
    std::vector<float> gains (1500, 1.0f);
    auto audio = counting (gains.size());
    // Blocks of 100 are longer than the 89-sample delay, so its position wraps inside a block and
    // at a different place each time.
    runInBlocks (lookAhead, gains, audio, 1, 100);

    for (size_t i = 0; i < gains.size(); ++i)
    {
        ASSERT_EQ (gains[i], 1.0f) << i;
        // The first 89 samples are the cleared delay line; sample 89 is then input 0, which
        // counting numbered 1.
        ASSERT_EQ (audio[i], i < holdAt44k ? 0.0f : (float) (i - holdAt44k + 1)) << i;
    }
}

TEST_F (LookAhead, OneSampleDipIsHeldAndSmoothedAndLandsExactlyWithTheDelayedAudio)
{
    constexpr size_t dip = 200;
    std::vector<float> gains (1000, 1.0f);
    gains[dip] = 0.5f;
    auto audio = counting (gains.size());
    runInBlocks (lookAhead, gains, audio, 0, 512);

    // The gain must not move ahead of the dip's own index; the look-ahead comes from delaying the
    // audio, not from changing earlier gains.
    for (size_t i = 0; i < dip; ++i)
        ASSERT_EQ (gains[i], 1.0f) << i;

    // While the hold keeps 0.5, the gain falls toward it without reaching it.
    for (size_t i = dip + 1; i < dip + holdAt44k; ++i)
    {
        ASSERT_LT (gains[i], gains[i - 1]) << i;
        ASSERT_GT (gains[i], 0.5f) << i;
    }
    // Close to the floor one sample before the dip's audio arrives, so the final step down to 0.5
    // is a small one.
    EXPECT_LT (gains[dip + holdAt44k - 1], 0.6f);

    // The delayed raw gain is the floor just as the audio of the dip leaves the delay.
    EXPECT_EQ (gains[dip + holdAt44k], 0.5f);
    // Index 200 + 89 = 289 carries the value 201, the very sample that had the dip.
    EXPECT_EQ (audio[dip + holdAt44k], (float) (dip + 1));

    // One sample later the dip has left the hold and the gain is rising; the 710 samples that
    // remain bring it back to unity.
    EXPECT_GT (gains[dip + holdAt44k + 1], 0.5f);
    EXPECT_NEAR (gains.back(), 1.0f, 1e-4f);
}

TEST_F (LookAhead, BlockSplitAndTheOtherChannelDoNotChangeTheResult)
{
    std::vector<float> pattern (1200);
    // 37 and 101 share no factor, so the pattern visits 101 different gains between 0.6 and 1.0
    // before it repeats, with many rises and falls within a hold.
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = 0.6f + 0.4f * (float) ((i * 37) % 101) / 100.0f;

    // A processor with one channel and long blocks, so both the block length and the presence of a
    // second channel differ from the fixture's.
    LookAheadProcessor reference;
    reference.prepare (44100.0, 1, 512);
    reference.reset();
    auto wholeGains = pattern;
    auto wholeAudio = counting (pattern.size());
    runInBlocks (reference, wholeGains, wholeAudio, 0, 512);

    // Short blocks on channel 0, interleaved with very different material on channel 1.
    auto splitGains = pattern;
    auto splitAudio = counting (pattern.size());
    // Processed in place again and again, so after the first round they hold earlier output. That
    // does no harm, as only channel 0 is compared.
    std::vector<float> otherGains (37, 0.1f), otherAudio (37, 3.0f);
    for (size_t start = 0; start < pattern.size(); start += 37)
    {
        // 1200 is 32 blocks of 37 and one of 16.
        const auto length = (int) std::min ((size_t) 37, pattern.size() - start);
        lookAhead.process (otherGains.data(), otherAudio.data(), 1, length);
        lookAhead.process (splitGains.data() + start, splitAudio.data() + start, 0, length);
    }

    // Exact equality, with no tolerance: the split must not change even the rounding.
    EXPECT_EQ (splitGains, wholeGains);
    EXPECT_EQ (splitAudio, wholeAudio);
}

TEST (LookAheadReconfigured, ShorterDelayRestartsItsPositionAfterReset)
{
    LookAheadProcessor lookAhead;
    lookAhead.prepare (88200.0, 1, 512);
    lookAhead.reset();
    // 150 samples fit in the 177-sample delay at 88.2 kHz without wrapping, so the position stops
    // at 150, outside the 89-sample line prepared next.
    std::vector<float> gains (150, 1.0f), audio (150, 1.0f);
    lookAhead.process (gains.data(), audio.data(), 0, 150);  // delay positions now beyond 89

    ASSERT_TRUE (lookAhead.prepare (44100.0, 1, 512));
    lookAhead.reset();
    gains.assign (300, 1.0f);
    audio.assign (300, 1.0f);
    lookAhead.process (gains.data(), audio.data(), 0, 300);

    // Ones before index 89 would be audio left from the first run; zeros after it would mean that
    // the delay did not restart at its beginning.
    for (size_t i = 0; i < audio.size(); ++i)
        ASSERT_EQ (audio[i], i < holdAt44k ? 0.0f : 1.0f) << i;
}

// The channels taken together, two of them smoothed side by side, give what
// each gives alone, to the bit; odd counts leave one channel to itself, and
// blocks longer than the hold run the delay lines round more than once.
TEST (LookAheadChannels, TogetherEachChannelGivesWhatItGivesAlone)
{
    for (const int channelCount : { 1, 2, 3 })
        for (const int blockLength : { 1, 37, 89, 512 })
        {
            // Both are set up alike and differ only in the call: together takes all channels at
            // once, alone takes them one by one through the overload with a channel index.
            LookAheadProcessor together, alone;
            for (auto* lookAhead : { &together, &alone })
            {
                lookAhead->prepare (48000.0, channelCount, 512);
                lookAhead->reset();
            }

            std::vector<std::vector<float>> gains, audio;
            for (int c = 0; c < channelCount; ++c)
            {
                gains.emplace_back (1500);
                // The multiplier is 37, 49 or 61 by channel, so each has its own gain pattern and
                // a mix-up between channels would show.
                for (size_t i = 0; i < gains.back().size(); ++i)
                    gains.back()[i] = 0.3f + 0.7f * (float) ((i * (size_t) (37 + 12 * c)) % 101) / 100.0f;
                audio.push_back (counting (gains.back().size()));
            }
            // Copied before any processing, since process overwrites its input.
            auto gainsAlone = gains;
            auto audioAlone = audio;

            for (size_t start = 0; start < 1500; start += (size_t) blockLength)
            {
                // The final block is shorter for every length but 1: 1500 leaves 20 after blocks
                // of 37, 76 after 89 and 476 after 512.
                const auto length = (int) std::min ((size_t) blockLength, 1500 - start);
                std::vector<float*> gainChannels, audioChannels;
                for (int c = 0; c < channelCount; ++c)
                {
                    gainChannels.push_back (gains[(size_t) c].data() + start);
                    audioChannels.push_back (audio[(size_t) c].data() + start);
                    alone.process (gainsAlone[(size_t) c].data() + start, audioAlone[(size_t) c].data() + start, c, length);
                }
                together.process (gainChannels.data(), audioChannels.data(), channelCount, length);
            }

            EXPECT_EQ (gains, gainsAlone) << channelCount << " channels, blocks of " << blockLength;
            EXPECT_EQ (audio, audioAlone) << channelCount << " channels, blocks of " << blockLength;
        }
}
