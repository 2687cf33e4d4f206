#pragma once

#include <juce_core/juce_core.h>

// A text that more than one thread reads and writes whole: the preset path,
// which the host's state calls use on whatever thread the host makes them and
// the menu uses on the message thread. A read hands out a copy and a write
// replaces the text, each under a short lock; the text a write replaces is let
// go after the lock, so no release of memory happens inside it.
class SharedString
{
public:
    SharedString() = default;
    SharedString (const SharedString&) = delete;
    SharedString& operator= (const SharedString&) = delete;

    SharedString& operator= (juce::String newText)
    {
        {
            const juce::SpinLock::ScopedLockType lock (textLock);
            text.swapWith (newText);
        }

        return *this;
    }

    juce::String get() const
    {
        const juce::SpinLock::ScopedLockType lock (textLock);
        return text;
    }

    operator juce::String() const { return get(); }

    void clear() { *this = juce::String(); }
    bool isEmpty() const { return get().isEmpty(); }

    friend bool operator== (const SharedString& a, const juce::String& b) { return a.get() == b; }
    friend bool operator== (const SharedString& a, const char* b) { return a.get() == b; }
    friend bool operator!= (const SharedString& a, const juce::String& b) { return ! (a == b); }
    friend bool operator!= (const SharedString& a, const char* b) { return ! (a == b); }

private:
    mutable juce::SpinLock textLock;
    juce::String text;
};
