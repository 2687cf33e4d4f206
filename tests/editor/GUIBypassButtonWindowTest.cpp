/*
 * Opens a temporary desktop window holding a bypass button and checks, through real paint calls,
 * that switching the button off repaints the window's whole area and that its timer then stops.
 * The recorder stores the clip bounds of each paint. Paints and timer ticks need the message loop,
 * so the test runs it between steps and clears the record just before the step it measures.
 */
#include "editor/GUIBypassButton.h"
#include "tests/editor/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
    // A window that remembers which areas it was asked to paint.
    struct PaintRecorder : juce::Component
    {
        std::vector<juce::Rectangle<int>> paintedAreas;

        void paint (juce::Graphics& g) override
        {
            paintedAreas.push_back (g.getClipBounds());
            g.fillAll (juce::Colours::black);
        }

        bool paintedWhole() const
        {
            return std::find (paintedAreas.begin(), paintedAreas.end(), getLocalBounds()) != paintedAreas.end();
        }

        // A new window may be exposed more than once; wait until no paint comes for a while.
        bool settle()
        {
            // Gives up after 20 rounds, so a window that keeps painting makes the caller's
            // assertion fail instead of looping forever.
            for (int attempt = 0; attempt < 20; ++attempt)
            {
                paintedAreas.clear();
                MessageLoop::runFor (250);
                if (paintedAreas.empty())
                    return true;
            }
            return false;
        }
    };
}

TEST (GUIBypassButtonWindow, BypassOffRedrawsTheWholeWindowOnceThenTheTimerRests)
{
    PaintRecorder window;
    GUIBypassButton button;
    window.setSize (200, 100);
    window.addAndMakeVisible (button);
    button.setBounds (10, 10, 30, 35);
    window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    window.setVisible (true);
    ASSERT_TRUE (MessageLoop::runUntil ([&] { return window.paintedWhole(); }));
    ASSERT_TRUE (window.settle());

    button.setValue (1.0, juce::sendNotification);
    // The pulse must be under way before the button goes off, or the stopped timer checked below
    // would prove nothing.
    ASSERT_TRUE (MessageLoop::runUntil ([&] { return button.pulsePhase > 0.1f; }));

    window.paintedAreas.clear();
    button.setValue (0.0, juce::sendNotification);
    EXPECT_TRUE (MessageLoop::runUntil ([&] { return window.paintedWhole() && ! button.isTimerRunning(); }));

    window.removeFromDesktop();
}
