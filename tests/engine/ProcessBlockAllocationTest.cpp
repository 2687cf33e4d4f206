// processBlock on the audio thread must not touch the heap: an allocation can
// take a lock or a page fault and miss the host's deadline. The one exception is
// the block that sees a new Quality, which rebuilds the signal path.

#include "AllocationCounter.h"
#include "BlockRoadDriver.h"

#include "engine/ParameterSet.h"

#include <gtest/gtest.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int preparedBlockSize = 512;

// Lengths a host may send: full, short, one sample, none, and longer than
// announced (processed in pieces).
constexpr int blockLengths[] = { 512, 37, 1, 511, 0, 1500, 64, 2048, 256 };

struct BlockRecord
{
    int block = 0;
    int numSamples = 0;
    bool qualityChanged = false;
    std::int64_t allocations = 0;
    std::int64_t deallocations = 0;
};

class ProcessBlockAllocation : public ::testing::TestWithParam<int>
{
protected:
    int numChannels() const { return GetParam(); }

    // Processes one block of the given length inside a counting window.
    BlockRecord processCounted (int block, int numSamples, bool nonFinite)
    {
        juce::AudioBuffer<float> audio (storage.getArrayOfWritePointers(), numChannels(), numSamples);
        BlockRoadDriver::fillWithNoise (audio, random);

        if (nonFinite)
            BlockRoadDriver::injectNonFiniteSamples (audio, random);

        const auto qualityBefore = processor.oversamplingOrder;
        BlockRecord record { block, numSamples };
        {
            AllocationCounter counter;
            processor.processBlock (audio, midi);
            counter.stop();
            record.allocations = counter.allocations();
            record.deallocations = counter.deallocations();
        }
        record.qualityChanged = processor.oversamplingOrder != qualityBefore;
        return record;
    }

    // Runs a session of blocks: stretches where every parameter moves between
    // blocks, and stretches where everything holds still long enough for the
    // ramps, the bypass crossfade and the look-ahead to settle into their block forms.
    std::vector<BlockRecord> runSession (int numBlocks, int qualityChangeInterval)
    {
        std::vector<BlockRecord> records;
        records.reserve ((size_t) numBlocks);

        for (int block = 0; block < numBlocks; ++block)
        {
            const bool holding = (block / 40) % 2 == 1;

            if (! holding)
                BlockRoadDriver::moveParametersAtRandom (processor, random, 0.5f);

            if (qualityChangeInterval > 0 && block % qualityChangeInterval == qualityChangeInterval - 1)
                BlockRoadDriver::setQuality (processor, random.nextInt (5));

            const auto numSamples = holding ? preparedBlockSize : blockLengths[(size_t) block % std::size (blockLengths)];
            records.push_back (processCounted (block, numSamples, ! holding && block % 7 == 3));
        }

        return records;
    }

    // Lists the blocks, other than Quality changes, that used the heap.
    static std::string heapUseOutsideQualityChanges (const std::vector<BlockRecord>& records)
    {
        std::string offenders;

        for (const auto& record : records)
            if (! record.qualityChanged && (record.allocations != 0 || record.deallocations != 0))
                offenders += "block " + std::to_string (record.block) + " (" + std::to_string (record.numSamples)
                             + " samples): " + std::to_string (record.allocations) + " allocations, "
                             + std::to_string (record.deallocations) + " releases\n";

        return offenders;
    }

    VelmoraAudioProcessor processor;
    juce::AudioBuffer<float> storage { 2, 2048 };
    juce::MidiBuffer midi;
    juce::Random random { 20240611 };
};
} // namespace

TEST_P (ProcessBlockAllocation, NoBlockAllocatesAtAnyQualityWhileEverythingElseMoves)
{
    for (int quality = 0; quality < 5; ++quality)
    {
        SCOPED_TRACE ("Quality index " + std::to_string (quality));
        BlockRoadDriver::setQuality (processor, quality);
        BlockRoadDriver::prepare (processor, numChannels(), sampleRate, preparedBlockSize);

        EXPECT_EQ (heapUseOutsideQualityChanges (runSession (200, 0)), "");
    }
}

TEST_P (ProcessBlockAllocation, OnlyTheBlockThatSeesANewQualityAllocates)
{
    BlockRoadDriver::prepare (processor, numChannels(), sampleRate, preparedBlockSize);

    const auto records = runSession (400, 9);
    EXPECT_EQ (heapUseOutsideQualityChanges (records), "");

    // The rebuild allocates, and the counter must see it: otherwise the silence
    // of the other blocks would prove nothing.
    int rebuilds = 0;
    for (const auto& record : records)
    {
        if (record.qualityChanged)
        {
            ++rebuilds;
            EXPECT_GT (record.allocations, 0) << "block " << record.block;
        }
    }

    EXPECT_GT (rebuilds, 10) << "the session should have changed Quality often";
}

INSTANTIATE_TEST_SUITE_P (MonoAndStereo, ProcessBlockAllocation, ::testing::Values (1, 2),
                          [] (const auto& layout) { return BlockRoadDriver::layoutName (layout.param); });
