#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

// The threads the update checks run on. None of them may outlive the module: a
// host unloads it once it has let go of the last instance, and a thread still
// waiting in a transfer would then return into code that is gone. So JUCE's
// shutdown of the module (when the last instance goes, before any unload)
// abandons the transfers still running and waits for their threads. An
// abandoned check gives up at the transfer's next progress call (about a
// second at most) and writes nothing.
class UpdateCheckThreads : private juce::DeletedAtShutdown
{
public:
    // Runs check on a thread of its own. Message thread only.
    static void start (std::function<void()> check);

    // True while the module shuts down: a transfer still running gives up.
    static bool areAbandoned() noexcept { return abandoned.load(); }

    // Abandons the checks still running and waits for their threads; the next
    // start begins afresh. JUCE's shutdown does this through the destructor.
    static void abandonAll();

    ~UpdateCheckThreads() override;

    JUCE_DECLARE_SINGLETON (UpdateCheckThreads, false)

private:
    UpdateCheckThreads() = default;

    struct Worker
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    void joinFinished();
    void joinAll();

    static std::atomic<bool> abandoned;
    std::mutex mutex;
    std::list<Worker> workers;

    JUCE_DECLARE_NON_COPYABLE (UpdateCheckThreads)
};
