/*
 * Saves and restores the processor's state through getStateInformation and setStateInformation and
 * checks both sides: the bytes written, and what a restore changes. Accepted chunks set the
 * parameters and the preset path. The first accepted one also fills empty A/B slots and seeds the
 * undo history, work that waits for the message thread when the restore ran elsewhere. Refused
 * chunks must leave all of this alone, so many tests take the values and path beforehand and
 * compare afterwards. Helpers build chunks either from well-formed XML or from arbitrary text, the
 * latter for shapes that the XML classes would not write.
 */
#include "engine/PluginProcessor.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

namespace
{
    juce::MemoryBlock stateOf (VelmoraAudioProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    // Reads the values in getParameters() order, so the results for two processors, or for one
    // before and after a restore, can be compared index by index.
    std::vector<float> valuesOf (VelmoraAudioProcessor& processor)
    {
        std::vector<float> values;
        for (auto* parameter : processor.getParameters())
            values.push_back (parameter->getValue());
        return values;
    }

    // The text must be well-formed: parseXML returns null otherwise, and the result is
    // dereferenced unchecked. Malformed text goes through chunkAround instead.
    juce::MemoryBlock chunkFromXml (const juce::String& xmlText)
    {
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xmlText), block);
        return block;
    }

    // Any text in the framing copyXmlToBinary writes.
    juce::MemoryBlock chunkAround (const juce::String& text)
    {
        // writeInt stores its low byte first. The length counts the UTF-8 bytes without the
        // closing 0, so a text of n bytes makes a chunk of 4 + 4 + n + 1 bytes.
        juce::MemoryOutputStream chunk;
        chunk.writeInt (0x21324356);
        chunk.writeInt ((int) text.getNumBytesAsUTF8());
        chunk << text;
        chunk.writeByte (0);
        return chunk.getMemoryBlock();
    }

    // Ends in a space and not a line break, as the processor writes its XML on a single line;
    // FramingIsJuceBinaryXml pins that form.
    const juce::String declaration ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> ");

    // Depth 2 gives <Velmora Mix="0.5"><a><a></a></a></Velmora> after the declaration. The tags
    // balance, so only the shape can be the reason for a refusal, and Mix would show whether
    // anything was applied.
    juce::String nestedDeep (int depth)
    {
        return declaration + "<Velmora Mix=\"0.5\">" + juce::String::repeatedString ("<a>", depth)
               + juce::String::repeatedString ("</a>", depth) + "</Velmora>";
    }

    void restore (VelmoraAudioProcessor& processor, const juce::MemoryBlock& block)
    {
        processor.setStateInformation (block.getData(), (int) block.getSize());
    }

    // Sets every parameter to a value other than its default.
    void moveEveryParameter (VelmoraAudioProcessor& processor)
    {
        // The two targets lie on opposite sides of 0.5: a default of 1 goes to 0.25, one of 0 or
        // exactly 0.5 goes to 0.75, so the value set cannot equal the default.
        for (auto* parameter : processor.getParameters())
            parameter->setValue (parameter->getDefaultValue() > 0.5f ? 0.25f : 0.75f);
    }

    // Each test gets a new fixture, hence a processor with empty slots and an unseeded history.
    // The initialiser is declared first so that JUCE's message manager exists before the processor
    // and outlives it; it also makes the test's thread the message thread.
    struct StateChunk : ::testing::Test
    {
        juce::ScopedJuceInitialiser_GUI juce;
        VelmoraAudioProcessor processor;
    };
}

TEST_F (StateChunk, FramingIsJuceBinaryXml)
{
    const auto block = stateOf (processor);
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());

    // Nine bytes are the frame alone: four of magic number, four of length and the final 0.
    // Stopping here keeps the header reads inside the block and the subtraction of 9 from wrapping
    // round.
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), 0x21324356u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const juce::String text (juce::CharPointer_UTF8 (reinterpret_cast<const char*> (bytes + 8)));
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Velmora "));
    EXPECT_FALSE (text.containsChar ('\n'));
}

