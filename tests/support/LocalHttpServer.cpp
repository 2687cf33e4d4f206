/*
 * Runs a python3 child process as the HTTP server and talks to it through files and one line of
 * output. The constructor waits for the port line, setAnswer() changes the page on disk that later
 * requests get, and getRequestCount() reads the log the child appends to.
 */
#include "tests/support/LocalHttpServer.h"

#include <gtest/gtest.h>

namespace
{
    // Binds port 0 so the system picks a free one, prints it, then serves
    // argv[1] and logs each request line to argv[2].
    const char* const serverScript = R"(
import http.server, sys
served, log = sys.argv[1], sys.argv[2]
class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=served, **kwargs)
    def log_message(self, format, *args):
        with open(log, "a") as f:
            f.write(self.requestline + "\n")
server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
)";

    // The trailing slash matters: the handler answers a folder address without it by a redirect,
    // which would add a second request to the log.
    const char* const updatePath = "velmora/support-new-version/";

    int readPortLine (juce::ChildProcess& process)
    {
        std::string line;
        char c = 0;

        // Blocks until the newline, or until the output ends because python3 exited early; the
        // empty line then gives 0, which the constructor reports.
        while (process.readProcessOutput (&c, 1) == 1 && c != '\n')
            line += c;

        return std::atoi (line.c_str());
    }
}

LocalHttpServer::LocalHttpServer()
    : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                  .getChildFile ("velmora-http-" + juce::Uuid().toString())), // unique across parallel tests
      servedFolder (folder.getChildFile ("served")),
      requestLog (folder.getChildFile ("requests.log"))
{
    servedFolder.createDirectory();
    requestLog.create();

    const juce::StringArray command { "python3", "-c", serverScript,
                                      servedFolder.getFullPathName(), requestLog.getFullPathName() };

    if (process.start (command, juce::ChildProcess::wantStdOut))
        port = readPortLine (process);

    EXPECT_GT (port, 0) << "the local HTTP server did not start";
}

LocalHttpServer::~LocalHttpServer()
{
    // The child must be gone before its folder is deleted; after an earlier stop() this call does
    // nothing.
    stop();
    folder.deleteRecursively();
}

void LocalHttpServer::stop()
{
    if (process.isRunning())
    {
        process.kill();
        process.waitForProcessToFinish (5000);
    }
}

void LocalHttpServer::setAnswer (const std::string& body)
{
    // The handler serves a folder's index.html when the address ends at the folder.
    auto page = servedFolder.getChildFile (updatePath).getChildFile ("index.html");
    page.getParentDirectory().createDirectory();
    page.replaceWithData (body.data(), body.size());
}

std::string LocalHttpServer::getUpdateAddress() const
{
    return "http://127.0.0.1:" + std::to_string (port) + "/" + updatePath;
}

std::string LocalHttpServer::getMissingAddress() const
{
    return "http://127.0.0.1:" + std::to_string (port) + "/nothing-here/";
}

int LocalHttpServer::getRequestCount() const
{
    juce::StringArray lines;
    requestLog.readLines (lines);
    lines.removeEmptyStrings();
    return lines.size();
}
