// Unloading the bundle while the editor's update check is stuck on the network:
// the module's shutdown must not leave the check's thread behind, since it would
// return into code that is no longer there. The check is sent, through libcurl's
// proxy setting, to a server on 127.0.0.1 that takes the connection and never
// answers. Each test makes and ends JUCE itself: ending it is what unloads the
// bundle, as when a JUCE host quits. A GCC build of the module may stay mapped
// after the unload (its unique symbols forbid unmapping), so what the test
// holds to is the thread: its transfer must be over when the unload returns.

#include "PluginHost.h"
#include "tests/support/SilentServer.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace
{
// Sets an environment variable for the test's lifetime.
class ScopedVariable
{
public:
    ScopedVariable (const char* nameToSet, const juce::String& value) : name (nameToSet)
    {
        if (const auto* old = std::getenv (name))
            previous = old;
        wasSet = std::getenv (name) != nullptr;
        setenv (name, value.toRawUTF8(), 1);
    }

    ~ScopedVariable()
    {
        if (wasSet)
            setenv (name, previous.toRawUTF8(), 1);
        else
            unsetenv (name);
    }

private:
    const char* name;
    juce::String previous;
    bool wasSet = false;
};

juce::File bundle()
{
    return juce::File (VELMORA_VST3_MODULE_FOLDER).getParentDirectory().getParentDirectory();
}

bool isModuleMapped()
{
    return juce::File ("/proc/self/maps").loadFileAsString().contains ("/Velmora.so");
}
}

TEST (ModuleUnload, WaitsForAnUpdateCheckThatTheNetworkKeepsWaiting)
{
    TemporaryHome home;
    const auto product = home.getApplicationDataFolder().getChildFile ("Corvanel").getChildFile ("Velmora");
    ASSERT_TRUE (product.createDirectory());
    ASSERT_TRUE (product.getChildFile ("settings.txt").replaceWithText ("uiscale:0.52\ncheckforupdates:1"));

    SilentServer server;
    const auto proxy = "http://127.0.0.1:" + juce::String (server.getPort());
    ScopedVariable httpsProxy ("https_proxy", proxy), upperProxy ("HTTPS_PROXY", proxy),
        noProxy ("no_proxy", ""), upperNoProxy ("NO_PROXY", "");

    using Clock = std::chrono::steady_clock;
    Clock::time_point unloadStart;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        juce::String error;
        auto host = PluginHost::load (bundle(), {}, error);
        ASSERT_NE (host, nullptr) << error;

        std::unique_ptr<juce::AudioProcessorEditor> editor (host->getPlugin().createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        ASSERT_TRUE (server.waitForConnection (20000)) << "the editor's check never reached the server";

        unloadStart = Clock::now();
        editor.reset();
        host.reset();
    }
    const auto unloadTime = Clock::now() - unloadStart;

    // The check had ended when the unload returned: its connection is gone.
    EXPECT_TRUE (server.waitForHangUp (500));
    // Far below the transfer's own 30 s limit: the check was abandoned, not waited out.
    EXPECT_LT (unloadTime, std::chrono::seconds (15));
    std::cout << "unloaded in " << std::chrono::duration_cast<std::chrono::milliseconds> (unloadTime).count() << " ms, "
              << (isModuleMapped() ? "module still mapped" : "module unmapped") << "\n";

    // A thread left behind would wake now, in code that may be gone.
    server.hangUp();
    std::this_thread::sleep_for (std::chrono::milliseconds (500));
}
