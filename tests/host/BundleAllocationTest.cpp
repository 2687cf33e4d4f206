// Heap use through the bundle, on an audio thread of its own while the message
// thread runs, as in a DAW.
//
// JUCE 7.0.5's VST3 wrapper allocates in every process call: for each input bus
// it takes a copy of the bus's channel mapping, which holds a std::vector, and
// releases it at the end of the call. That copy is the wrapper's baseline, here
// measured with the host bypassing the plug-in, when none of its code runs. A
// block may use no more than that, except the block that sees a new Quality
// (which rebuilds the signal path) and a block that changes the latency: then
// the wrapper posts a restart request to the message thread, and JUCE's message
// queue may allocate one entry for it.

#include "AllocationCounter.h"
#include "AudioThread.h"
#include "BundleFixture.h"
#include "RandomDraws.h"

#include <atomic>
#include <functional>
#include <limits>
#include <thread>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int blockLengths[] = { 512, 37, 1, 511, 0, 64, 256 };

struct HeapUse
{
    std::int64_t allocations = 0;
    std::int64_t deallocations = 0;
};

enum class BlockKind { ordinary, latencyChange, qualityChange };

struct BlockRecord
{
    int block = 0;
    int numSamples = 0;
    BlockKind kind = BlockKind::ordinary;
    HeapUse use;
};

class BundleSession
{
public:
    BundleSession (PluginHost& hostToUse, int channels)
        : host (hostToUse), numChannels (channels)
    {
        for (auto* parameter : host.getPlugin().getParameters())
            if (parameter != hostBypass && parameter != quality)
                ordinaryParameters.push_back (parameter);
    }

    // The wrapper's own use: the most of any host-bypassed block, with and
    // without parameter changes, after a first block in which the host's and
    // the wrapper's buffer maps reach their size.
    HeapUse measureWrapperBaseline()
    {
        hostBypass->setValue (1.0f);
        processCounted (blockSize);

        HeapUse baseline;
        for (int block = 0; block < 20; ++block)
        {
            if (block % 2 == 1)
                moveParametersAtRandom();

            const auto use = processCounted (blockSize);
            baseline.allocations = std::max (baseline.allocations, use.allocations);
            baseline.deallocations = std::max (baseline.deallocations, use.deallocations);
        }

        hostBypass->setValue (0.0f);
        return baseline;
    }

    // Stretches where every parameter moves between blocks, with Quality now and
    // then, alternate with stretches where everything settles.
    std::vector<BlockRecord> run (int numBlocks)
    {
        std::vector<BlockRecord> records;
        records.reserve ((size_t) numBlocks);

        for (int block = 0; block < numBlocks; ++block)
        {
            const bool holding = (block / 40) % 2 == 1;

            if (! holding)
                moveParametersAtRandom();

            if (! holding && block % 9 == 8)
                quality->setValue ((float) random.nextInt (5) / 4.0f);

            BlockRecord record;
            record.block = block;
            record.numSamples = holding ? blockSize : blockLengths[(size_t) block % std::size (blockLengths)];
            record.kind = kindOfNextBlock (record.numSamples);
            record.use = processCounted (record.numSamples, ! holding && block % 7 == 3);
            records.push_back (record);
        }

        return records;
    }

private:
    // An empty block returns before anything looks at the parameters, so a change
    // of Quality or look-ahead is seen by the next block that has samples.
    BlockKind kindOfNextBlock (int numSamples)
    {
        if (numSamples == 0)
            return BlockKind::ordinary;

        const auto kind = qualityIndex() != qualitySeen   ? BlockKind::qualityChange
                        : isOn (lookAhead) != lookAheadSeen ? BlockKind::latencyChange
                        : BlockKind::ordinary;
        qualitySeen = qualityIndex();
        lookAheadSeen = isOn (lookAhead);
        return kind;
    }

    HeapUse processCounted (int numSamples, bool nonFinite = false)
    {
        juce::AudioBuffer<float> audio (storage.getArrayOfWritePointers(), numChannels, numSamples);

        for (int channel = 0; channel < numChannels; ++channel)
            for (int i = 0; i < numSamples; ++i)
                audio.setSample (channel, i, nonFinite && i % 5 == 0 ? std::numeric_limits<float>::quiet_NaN()
                                                                     : random.nextFloat() - 0.5f);

        AllocationCounter counter;
        host.getPlugin().processBlock (audio, midi);
        counter.stop();
        return { counter.allocations(), counter.deallocations() };
    }

    void moveParametersAtRandom()
    {
        for (auto* parameter : ordinaryParameters)
            if (random.nextBool())
                parameter->setValue (RandomDraws::normalisedValue (random));
    }

    static bool isOn (const juce::AudioProcessorParameter* parameter) { return parameter->getValue() >= 0.5f; }
    int qualityIndex() const { return juce::roundToInt (quality->getValue() * 4.0f); }

    PluginHost& host;
    const int numChannels;
    juce::AudioProcessorParameter* const hostBypass = host.findParameter (BundleFixture::hostBypassID);
    juce::AudioProcessorParameter* const quality = host.findParameter ("oversample");
    juce::AudioProcessorParameter* const lookAhead = host.findParameter ("lookahead");
    std::vector<juce::AudioProcessorParameter*> ordinaryParameters;
    int qualitySeen = qualityIndex();
    bool lookAheadSeen = isOn (lookAhead);
    juce::AudioBuffer<float> storage { 2, blockSize };
    juce::MidiBuffer midi;
    juce::Random random { 4242 };
};

// Lists the blocks that used more than the wrapper's baseline allows them.
std::string blocksOverBaseline (const std::vector<BlockRecord>& records, const HeapUse& baseline)
{
    std::string offenders;

    for (const auto& record : records)
    {
        if (record.kind == BlockKind::qualityChange)
            continue;

        const auto allowedAllocations = baseline.allocations + (record.kind == BlockKind::latencyChange ? 1 : 0);

        if (record.use.allocations > allowedAllocations || record.use.deallocations > baseline.deallocations)
            offenders += "block " + std::to_string (record.block) + " (" + std::to_string (record.numSamples)
                         + " samples): " + std::to_string (record.use.allocations) + " allocations, "
                         + std::to_string (record.use.deallocations) + " releases\n";
    }

    return offenders;
}
} // namespace

using BundleAllocation = BundleFixture;

TEST_F (BundleAllocation, NoBlockUsesTheHeapBeyondTheWrappersOwnCopyPerInputBus)
{
    for (const int numChannels : { 1, 2 })
    {
        SCOPED_TRACE (numChannels == 1 ? "mono" : "stereo");
        auto session = loadPrepared ({ sampleRate, blockSize, numChannels });
        ASSERT_NE (session, nullptr);

        BundleSession driver (*session, numChannels);
        HeapUse baseline;
        std::vector<BlockRecord> records;
        runOnAudioThread ([&]
        {
            baseline = driver.measureWrapperBaseline();
            records = driver.run (300);
        });

        // One input bus: one mapping copy made and released per block.
        EXPECT_EQ (baseline.allocations, 1);
        EXPECT_EQ (baseline.deallocations, 1);
        EXPECT_EQ (blocksOverBaseline (records, baseline), "");

        const auto count = [&] (BlockKind kind)
        {
            return std::count_if (records.begin(), records.end(), [kind] (const auto& r) { return r.kind == kind; });
        };
        EXPECT_GT (count (BlockKind::qualityChange), 5);
        EXPECT_GT (count (BlockKind::latencyChange), 5);
    }
}
