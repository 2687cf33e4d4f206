#include "editor/GUIBypassButton.h"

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
    };

    void runFor (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }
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

    button.setValue (1.0, juce::sendNotification);
    runFor (300);
    window.paintedAreas.clear();

    // While it pulses, only the button is redrawn.
    runFor (300);
    EXPECT_FALSE (window.paintedAreas.empty());
    for (const auto& area : window.paintedAreas)
        EXPECT_TRUE (button.getBounds().contains (area)) << area.toString();

    window.paintedAreas.clear();
    button.setValue (0.0, juce::sendNotification);
    runFor (300);
    EXPECT_FALSE (button.isTimerRunning());
    EXPECT_NE (std::find (window.paintedAreas.begin(), window.paintedAreas.end(), window.getLocalBounds()),
               window.paintedAreas.end());

    window.removeFromDesktop();
}
