/*
 * Locates the per-user folders and keeps two settings as text in a cache backed by settings.txt.
 * Reads go through getSettings, which loads the file while the cache is empty; setSetting changes
 * one cached entry and writes both back as key:value lines.
 */
#include "support/Enums.h"

#include <map>

std::vector<juce::String> Enums::_settings;
const juce::String Enums::presetFileExtension = "vlmrpreset";

namespace
{
    const juce::String uiScaleKey = "uiscale";
    const juce::String checkForUpdatesKey = "checkforupdates";
}

juce::File Enums::getBaseFolder()
{
    auto base = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);

   #if JUCE_MAC
    // On macOS JUCE returns the Library folder here, so the subfolder is added unless the path
    // already ends in it.
    if (base.getFileNameWithoutExtension() != "Application Support")
        base = base.getChildFile ("Application Support");
   #endif

    return base;
}

juce::File Enums::getCorvanelFolder (juce::String sub)
{
    auto folder = getBaseFolder().getChildFile ("Corvanel");

    if (sub.isEmpty())
        return folder;

    folder = folder.getChildFile (sub);

    if (! folder.isDirectory())
        folder.createDirectory();

    return folder;
}

juce::File Enums::getPresetFolder()
{
    auto folder = getCorvanelFolder ("Velmora").getChildFile ("Presets");

    if (! folder.isDirectory())
        folder.createDirectory();

    return folder;
}

juce::File Enums::getSettingsFile()
{
    auto file = getCorvanelFolder ("Velmora").getChildFile ("settings.txt");

    if (! file.existsAsFile())
        file.create();

    return file;
}

void Enums::loadSettings()
{
    // Defaults go in first: a missing or malformed line then leaves its default standing, and
    // index 1 exists for updateChecksAreOn.
    _settings = { "0.52", "1" };
    const std::map<juce::String, size_t> indexOfKey { { uiScaleKey, 0 }, { checkForUpdatesKey, 1 } };

    juce::StringArray lines;
    getSettingsFile().readLines (lines);

    for (auto& line : lines)
    {
        if (line.length() < 2)
            continue;

        juce::StringArray tokens;
        tokens.addTokens (line, ":", "");

        // "uiscale:0.75" splits into two tokens and is taken; "uiscale:1:2" gives three and is
        // skipped.
        if (tokens.size() != 2)
            continue;

        auto key = indexOfKey.find (tokens[0]);

        if (key != indexOfKey.end())
            _settings[key->second] = tokens[1];
    }
}

std::vector<juce::String> Enums::getSettings()
{
    if (_settings.empty())
        loadSettings();

    return _settings;
}

bool Enums::updateChecksAreOn()
{
    return getSettings()[1] == "1";
}

void Enums::setSetting (int index, juce::String value)
{
    if (index != 0 && index != 1)
        return;

    // Called only to fill the cache: without it the next line could index an empty vector.
    getSettings();
    _settings[(size_t) index] = value;

    const auto text = uiScaleKey + ":" + _settings[0] + "\n"
                    + checkForUpdatesKey + ":" + _settings[1];
    getSettingsFile().replaceWithText (text, false, false, "\r\n");
}
