#pragma once

#include <juce_core/juce_core.h>

// What a VST3 module's factory tells a host's plug-in scan, read straight
// through the VST3 interfaces: the factory's vendor and every class it offers.
struct VST3FactoryInfo
{
    struct ClassInfo
    {
        juce::String classID;       // four 32-bit words in hex, e.g. "ABCDEF01 9182FAEB 4D616E75 43777431"
        juce::String category;      // e.g. "Audio Module Class"
        juce::String name;
        int cardinality = 0;
        juce::String subCategories; // e.g. "Fx|Dynamics"; empty for a class without extended info
        juce::String vendor;
        juce::String version;
        juce::String sdkVersion;
    };

    juce::String vendor;
    juce::String url;
    juce::String email;
    std::vector<ClassInfo> classes;

    // Loads the bundle's module (Linux and Windows bundles), reads the factory
    // and unloads the module again. Returns false and says why in errorMessage.
    bool read (const juce::File& bundle, juce::String& errorMessage);

    // The module inside a bundle for this platform, e.g.
    // Velmora.vst3/Contents/x86_64-win/Velmora.vst3; a module file stays as it is.
    static juce::File moduleFileOf (const juce::File& bundle);
};
