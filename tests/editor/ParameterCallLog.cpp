/*
 * Appends one entry per listener callback to a single list, so the order of the entries is the
 * order of the calls. A test acts on the processor, lets the message loop run through one of the
 * waits, then compares or prints the entries.
 */
#include "ParameterCallLog.h"

bool ParameterCallLog::Call::operator== (const Call& other) const
{
    // The value counts for value changes alone: two gestureBegin entries for index 3 are equal
    // even with values 0.0 and 0.5.
    return kind == other.kind && index == other.index
           && (kind != valueChanged || juce::approximatelyEqual (value, other.value));
}

ParameterCallLog::ParameterCallLog (juce::AudioProcessor& processorToHear) : processor (processorToHear)
{
    processor.addListener (this);
}

ParameterCallLog::~ParameterCallLog()
{
    // The processor is held by reference, so it has to outlive the log.
    processor.removeListener (this);
}

void ParameterCallLog::waitFor (const std::function<bool()>& condition)
{
    const auto giveUpAt = juce::Time::getMillisecondCounter() + 1000;

    // Running out of time ends the wait silently, so the caller still has to check what it waited
    // for.
    while (! condition() && juce::Time::getMillisecondCounter() < giveUpAt)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
}

void ParameterCallLog::waitForCalls (size_t count)
{
    waitFor ([this, count] { return calls.size() >= count; });
}

void ParameterCallLog::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value)
{
    calls.push_back ({ valueChanged, index, value });
}

void ParameterCallLog::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    calls.push_back ({ gestureBegin, index, 0.0f });
}

void ParameterCallLog::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    calls.push_back ({ gestureEnd, index, 0.0f });
}

std::ostream& operator<< (std::ostream& out, const ParameterCallLog::Call& call)
{
    // Indexed by Kind, so the order here must follow the enum.
    const char* kinds[] = { "begin", "value", "end" };
    return out << kinds[call.kind] << "(" << call.index << (call.kind == ParameterCallLog::valueChanged ? ", " + std::to_string (call.value) : std::string()) << ")";
}
