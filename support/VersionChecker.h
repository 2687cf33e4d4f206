#pragma once

#include <juce_core/juce_core.h>

#include <string>

// The result of an update check.
struct NewestVersionInfo
{
    int versionNumber = 0;      // 0 when there is no answer
    std::string updateText;     // second line of the answer
    std::string noticeText;     // the rest of the answer
};

// Where a transfer collects the answer: a malloc'd block, always NUL-terminated.
struct ResponseBuffer
{
    char* data = nullptr;
    size_t size = 0;            // bytes received, without the terminator
};

// Removes leading and trailing white space (isspace in the C locale).
void trim (std::string& text);

// libcurl write callback appending to the ResponseBuffer in userData. Refuses
// (returns 0, which ends the transfer) once the answer would pass
// VersionChecker::maxAnswerBytes.
size_t WriteMemoryCallback (void* contents, size_t size, size_t count, void* userData);

// Asks the maker's update host for the newest version, keeping the answer for
// twelve hours in a record file in the product folder. Blocking: call it from a
// worker thread. Failures are silent and give {0, "", ""}.
class VersionChecker
{
public:
    VersionChecker() = delete;

    static constexpr size_t maxAnswerBytes = 8192;

    // Checks against the update address the plug-in was built with.
    static NewestVersionInfo getNewestVersion();

    // Checks against the given address (the build's own one in the plug-in).
    static NewestVersionInfo getNewestVersion (const std::string& updateAddress);

    static juce::File getVerCheckFile();

    // "1.0.3" gives 1000003: up to four dot-separated parts, 1000 per place.
    // Text no version can be read from, or one that does not fit an int, gives 0.
    static int getVersionIntFromString (std::string text);
};
