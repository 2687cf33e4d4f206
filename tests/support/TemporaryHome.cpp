#include "tests/support/TemporaryHome.h"

#include <cstdlib>

TemporaryHome::TemporaryHome()
    : previousHome (juce::SystemStats::getEnvironmentVariable ("HOME", {})),
      // Tests run as parallel processes: a random name keeps their homes apart,
      // where looking for a free name and then creating it would race.
      folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                  .getChildFile ("velmora-home-" + juce::Uuid().toString()))
{
    folder.createDirectory();
    setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
}

TemporaryHome::~TemporaryHome()
{
    setenv ("HOME", previousHome.toRawUTF8(), 1);
    folder.deleteRecursively();
}

juce::File TemporaryHome::getApplicationDataFolder() const
{
   #if JUCE_MAC
    return folder.getChildFile ("Library/Application Support");
   #else
    return folder.getChildFile (".config");
   #endif
}

std::string readBytes (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return { static_cast<const char*> (block.getData()), block.getSize() };
}

void writeBytes (const juce::File& file, const std::string& bytes)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithData (bytes.data(), bytes.size());
}
