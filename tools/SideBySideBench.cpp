/*
 * Owns the loaded plug-ins, renders the same input through each in turn and reduces the timings to
 * medians and ratios. Plug-ins are added first, then run collects the timings and its results go
 * to formatTable. The input is held by reference and must outlive the bench, while one work buffer
 * serves all the passes.
 */
#include "SideBySideBench.h"

#include <algorithm>

namespace
{
// Sorts its own copy, so the stored timings keep their round order. {4, 1, 3, 2} gives 0.5 * (2 +
// 3) = 2.5. The vector must not be empty.
double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    const auto middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}
}

SideBySideBench::SideBySideBench (const juce::AudioBuffer<float>& inputToRender, double inputSampleRate)
    : input (inputToRender), sampleRate (inputSampleRate), work (inputToRender)
{
}

void SideBySideBench::add (std::unique_ptr<PluginHost> plugin, const juce::String& label)
{
    entries.push_back ({ std::move (plugin), label, {} });
}

double SideBySideBench::renderNanosecondsPerFrame (PluginHost& plugin)
{
    // render overwrites its buffer, so each pass needs a fresh copy; true avoids reallocating it.
    work.makeCopyOf (input, true);
    const auto timeInside = plugin.render (work);
    return (double) timeInside.count() / (double) input.getNumSamples();
}

std::vector<SideBySideBench::Result> SideBySideBench::run (int rounds)
{
    jassert (rounds >= 1 && ! entries.empty());

    for (auto& entry : entries)
    {
        renderNanosecondsPerFrame (*entry.plugin);
        entry.nanosecondsPerFrame.clear();
    }

    const auto count = entries.size();
    for (size_t round = 0; round < (size_t) rounds; ++round)
    {
        for (size_t turn = 0; turn < count; ++turn)
        {
            // With three plug-ins the rounds go 0 1 2, then 1 2 0, then 2 0 1.
            auto& entry = entries[(round + turn) % count];
            entry.nanosecondsPerFrame.push_back (renderNanosecondsPerFrame (*entry.plugin));
        }
    }

    const auto firstMedian = median (entries.front().nanosecondsPerFrame);
    std::vector<Result> results;

    for (const auto& entry : entries)
    {
        Result result;
        result.label = entry.label;
        result.nanosecondsPerFrame = median (entry.nanosecondsPerFrame);
        // 100 ns per frame at 48000 Hz is 4.8 ms per second of audio, about 208 times real time.
        result.realTimeFactor = 1.0e9 / (result.nanosecondsPerFrame * sampleRate);
        result.ratioToFirst = result.nanosecondsPerFrame / firstMedian;
        results.push_back (result);
    }

    return results;
}

juce::StringArray SideBySideBench::formatTable (const std::vector<Result>& results)
{
    // 7 is the length of the heading "plug-in".
    int labelWidth = 7;
    for (const auto& result : results)
        labelWidth = std::max (labelWidth, result.label.length());

    juce::StringArray lines;
    lines.add ("#   " + juce::String ("plug-in").paddedRight (' ', labelWidth) + "   ns/frame   real-time    ratio");

    int number = 0;
    for (const auto& result : results)
        lines.add (juce::String (++number).paddedRight (' ', 4)
                   + result.label.paddedRight (' ', labelWidth)
                   + juce::String (result.nanosecondsPerFrame, 1).paddedLeft (' ', 11)
                   + (juce::String (juce::roundToInt (result.realTimeFactor)) + "x").paddedLeft (' ', 12)
                   + juce::String (result.ratioToFirst, 2).paddedLeft (' ', 9));

    return lines;
}
