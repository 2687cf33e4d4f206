#pragma once

#include <juce_core/juce_core.h>

#include <string>

// Points HOME at a fresh temporary folder for its lifetime, so the per-user
// folders land there and never in the real user's folder.
class TemporaryHome
{
public:
    TemporaryHome();
    ~TemporaryHome();

    const juce::File& getFolder() const { return folder; }

    // Where the per-user application data lands on this platform.
    juce::File getApplicationDataFolder() const;

private:
    juce::String previousHome;
    juce::File folder;
};

std::string readBytes (const juce::File& file);
void writeBytes (const juce::File& file, const std::string& bytes);
