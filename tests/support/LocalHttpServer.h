#pragma once

#include <juce_core/juce_core.h>

#include <string>

// A real HTTP server (python3's http.server) on 127.0.0.1 and a free port,
// serving the files of a temporary folder. It counts the requests it answers.
class LocalHttpServer
{
public:
    LocalHttpServer();
    ~LocalHttpServer();

    // The body served at the update path.
    void setAnswer (const std::string& body);

    // The update path's address on this server.
    std::string getUpdateAddress() const;

    // An address on this server with nothing behind it (the server answers 404).
    std::string getMissingAddress() const;

    int getRequestCount() const;

    void stop();

private:
    juce::File folder;
    juce::File servedFolder;
    juce::File requestLog;
    juce::ChildProcess process;
    int port = 0;
};
