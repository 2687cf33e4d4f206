#pragma once

#include "PluginHost.h"

#include <vector>

// Times several loaded plug-ins on the same input, side by side. Each round
// renders the whole input through every plug-in in turn, so that whatever else
// the machine does weighs on them alike; only the time inside each plug-in's
// processBlock counts. The order of the plug-ins moves on by one each round,
// so that none always runs straight after another.
class SideBySideBench
{
public:
    struct Result
    {
        juce::String label;
        double nanosecondsPerFrame = 0.0; // median of the rounds
        double realTimeFactor = 0.0;      // seconds of audio per second inside processBlock, at the median
        double ratioToFirst = 0.0;        // nanosecondsPerFrame over the first plug-in's
    };

    SideBySideBench (const juce::AudioBuffer<float>& input, double sampleRate);

    // label names the plug-in and its settings in the table.
    void add (std::unique_ptr<PluginHost> plugin, const juce::String& label);

    // One untimed pass per plug-in first, in which the plug-ins are prepared and
    // their parameters settle, then rounds timed rounds. rounds must be at least 1.
    std::vector<Result> run (int rounds);

    // One row per plug-in, numbered, in the order they were added.
    static juce::StringArray formatTable (const std::vector<Result>& results);

private:
    double renderNanosecondsPerFrame (PluginHost& plugin);

    struct Entry
    {
        std::unique_ptr<PluginHost> plugin;
        juce::String label;
        std::vector<double> nanosecondsPerFrame; // one per round
    };

    const juce::AudioBuffer<float>& input;
    double sampleRate;
    juce::AudioBuffer<float> work;
    std::vector<Entry> entries;
};
