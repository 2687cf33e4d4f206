#include "support/UpdateCheckThreads.h"
#include "support/VersionChecker.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/SilentServer.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <atomic>

namespace
{
    struct CheckResult
    {
        std::atomic<bool> done { false };
        NewestVersionInfo info;
    };

    void startCheck (CheckResult& result, const std::string& address)
    {
        UpdateCheckThreads::start ([&result, address] {
            result.info = VersionChecker::getNewestVersion (address);
            result.done = true;
        });
    }
}

// What the module's shutdown does: a check stuck on the network gives up, its
// thread has ended when the call returns, and the record stays as it was.
TEST (UpdateCheckThreads, AbandoningEndsAStuckCheckAndTheNextOneRunsAgain)
{
    TemporaryHome home;
    SilentServer silent;
    CheckResult stuck;
    startCheck (stuck, silent.getAddress());
    ASSERT_TRUE (silent.waitForConnection (10000));

    UpdateCheckThreads::abandonAll();

    EXPECT_TRUE (stuck.done.load());
    EXPECT_EQ (stuck.info.versionNumber, 0);
    EXPECT_TRUE (silent.waitForHangUp (500));
    EXPECT_EQ (readBytes (VersionChecker::getVerCheckFile()), "");

    // Checks after it run as usual.
    LocalHttpServer server;
    server.setAnswer ("1.0.4\nNew\n");
    VersionChecker::getVerCheckFile().deleteFile();
    CheckResult later;
    startCheck (later, server.getUpdateAddress());
    const auto end = juce::Time::getMillisecondCounter() + 10000;
    while (! later.done.load() && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep (10);

    EXPECT_EQ (later.info.versionNumber, 1000004);
    UpdateCheckThreads::abandonAll();
}
