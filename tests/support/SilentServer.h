#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <string>
#include <thread>

// Takes one connection on 127.0.0.1 and never says a word: a transfer to it
// waits until it gives up. Notices when the peer hangs up.
class SilentServer
{
public:
    SilentServer();
    ~SilentServer();

    int getPort() const { return listener.getBoundPort(); }

    // An update address on this server.
    std::string getAddress() const;

    bool hasConnection() const { return connected.load(); }

    // Waits at most the given time for the connection to arrive; true when it has.
    bool waitForConnection (int milliseconds) const;

    // Waits at most the given time for the peer to hang up; true when it has.
    bool waitForHangUp (int milliseconds) const;

    // Ends the connection from this side, which wakes a transfer waiting on it.
    void hangUp() { closing = true; }

private:
    void serve();

    juce::StreamingSocket listener;
    std::atomic<bool> connected { false }, hungUp { false }, stopping { false }, closing { false };
    std::thread worker;
};