TEST_F (StateChunk, AttributesFollowParameterOrderThenPathAndVersion)
{
    // Pointer and size come from two separate saves. Both temporaries live until the end of the
    // whole expression, and nothing changes the state in between, so the size fits the data.
    const auto state = juce::AudioProcessor::getXmlFromBinary (stateOf (processor).getData(),
                                                                (int) stateOf (processor).getSize());
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getTagName(), "Velmora");

    // The first 18 names stand at their parameters' indices, which other tests use as bare
    // numbers: Knee is params[1], Output 6, Hicut 11, Saturation 12 and Mix 13.
    const juce::StringArray expected { "Processing", "Knee", "Intensity", "Bypass", "FrequencyLo", "FrequencyHi",
                                       "Output", "StereoLink", "StereoMode", "Quality", "Audition", "Hicut",
                                       "Saturation", "Mix", "Attack", "Release", "Lookahead", "Meter",
                                       "PresetPath", "VersionNum" };
    // The loop looks only at the expected names, so an additional attribute at the end would show
    // up here alone.
    ASSERT_EQ (state->getNumAttributes(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ (state->getAttributeName (i), expected[i]) << i;

    EXPECT_EQ (state->getStringAttribute ("PresetPath"), "");
    EXPECT_EQ (state->getStringAttribute ("VersionNum"), "1.0.3");
}

TEST_F (StateChunk, RoundTripRestoresEveryValueAndThePresetPath)
{
    // With the defaults left in place, a restore that did nothing would pass as well.
    moveEveryParameter (processor);
    processor.presetPath = "Presets/Soft vocal.vlmrpreset";
    const auto block = stateOf (processor);

    VelmoraAudioProcessor other;
    restore (other, block);

    const auto expected = valuesOf (processor);
    const auto restored = valuesOf (other);
    // The values travel as decimal text, so the comparison allows the few units in the last place
    // that EXPECT_FLOAT_EQ tolerates.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ (restored[i], expected[i]) << i;
    EXPECT_EQ (other.presetPath, processor.presetPath);
}

TEST_F (StateChunk, KneeIsInvertedOnlyInChunksWithoutVersion)
{
    // Without VersionNum the knee is read as 1 - 0.25 = 0.75. A value of 0.5 would prove nothing
    // here, being its own inverse.
    restore (processor, chunkFromXml ("<Velmora Knee=\"0.25\"/>"));
    EXPECT_FLOAT_EQ (processor.params[1]->getValue(), 0.75f);

    restore (processor, chunkFromXml ("<Velmora Knee=\"0.25\" VersionNum=\"1.0.3\"/>"));
    EXPECT_FLOAT_EQ (processor.params[1]->getValue(), 0.25f);
}

TEST_F (StateChunk, ForeignRootTagMissingAttributesAndBadNumbers)
{
    // Values off their defaults and a path that is not empty show that a missing attribute resets
    // its target and does not just leave it as it was.
    moveEveryParameter (processor);
    processor.presetPath = "old";
    // The root tag's name does not matter: Mix is taken from <Other> all the same. PresetPath is
    // absent, which clears the path.
    restore (processor, chunkFromXml ("<Other Mix=\"0.5\" Output=\"loud\" Hicut=\"nan\" Saturation=\"7\" VersionNum=\"x\"/>"));

    EXPECT_FLOAT_EQ (processor.params[13]->getValue(), 0.5f);
    EXPECT_FLOAT_EQ (processor.params[6]->getValue(), 0.0f) << "text without a number reads as 0";
    EXPECT_FLOAT_EQ (processor.params[11]->getValue(), processor.params[11]->getDefaultValue()) << "NaN is refused";
    EXPECT_FLOAT_EQ (processor.params[12]->getValue(), 1.0f) << "values are bounded to 0..1";
    EXPECT_FLOAT_EQ (processor.params[0]->getValue(), processor.params[0]->getDefaultValue()) << "missing means default";
    EXPECT_EQ (processor.presetPath, "");
}

TEST_F (StateChunk, InvalidChunksChangeNothing)
{
    moveEveryParameter (processor);
    processor.presetPath = "kept";
    const auto before = valuesOf (processor);

    // Bytes 4 to 7 hold the length, low byte first, so all four go to 0 while the text behind them
    // stays intact.
    auto zeroLength = stateOf (processor);
    static_cast<juce::uint8*> (zeroLength.getData())[4] = 0;
    static_cast<juce::uint8*> (zeroLength.getData())[5] = 0;
    static_cast<juce::uint8*> (zeroLength.getData())[6] = 0;
    static_cast<juce::uint8*> (zeroLength.getData())[7] = 0;

    // Byte 7 is the highest byte of the length; 0x80 sets its sign bit, which makes the length
    // negative when read as a signed int.
    auto negativeLength = stateOf (processor);
    static_cast<juce::uint8*> (negativeLength.getData())[7] = 0x80;

    auto wrongMagic = stateOf (processor);
    static_cast<juce::uint8*> (wrongMagic.getData())[0] ^= 1;

    // Counted from the end come the 0 byte, '>' and '/', so size - 3 hits the slash. Magic number
    // and length stay correct, which leaves the XML as the only reason to refuse.
    juce::MemoryBlock brokenXml;
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("Velmora"), brokenXml);
    static_cast<char*> (brokenXml.getData())[brokenXml.getSize() - 3] = '<'; // "<Velmora/>" becomes "<Velmora<>"

    // The first eight bytes are a complete header whose length promises text that does not follow.
    const juce::MemoryBlock empty, eightBytes (stateOf (processor).getData(), 8);

    const std::pair<const char*, const juce::MemoryBlock*> invalidChunks[] {
        { "empty", &empty }, { "eight bytes", &eightBytes }, { "zero length", &zeroLength },
        { "negative length", &negativeLength }, { "wrong magic", &wrongMagic }, { "broken XML", &brokenXml }
    };

    for (const auto& [what, block] : invalidChunks)
    {
        SCOPED_TRACE (what);
        EXPECT_FALSE (VelmoraAudioProcessor::isStateChunk (block->getData(), (int) block->getSize()));
        restore (processor, *block);
        EXPECT_EQ (valuesOf (processor), before);
        EXPECT_EQ (processor.presetPath, "kept");
        // A refused chunk must not count as the first restore: with the slots empty and the
        // history unseeded, a later valid chunk can still fill both.
        EXPECT_TRUE (processor.stateSlotA.isEmpty());
        EXPECT_TRUE (processor.stateSlotB.isEmpty());
        EXPECT_FALSE (processor.undoManager.seededFromState);
    }

    processor.setStateInformation (nullptr, 0);
    EXPECT_EQ (valuesOf (processor), before);
}

