#pragma once

#include "PluginHost.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Opens a hosted plug-in's editor in a top-level window the way a DAW does,
// while a separate audio thread runs a looped input through the plug-in in
// real time, so that its meters move.
class EditorSession
{
public:
    // input: the audio looped through the plug-in (the host's channel count).
    EditorSession (PluginHost&, juce::AudioBuffer<float> input);
    ~EditorSession();

    // Opens the editor in a window on the desktop; false when the plug-in has none.
    bool open();
    void close();

    // Runs the message loop for the given time, as the host's event loop would.
    static void runFor (int milliseconds);

    // The share of one core the message thread spent running the loop for
    // the given time (its own CPU time, CLOCK_THREAD_CPUTIME_ID).
    static double measureMessageThreadLoad (int milliseconds);

    // The window as the screen shows it (editor and all; from the X server on
    // Linux, through GDI on Windows), or an invalid image when there is no screen.
    juce::Image grabWindow() const;

    juce::Rectangle<int> getEditorBounds() const;

private:
    class AudioThread;

    PluginHost& host;
    std::unique_ptr<AudioThread> audioThread;
    std::unique_ptr<juce::DocumentWindow> window;
};
