#include "support/VersionChecker.h"
#include "support/Enums.h"
#include "support/UpdateCheckThreads.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace
{
    // The request must end by itself even when the update host stops answering:
    // the module's shutdown waits for the checks still running, and an abandoned
    // one ends at the next progress call, these limits being the last resort.
    constexpr long connectTimeoutSeconds = 10;
    constexpr long totalTimeoutSeconds = 30;

    constexpr double recordLifetimeDays = 0.5;

    // The editor and the about page may check at the same time; libcurl's global
    // initialisation and clean-up are not thread-safe, and the record is shared.
    std::mutex checkMutex;

    struct AnswerParts
    {
        std::string version, update, notice;
    };

    bool isAsciiDigit (char c)
    {
        return c >= '0' && c <= '9';
    }

    // A record dated in the future (a clock set back, or a file written so) is
    // stale too: otherwise no check would run again until that date.
    bool isRecordStale (const juce::File& record)
    {
        const auto ageMs = juce::Time::currentTimeMillis() - record.getLastModificationTime().toMilliseconds();
        return ageMs < 0 || (double) ageMs * 0.001 / 86400.0 > recordLifetimeDays;
    }

    AnswerParts readRecord (const juce::File& record)
    {
        juce::StringArray lines;
        record.readLines (lines);
        return { lines[0].toStdString(), lines[1].toStdString(), lines[2].toStdString() };
    }

    void writeRecord (const juce::File& record, const AnswerParts& parts)
    {
        const auto text = parts.version + "\n" + parts.update + "\n" + parts.notice;
        record.replaceWithText (juce::String (text), false, false, "\r\n");
    }

    // Line 0 is the version, line 1 the update text; later lines are joined without separators.
    AnswerParts splitAnswer (const char* answer)
    {
        AnswerParts parts;
        int line = 0;

        for (auto* c = answer; *c != 0; ++c)
        {
            if (*c == '\r')
                continue;

            if (*c == '\n')
                ++line;
            else
                (line == 0 ? parts.version : line == 1 ? parts.update : parts.notice) += *c;
        }

        return parts;
    }

    bool isSuccessStatus (CURL* handle)
    {
        long status = 0;
        curl_easy_getinfo (handle, CURLINFO_RESPONSE_CODE, &status);
        return status >= 200 && status < 300;
    }

    // Called by libcurl during the transfer, at least once a second: a non-zero
    // result ends it, which an abandoned check needs.
    int giveUpWhenAbandoned (void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        return UpdateCheckThreads::areAbandoned() ? 1 : 0;
    }

    bool fetch (const std::string& updateAddress, AnswerParts& parts)
    {
        ResponseBuffer buffer;
        buffer.data = static_cast<char*> (std::malloc (1));

        if (buffer.data == nullptr)
            return false;

        buffer.data[0] = 0;
        bool succeeded = false;
        curl_global_init (CURL_GLOBAL_ALL);

        if (auto* handle = curl_easy_init())
        {
            curl_easy_setopt (handle, CURLOPT_URL, updateAddress.c_str());
            curl_easy_setopt (handle, CURLOPT_WRITEFUNCTION, WriteMemoryCallback);
            curl_easy_setopt (handle, CURLOPT_WRITEDATA, &buffer);
            curl_easy_setopt (handle, CURLOPT_USERAGENT, "libcurl-agent/1.0");
            curl_easy_setopt (handle, CURLOPT_CONNECTTIMEOUT, connectTimeoutSeconds);
            curl_easy_setopt (handle, CURLOPT_TIMEOUT, totalTimeoutSeconds);
            // Time-outs must not be signalled: the host owns this process's signals.
            curl_easy_setopt (handle, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt (handle, CURLOPT_XFERINFOFUNCTION, giveUpWhenAbandoned);
            curl_easy_setopt (handle, CURLOPT_NOPROGRESS, 0L);

            succeeded = curl_easy_perform (handle) == CURLE_OK && isSuccessStatus (handle);

            if (succeeded)
                parts = splitAnswer (buffer.data);

            curl_easy_cleanup (handle);
        }

        std::free (buffer.data);
        curl_global_cleanup();
        return succeeded;
    }

    // "1..2." gives "1", "0", "2": an empty part counts as 0, a trailing empty one is dropped.
    std::vector<std::string> splitVersionParts (const std::string& text)
    {
        std::vector<std::string> parts;
        std::string current;

        for (auto c : text)
        {
            if (c == '.')
            {
                parts.push_back (current.empty() ? "0" : current);
                current.clear();
            }
            else
            {
                current += c;
            }
        }

        if (! current.empty())
            parts.push_back (current);

        return parts;
    }

    // Reads the part's leading number as std::stoi would (white space, a sign, digits).
    // A part without digits counts as 0; false when the number does not fit an int.
    bool readVersionPart (const std::string& part, long long& value)
    {
        errno = 0;
        char* end = nullptr;
        value = std::strtoll (part.c_str(), &end, 10);

        if (end == part.c_str())
            value = 0;

        return errno != ERANGE && value >= INT_MIN && value <= INT_MAX;
    }
}

void trim (std::string& text)
{
    const auto isSpace = [] (char c) { return std::isspace ((unsigned char) c) != 0; };
    text.erase (std::find_if_not (text.rbegin(), text.rend(), isSpace).base(), text.end());
    text.erase (text.begin(), std::find_if_not (text.begin(), text.end(), isSpace));
}

size_t WriteMemoryCallback (void* contents, size_t size, size_t count, void* userData)
{
    const auto realSize = size * count;
    auto& buffer = *static_cast<ResponseBuffer*> (userData);

    if (buffer.size + realSize > VersionChecker::maxAnswerBytes)
        return 0;

    auto* grown = static_cast<char*> (std::realloc (buffer.data, buffer.size + realSize + 1));

    if (grown == nullptr)
    {
        std::printf ("not enough memory (realloc returned NULL)\n");
        return 0;
    }

    buffer.data = grown;
    std::memcpy (buffer.data + buffer.size, contents, realSize);
    buffer.size += realSize;
    buffer.data[buffer.size] = 0;
    return realSize;
}

juce::File VersionChecker::getVerCheckFile()
{
    return Enums::getCorvanelFolder ("Velmora").getChildFile (juce::String (".") + "vercheck");
}

NewestVersionInfo VersionChecker::getNewestVersion()
{
    return getNewestVersion (VELMORA_UPDATE_URL);
}

NewestVersionInfo VersionChecker::getNewestVersion (const std::string& updateAddress)
{
    const std::lock_guard<std::mutex> lock (checkMutex);

    if (UpdateCheckThreads::areAbandoned())
        return {};

    auto record = getVerCheckFile();
    const bool isMissing = ! record.existsAsFile();

    if (isMissing)
        record.create();

    AnswerParts parts;

    if (isMissing || isRecordStale (record))
    {
        // A failed fetch leaves the record as it was.
        if (! fetch (updateAddress, parts))
            return {};

        writeRecord (record, parts);
    }
    else
    {
        parts = readRecord (record);
    }

    return { getVersionIntFromString (parts.version), parts.update, parts.notice };
}

int VersionChecker::getVersionIntFromString (std::string text)
{
    trim (text);
    text.erase (text.begin(), std::find_if (text.begin(), text.end(), isAsciiDigit));
    trim (text);

    const auto parts = splitVersionParts (text);

    // From a fifth part on, the place values no longer fit an int.
    if (parts.empty() || parts.size() > 4)
        return 0;

    long long multiplier = 1;

    for (size_t i = 1; i < parts.size(); ++i)
        multiplier *= 1000;

    long long total = 0;

    for (auto& part : parts)
    {
        long long value = 0;

        if (! readVersionPart (part, value))
            return 0;

        total += value * multiplier;
        multiplier /= 1000;
    }

    return total >= INT_MIN && total <= INT_MAX ? (int) total : 0;
}