// A chunk holds one element with attributes. The reader takes it in either
// written form, whatever its quoted values hold but '<', and refuses any other
// shape before the XML parser sees it.
TEST_F (StateChunk, OnlyASingleElementWithAttributesIsRead)
{
    // Left without its closing so that each case can add attributes and choose its own ending.
    const juce::String element ("<Velmora Mix=\"0.5\" VersionNum=\"1.0.3\"");
    const struct { const char* what; juce::String text; bool read; } cases[] = {
        { "as written", declaration + element + "/>", true },
        { "without declaration", element + "/>", true },
        { "with start and end tag", declaration + element + ">\n </Velmora> ", true },
        { "with '>' and '/' in quoted values", element + " PresetPath='a/>\"b' Saturation=\"1>\"/>", true },
        { "with a child", declaration + element + "><Velmora/></Velmora>", false },
        { "with text inside", declaration + element + ">text</Velmora>", false },
        { "followed by a second", declaration + element + "/>" + element + "/>", false },
        { "after a comment", "<!-- x -->" + element + "/>", false },
        { "after a document type", "<!DOCTYPE Velmora [<!ENTITY e \"x\">]>" + element + "/>", false },
        { "with '<' in a quoted value", element + " PresetPath=\"a<b\"/>", false },
        { "behind an unclosed declaration", "<?xml version=\"1.0\" " + element + "/>", false },
        { "cut inside its attributes", element + " Output=\"0.", false },
        { "cut before its end tag", element + ">", false },
        { "nested 100,000 deep", nestedDeep (100000), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A new processor for each case, as slot A tells a refusal from an accepted chunk only if
        // it starts out empty.
        VelmoraAudioProcessor target;
        target.presetPath = "kept";
        const auto before = valuesOf (target);
        const auto chunk = chunkAround (c.text);

        EXPECT_EQ (VelmoraAudioProcessor::isStateChunk (chunk.getData(), (int) chunk.getSize()), c.read);
        restore (target, chunk);

        if (c.read)
        {
            EXPECT_EQ (target.params[13]->getValue(), 0.5f);
        }
        else
        {
            EXPECT_EQ (valuesOf (target), before);
            EXPECT_EQ (target.presetPath, "kept");
            EXPECT_TRUE (target.stateSlotA.isEmpty());
        }
    }
}

// Hosts restore projects on threads of their own, whose stacks may be small;
// the parser would need about 330 bytes of stack per level of nesting.
TEST_F (StateChunk, ADeepNestIsRefusedOnASmallStackAndChangesNothing)
{
    // juce::Thread is used because its constructor takes a stack size, which std::thread does not
    // offer. At 330 bytes a level, 100,000 levels would need about 33 MB, some 60 times the 512 KB
    // given here.
    struct Restorer : juce::Thread
    {
        Restorer (VelmoraAudioProcessor& p, const juce::MemoryBlock& c)
            : juce::Thread ("Restorer", 512 * 1024), processor (p), chunk (c)
        {
        }

        void run() override { restore (processor, chunk); }

        // Both are references, so the processor and the chunk must outlive the thread; the test
        // waits for it to exit before they go out of scope.
        VelmoraAudioProcessor& processor;
        const juce::MemoryBlock& chunk;
    };

    moveEveryParameter (processor);
    processor.presetPath = "kept";
    const auto before = valuesOf (processor);
    const auto chunk = chunkAround (nestedDeep (100000));

    Restorer restorer (processor, chunk);
    ASSERT_TRUE (restorer.startThread());
    // Waits up to 20 seconds. The checks below read the processor without a lock, so they may run
    // only once the thread has ended.
    ASSERT_TRUE (restorer.waitForThreadToExit (20000));

    EXPECT_EQ (valuesOf (processor), before);
    EXPECT_EQ (processor.presetPath, "kept");
    EXPECT_TRUE (processor.stateSlotA.isEmpty());
    EXPECT_FALSE (processor.undoManager.seededFromState);
}

TEST_F (StateChunk, FirstRestoreFillsOnlyEmptyComparisonSlots)
{
    const auto first = chunkFromXml ("<Velmora Mix=\"0.5\" VersionNum=\"1.0.3\"/>");
    const auto second = chunkFromXml ("<Velmora Mix=\"0.25\" VersionNum=\"1.0.3\"/>");

    // On the message thread the slots are filled before setStateInformation returns, with the very
    // bytes of the chunk and not a fresh save of the state.
    restore (processor, first);
    EXPECT_EQ (processor.stateSlotA, first);
    EXPECT_EQ (processor.stateSlotB, first);

    restore (processor, second);
    EXPECT_EQ (processor.stateSlotA, first);
    EXPECT_EQ (processor.stateSlotB, first);

    // Each slot is judged by itself: A already holds something and keeps it, while the empty B
    // takes the restored chunk.
    VelmoraAudioProcessor withSavedSlot;
    withSavedSlot.stateSlotA = second;
    restore (withSavedSlot, first);
    EXPECT_EQ (withSavedSlot.stateSlotA, second);
    EXPECT_EQ (withSavedSlot.stateSlotB, first);
}

// Only the first restore moves the undo baseline; later ones change the values only.
TEST_F (StateChunk, FirstRestoreSeedsBothUndoSnapshotsOnce)
{
    moveEveryParameter (processor);
    const auto first = stateOf (processor);
    const auto firstValues = valuesOf (processor);

    VelmoraAudioProcessor other;
    restore (other, first);
    // Mix was moved to 0.25 or 0.75 for the first chunk, so 0.5 tells the current value apart from
    // the baseline, which must still hold the first.
    restore (other, chunkFromXml ("<Velmora Mix=\"0.5\" VersionNum=\"1.0.3\"/>"));

    const auto& history = other.undoManager;
    EXPECT_EQ (other.params[13]->getValue(), 0.5f);
    EXPECT_TRUE (history.seededFromState);
    for (size_t i = 0; i < firstValues.size(); ++i)
    {
        EXPECT_EQ (history.baselineParamValues[i], firstValues[i]) << i;
        EXPECT_EQ (history.previousParamValues[i], firstValues[i]) << i;
    }
}

TEST_F (StateChunk, RestoringFromOwnSlotKeepsIt)
{
    // The chunk handed over is slot A's own memory, so the restore reads from a block that it also
    // considers filling. A is not empty and stays, and B receives a copy of it.
    VelmoraAudioProcessor fresh;
    fresh.getStateInformation (fresh.stateSlotA);
    restore (fresh, fresh.stateSlotA);
    EXPECT_EQ (fresh.stateSlotB, fresh.stateSlotA);
}

// A host may restore on a thread of its own. The parameters and the preset
// path change on that thread; the undo history and the A/B slots belong to the
// message thread, which seeds them from the earliest of those restores.
TEST_F (StateChunk, ARestoreOnAnotherThreadLeavesTheFirstRestoresSeedingToTheMessageThread)
{
    const auto first = chunkFromXml ("<Velmora Mix=\"0.5\" PresetPath=\"First\" VersionNum=\"1.0.3\"/>");
    const auto second = chunkFromXml ("<Velmora Mix=\"0.25\" PresetPath=\"Second\" VersionNum=\"1.0.3\"/>");

    // Joining blocks this thread without dispatching messages, so the hand-over cannot have run
    // when the next checks look for an unseeded history and empty slots.
    std::thread host ([&] { restore (processor, first); restore (processor, second); });
    host.join();

    EXPECT_EQ (processor.params[ParameterSet::mix]->getValue(), 0.25f);
    EXPECT_EQ (processor.presetPath, "Second");
    EXPECT_FALSE (processor.undoManager.seededFromState) << "seeded off the message thread";
    EXPECT_TRUE (processor.stateSlotA.isEmpty() && processor.stateSlotB.isEmpty());

    // The editor saves into slot A before the message thread gets to the hand-over.
    processor.getStateInformation (processor.stateSlotA);
    // This save holds the second restore's Mix of 0.25, so it differs from the first chunk and
    // would reveal a hand-over that overwrote slot A.
    const auto savedByEditor = processor.stateSlotA;

    // The hand-over runs only while this thread dispatches. Short slices of 5 ms let the loop end
    // soon after seeding, and the 10 second limit turns a lost message into a failure instead of a
    // hang.
    const auto end = juce::Time::getMillisecondCounter() + 10000;
    while (! processor.undoManager.seededFromState && juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    ASSERT_TRUE (processor.undoManager.seededFromState);
    // The seed is the first chunk's 0.5, although the parameter itself has stood at 0.25 since
    // before the hand-over ran.
    EXPECT_EQ (processor.undoManager.baselineParamValues[ParameterSet::mix], 0.5f);
    EXPECT_EQ (processor.undoManager.previousParamValues[ParameterSet::mix], 0.5f);
    EXPECT_EQ (processor.stateSlotA, savedByEditor);
    EXPECT_EQ (processor.stateSlotB, first);
    EXPECT_TRUE (processor.abSlotsFilled);
}

// A restore on the message thread after one on another thread that waits:
// the waiting one is still the first.
TEST_F (StateChunk, AWaitingRestoreFromAnotherThreadSeedsBeforeOneOnTheMessageThread)
{
    const auto first = chunkFromXml ("<Velmora Mix=\"0.5\" VersionNum=\"1.0.3\"/>");
    const auto second = chunkFromXml ("<Velmora Mix=\"0.25\" VersionNum=\"1.0.3\"/>");

    std::thread ([&] { restore (processor, first); }).join();
    // No message is dispatched between the join and this call, so the restore itself has to let
    // the waiting chunk seed first. Otherwise the baseline would be 0.25 and the slots would hold
    // the second chunk.
    restore (processor, second);

    EXPECT_EQ (processor.params[ParameterSet::mix]->getValue(), 0.25f);
    EXPECT_EQ (processor.undoManager.baselineParamValues[ParameterSet::mix], 0.5f);
    EXPECT_EQ (processor.stateSlotA, first);
    EXPECT_EQ (processor.stateSlotB, first);
}

// Random, truncated and bit-flipped chunks must never crash the reader. Random
// bytes fail the magic number and a truncated chunk leaves its XML unclosed, so
// both must leave everything as it was; a bit flip may or may not survive.
TEST_F (StateChunk, FuzzedChunksNeverCrashAndInvalidOnesChangeNothing)
{
    // A fixed seed gives the same sequence on each run, so the round number printed with a failure
    // is enough to reproduce its chunk.
    std::mt19937 random (20261231);
    moveEveryParameter (processor);
    const auto valid = stateOf (processor);

    for (int round = 0; round < 3000; ++round)
    {
        juce::MemoryBlock block;
        const auto kind = round % 3;

        if (kind == 0)
        {
            // Sizes run from 0 to 599, which includes the empty block and ones too short for a
            // header.
            block.setSize ((size_t) (random() % 600));
            for (size_t i = 0; i < block.getSize(); ++i)
                static_cast<juce::uint8*> (block.getData())[i] = (juce::uint8) random();
        }
        else if (kind == 1)
        {
            // Up to, but not including, the chunk without its final 0 byte.
            block = juce::MemoryBlock (valid.getData(), random() % (valid.getSize() - 1));
        }
        else
        {
            block = valid;
            // One to eight flips at random places. Two may hit the same bit and cancel out, so
            // even the unchanged chunk can come up here.
            for (int flips = 1 + (int) (random() % 8); flips > 0; --flips)
                static_cast<juce::uint8*> (block.getData())[random() % block.getSize()] ^= (juce::uint8) (1u << (random() % 8));
        }

        // Made anew in each round, so a filled slot A can only come from this round's chunk.
        VelmoraAudioProcessor target;
        target.presetPath = "untouched";
        const auto before = valuesOf (target);
        restore (target, block);

        // The check that callers ask beforehand agrees with what the reader did.
        ASSERT_EQ (VelmoraAudioProcessor::isStateChunk (block.getData(), (int) block.getSize()),
                   ! target.stateSlotA.isEmpty()) << round;

        if (kind != 2)
        {
            ASSERT_EQ (valuesOf (target), before) << round;
            ASSERT_EQ (target.presetPath, "untouched") << round;
            ASSERT_TRUE (target.stateSlotA.isEmpty()) << round;
        }

        // Applies to accepted bit flips too, where a changed digit may spell another number. NaN
        // would fail both comparisons and so be caught as well.
        for (auto value : valuesOf (target))
            ASSERT_TRUE (value >= 0.0f && value <= 1.0f) << round;
    }
}
