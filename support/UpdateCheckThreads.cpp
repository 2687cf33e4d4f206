/*
 * Gives each update check its own thread, listed with a flag that the thread sets when done. start
 * joins the finished ones before adding another, while shutdown joins them all. A check must not
 * call start or abandonAll, because joinAll holds the mutex while it waits.
 */
#include "support/UpdateCheckThreads.h"

JUCE_IMPLEMENT_SINGLETON (UpdateCheckThreads)

std::atomic<bool> UpdateCheckThreads::abandoned { false };

void UpdateCheckThreads::start (std::function<void()> check)
{
    auto& threads = *getInstance();
    // Takes the mutex itself, so it has to return before the lock below.
    threads.joinFinished();

    auto finished = std::make_shared<std::atomic<bool>> (false);
    const std::lock_guard<std::mutex> lock (threads.mutex);
    threads.workers.push_back ({ std::thread ([check = std::move (check), finished]
                                              {
                                                  check();
                                                  finished->store (true);
                                              }),
                                 finished });
}

void UpdateCheckThreads::abandonAll()
{
    if (auto* threads = getInstanceWithoutCreating())
        threads->joinAll();
}

UpdateCheckThreads::~UpdateCheckThreads()
{
    joinAll();
    clearSingletonInstance();
}

// Threads whose check has returned end at once; joining them keeps the list short.
void UpdateCheckThreads::joinFinished()
{
    const std::lock_guard<std::mutex> lock (mutex);

    for (auto worker = workers.begin(); worker != workers.end();)
    {
        if (! worker->finished->load())
        {
            ++worker;
            continue;
        }

        worker->thread.join();
        // Erased only after the join, since destroying a joinable std::thread terminates the
        // process.
        worker = workers.erase (worker);
    }
}

void UpdateCheckThreads::joinAll()
{
    const std::lock_guard<std::mutex> lock (mutex);
    // Raised before the joins so running transfers give up, and lowered only once none is left to
    // read it.
    abandoned = true;

    for (auto& worker : workers)
        worker.thread.join();

    workers.clear();
    abandoned = false;
}
