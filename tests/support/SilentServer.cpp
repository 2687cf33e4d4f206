/*
 * Accepts one connection on a worker thread, discards whatever arrives and reports its state
 * through atomic flags. The waiting methods poll those flags, while the destructor and hangUp()
 * set others that end the loop in serve().
 */
#include "tests/support/SilentServer.h"

#include <chrono>
#include <functional>
#include <memory>

namespace
{
    bool waitFor (const std::atomic<bool>& flag, int milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
        while (! flag.load() && juce::Time::getMillisecondCounter() < end)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        return flag.load();
    }
}

SilentServer::SilentServer()
{
    listener.createListener (0, "127.0.0.1");
    worker = std::thread ([this] { serve(); });
}

SilentServer::~SilentServer()
{
    // The flag ends the loop of an accepted connection and closing the listener ends the wait for
    // one; without both, join() could block for good.
    stopping = true;
    listener.close();
    worker.join();
}

std::string SilentServer::getAddress() const
{
    return "http://127.0.0.1:" + std::to_string (getPort()) + "/velmora/support-new-version/";
}

bool SilentServer::waitForConnection (int milliseconds) const { return waitFor (connected, milliseconds); }

bool SilentServer::waitForHangUp (int milliseconds) const { return waitFor (hungUp, milliseconds); }

void SilentServer::serve()
{
    std::unique_ptr<juce::StreamingSocket> connection (listener.waitForNextConnection());
    if (connection == nullptr)
        return;

    connected = true;
    char buffer[1024];

    while (! stopping && ! closing)
    {
        const auto ready = connection->waitUntilReady (true, 20);
        // Readable with nothing to read means the peer closed; a timeout gives 0 and the flags are
        // checked again.
        if (ready < 0 || (ready > 0 && connection->read (buffer, sizeof (buffer), false) <= 0))
        {
            hungUp = true;
            return;
        }
    }

    connection->close();
}
