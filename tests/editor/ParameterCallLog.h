#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <ostream>
#include <vector>

// Records what a processor tells its listeners about its parameters, in order:
// gesture begins and ends and value changes, as a host would hear them.
class ParameterCallLog : private juce::AudioProcessorListener
{
public:
    enum Kind { gestureBegin, valueChanged, gestureEnd };

    struct Call
    {
        Kind kind;
        int index;
        float value;  // valueChanged only

        bool operator== (const Call& other) const;
    };

    explicit ParameterCallLog (juce::AudioProcessor&);
    ~ParameterCallLog() override;

    void clear() { calls.clear(); }

    // Runs the message loop until the condition holds, for at most a second:
    // a text box tells its listeners asynchronously.
    static void waitFor (const std::function<bool()>& condition);
    void waitForCalls (size_t count);

    std::vector<Call> calls;

private:
    juce::AudioProcessor& processor;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;
};

std::ostream& operator<< (std::ostream&, const ParameterCallLog::Call&);
