#pragma once

#include <juce_core/juce_core.h>

// The built velmora-host run as a user runs it, with its output and exit code.
struct CommandRun
{
    int exitCode = -1;
    juce::String output;
};

inline CommandRun runHost (const juce::StringArray& arguments, int timeoutMilliseconds = 60000)
{
    juce::StringArray command { VELMORA_HOST_EXECUTABLE };
    command.addArray (arguments);

    juce::ChildProcess process;
    CommandRun run;
    if (! process.start (command))
        return run;

    run.output = process.readAllProcessOutput();
    process.waitForProcessToFinish (timeoutMilliseconds);
    run.exitCode = (int) process.getExitCode();
    return run;
}
