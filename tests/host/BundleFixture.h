#pragma once

#include "PluginHost.h"

#include <gtest/gtest.h>

// Loads the built VST3 bundle through JUCE's VST3 hosting, as a DAW does.
class BundleFixture : public ::testing::Test
{
public:
    // The VST3 ID of the host bypass that JUCE's wrapper adds ('byps').
    static inline const juce::String hostBypassID { "1652125811" };

protected:
    // The module sits in Contents/<architecture> of the bundle.
    static juce::File bundle()
    {
        return juce::File (VELMORA_VST3_MODULE_FOLDER).getParentDirectory().getParentDirectory();
    }

    static std::unique_ptr<PluginHost> load (const PluginHost::Setup& setup = {})
    {
        juce::String error;
        auto loaded = PluginHost::load (bundle(), setup, error);
        EXPECT_NE (loaded, nullptr) << error;
        return loaded;
    }

    // Loaded and prepared by an empty first block, as a host starting playback.
    static std::unique_ptr<PluginHost> loadPrepared (const PluginHost::Setup& setup)
    {
        auto loaded = load (setup);
        if (loaded != nullptr)
        {
            juce::AudioBuffer<float> nothing (setup.numChannels, 0);
            loaded->render (nothing);
        }
        return loaded;
    }

    void SetUp() override
    {
        host = load();
        ASSERT_NE (host, nullptr);
    }

    juce::AudioPluginInstance& plugin() { return host->getPlugin(); }

    std::unique_ptr<PluginHost> host;
};
