// The plug-in's state through the host's own state calls: a round trip restores
// every parameter, and whatever bytes reach the plug-in's reader cannot hurt it.

#include "BundleFixture.h"
#include "HostSignals.h"

namespace
{
const char* const pluginParameterIDs[] = {
    "thresh", "knee", "ratio", "bypass", "freqLo", "freqHi", "output", "stereolink", "msencode",
    "oversample", "audition", "hicut", "saturation", "mix", "atk", "rel", "lookahead", "meter"
};

// The wrapper's component state is the plug-in's chunk followed by the wrapper's
// own trailer; the plug-in's chunk is the magic "VC2!", a 32-bit length of the
// text that follows, the text and a closing zero byte.
constexpr size_t chunkFraming = 9;

juce::MemoryBlock componentState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock hostState;
    plugin.getStateInformation (hostState);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    juce::MemoryBlock component;

    if (xml != nullptr && xml->getChildByName ("IComponent") != nullptr)
        component.fromBase64Encoding (xml->getChildByName ("IComponent")->getAllSubText());

    return component;
}

size_t pluginChunkSize (const juce::MemoryBlock& component)
{
    return juce::ByteOrder::littleEndianInt (static_cast<const char*> (component.getData()) + 4) + chunkFraming;
}

// The host's state with the given plug-in bytes in place of the plug-in's chunk,
// framed exactly as the host and the wrapper frame their own.
juce::MemoryBlock hostStateCarrying (const juce::MemoryBlock& pluginBytes, const juce::MemoryBlock& validComponentState)
{
    const auto trailerStart = pluginChunkSize (validComponentState);

    juce::MemoryBlock component (pluginBytes);
    component.append (static_cast<const char*> (validComponentState.getData()) + trailerStart,
                      validComponentState.getSize() - trailerStart);

    juce::XmlElement state ("VST3PluginState");
    state.createNewChildElement ("IComponent")->addTextElement (component.toBase64Encoding());
    juce::MemoryBlock hostState;
    juce::AudioProcessor::copyXmlToBinary (state, hostState);
    return hostState;
}

// Every parameter away from its default: switches and choices (which the host
// sees as discrete, a switch with two steps) at their second entry, the rest each
// at a value of its own.
void setAwayFromDefaults (PluginHost& host)
{
    for (int index = 0; index < (int) std::size (pluginParameterIDs); ++index)
    {
        auto& parameter = *host.findParameter (pluginParameterIDs[index]);

        if (parameter.isDiscrete())
            parameter.setValue (1.0f / (float) (parameter.getNumSteps() - 1));
        else
            parameter.setValue (0.05f + 0.9f * (float) ((index * 7) % 18) / 17.0f);
    }
}

std::vector<float> parameterValues (PluginHost& host)
{
    std::vector<float> values;

    for (const auto* id : pluginParameterIDs)
        values.push_back (host.findParameter (id)->getValue());

    return values;
}
}

using HostState = BundleFixture;

TEST_F (HostState, RoundTripThroughTheHostRestoresEveryParameter)
{
    setAwayFromDefaults (*host);
    const auto saved = parameterValues (*host);

    juce::MemoryBlock state;
    plugin().getStateInformation (state);
    auto restored = load();
    ASSERT_NE (restored, nullptr);
    restored->getPlugin().setStateInformation (state.getData(), (int) state.getSize());

    const auto values = parameterValues (*restored);
    for (size_t index = 0; index < std::size (pluginParameterIDs); ++index)
    {
        SCOPED_TRACE (pluginParameterIDs[index]);
        EXPECT_NE (saved[index], restored->findParameter (pluginParameterIDs[index])->getDefaultValue());
        EXPECT_FLOAT_EQ (values[index], saved[index]);
    }

    // The processor itself, not only the host's view of it, has the values: with
    // Bypass off again both instances sound alike.
    auto original = HostSignals::sine (2, 4096, 7071.0, 48000.0, 0.5f);
    auto copy = original;

    for (auto [instance, audio] : { std::pair { host.get(), &original }, std::pair { restored.get(), &copy } })
    {
        HostSignals::apply (*instance, { "bypass:=Off" });
        instance->render (*audio);
    }

    EXPECT_GT (HostSignals::peak (original), 0.001f);
    EXPECT_EQ (HostSignals::largestDifference (original, copy), 0.0f);
}

TEST_F (HostState, HostRefusesUnframedBytesBeforeThePluginSeesThem)
{
    const auto before = parameterValues (*host);
    juce::Random random (1);

    for (int attempt = 0; attempt < 100; ++attempt)
    {
        juce::MemoryBlock bytes ((size_t) random.nextInt (2000));
        random.fillBitsRandomly (bytes.getData(), bytes.getSize());
        plugin().setStateInformation (bytes.getData(), (int) bytes.getSize());
    }

    EXPECT_EQ (parameterValues (*host), before);
}

// JUCE's wrapper trusts the length in its own trailer, so the random bytes go in
// place of the plug-in's chunk only, with the host's and the wrapper's framing intact.
TEST_F (HostState, RandomPluginBytesInAValidHostFrameLeaveThePluginWorking)
{
    const auto validComponent = componentState (plugin());
    ASSERT_GT (validComponent.getSize(), chunkFraming);
    ASSERT_EQ (std::memcmp (validComponent.getData(), "VC2!", 4), 0);
    const juce::MemoryBlock validChunk (validComponent.getData(), pluginChunkSize (validComponent));

    // The frame does carry the plug-in's bytes to its reader.
    {
        auto other = load();
        ASSERT_NE (other, nullptr);
        HostSignals::apply (*other, { "thresh:=-45" });
        const auto otherComponent = componentState (other->getPlugin());
        const auto framed = hostStateCarrying ({ otherComponent.getData(), pluginChunkSize (otherComponent) }, validComponent);
        plugin().setStateInformation (framed.getData(), (int) framed.getSize());
        EXPECT_EQ (host->findParameter ("thresh")->getText (host->findParameter ("thresh")->getValue(), 16), "-45.0");
    }

    juce::Random random (2);
    juce::AudioBuffer<float> block (2, 256);

    for (int attempt = 0; attempt < 300; ++attempt)
    {
        juce::MemoryBlock bytes (validChunk);

        switch (attempt % 3)
        {
            case 0:
                bytes.setSize ((size_t) random.nextInt (1000));
                random.fillBitsRandomly (bytes.getData(), bytes.getSize());
                break;
            case 1:
                for (int flips = 1 + random.nextInt (8); flips > 0; --flips)
                    bytes[random.nextInt ((int) bytes.getSize())] = (char) random.nextInt (256);
                break;
            default:
                bytes.setSize ((size_t) random.nextInt ((int) bytes.getSize()));
                break;
        }

        const auto framed = hostStateCarrying (bytes, validComponent);
        plugin().setStateInformation (framed.getData(), (int) framed.getSize());

        for (const auto* id : pluginParameterIDs)
        {
            const auto value = host->findParameter (id)->getValue();
            ASSERT_TRUE (value >= 0.0f && value <= 1.0f) << id << " = " << value << " after attempt " << attempt;
        }

        block = HostSignals::sine (2, 256, 7071.0, 48000.0, 0.5f);
        host->render (block);
        ASSERT_TRUE (std::isfinite (block.getMagnitude (0, 256)) && std::isfinite (block.getMagnitude (1, 256)))
            << "after attempt " << attempt;
    }
}
