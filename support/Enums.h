#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The per-user folders, the settings file and the preset file extension.
// Static only: the settings cache is shared by every plug-in instance in the process.
class Enums
{
public:
    Enums() = delete;

    // The maker folder, or its child sub. Only a non-empty sub is created when missing.
    static juce::File getCorvanelFolder (juce::String sub);

    // The two settings ("uiscale", "checkforupdates"). The first call in the process
    // reads settings.txt; later calls return the cache.
    static std::vector<juce::String> getSettings();

    // Replaces setting 0 or 1 and rewrites settings.txt; any other index is ignored.
    static void setSetting (int index, juce::String value);

    // Whether the "checkforupdates" setting lets the update check run. Only the
    // "1" the program writes turns it on; any other text counts as off. The
    // editor and the about page's check box both go by this.
    static bool updateChecksAreOn();

    // The preset folder, created with its parents when missing.
    static juce::File getPresetFolder();

    // The settings cache: empty until the first getSettings, then exactly two entries.
    static std::vector<juce::String> _settings;

    // Preset file extension, without the dot.
    static const juce::String presetFileExtension;

private:
    static juce::File getBaseFolder();
    static juce::File getSettingsFile();
    static void loadSettings();
};
