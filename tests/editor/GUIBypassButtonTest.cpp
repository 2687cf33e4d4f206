/*
 * Tests the bypass button on its own by calling its timer and mouse callbacks directly and reading
 * the opacity of the painted icon, so the pulse is checked tick by tick without waiting for real
 * time. The last test connects it to a processor's parameter and undo history, where changes
 * travel through the message loop.
 */
#include "editor/GUIBypassButton.h"
#include "editor/GUIUndoRedo.h"
#include "editor/SliderAndProcessorValueLinker.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "tests/editor/ComponentPictures.h"
#include "tests/editor/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
    const juce::Colour background (0xff1b1b1b);

    struct BypassFixture : testing::Test
    {
        GUIBypassButton button;
        juce::Component overlay;

        BypassFixture()
        {
            button.setSize (60, 60);
            button.bypassOverlay = &overlay;
        }

        // Opacity of the painted icon, read in the middle of its stem.
        int stemAlpha()
        {
            // For a 60 by 60 image this is the pixel (30, 15).
            const auto image = ComponentPictures::paint (button);
            return image.getPixelAt (image.getWidth() / 2, image.getHeight() / 4).getAlpha();
        }

        // The squared sine repeats each time the phase grows by 1. It gives 0.15 * 255, rounded to
        // 38, at phase 0 and the full 255 at phase 0.5.
        static int expectedAlpha (double phase)
        {
            const auto wave = std::sin (juce::MathConstants<double>::pi * phase);
            return juce::roundToInt ((0.15 + 0.85 * wave * wave) * 255.0);
        }
    };
}

TEST_F (BypassFixture, WhileBypassedTheIconPulsesOncePerSecond)
{
    button.setValue (1.0, juce::sendNotification);
    EXPECT_TRUE (overlay.isVisible());
    EXPECT_TRUE (button.isTimerRunning());
    EXPECT_EQ (button.getTimerInterval(), 60);
    // Switching on paints the faintest point of the pulse at once, before any tick.
    EXPECT_EQ (stemAlpha(), expectedAlpha (0.0));

    // Twenty ticks of 0.06 go past one whole pulse, so the wrap is covered: tick 17 gives 1.02,
    // which becomes 0.02. Tick 8, at 0.48, is close to the brightest point, hence the two
    // pictures.
    for (int tick = 1; tick <= 20; ++tick)
    {
        button.timerCallback();
        const auto phase = std::fmod (0.06 * tick, 1.0);
        EXPECT_NEAR (button.pulsePhase, phase, 1.0e-5) << tick;
        EXPECT_NEAR (stemAlpha(), expectedAlpha (phase), 1) << tick;

        if (tick == 8)
            ComponentPictures::write (button, "bypass-on-bright", background);
        if (tick == 17)
            ComponentPictures::write (button, "bypass-on-faint", background);
    }
}

TEST_F (BypassFixture, SwitchedOffTheIconTurnsOpaqueAndTheTimerStopsAfterOneTick)
{
    button.setValue (1.0, juce::sendNotification);
    for (int tick = 0; tick < 5; ++tick)
        button.timerCallback();
    // 0.30 after five ticks, a value that differs from the start, so a reset would be noticed.
    const auto phase = button.pulsePhase;

    button.setValue (0.0, juce::sendNotification);
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_EQ (stemAlpha(), 255);
    // Switching off leaves the timer alone; its next callback finds the button off, stops the
    // timer and does not advance the phase.
    EXPECT_TRUE (button.isTimerRunning());
    ComponentPictures::write (button, "bypass-off", background);

    button.timerCallback();
    EXPECT_FALSE (button.isTimerRunning());
    EXPECT_EQ (button.pulsePhase, phase);

    // A new pulse starts where the last one stopped.
    button.setValue (1.0, juce::sendNotification);
    button.timerCallback();
    EXPECT_NEAR (button.pulsePhase, phase + 0.06f, 1.0e-6f);
}

TEST_F (BypassFixture, WithoutAnOverlayTheButtonStillPulses)
{
    button.bypassOverlay = nullptr;
    // The press switches the button on, which is where a missing overlay has to be allowed for.
    button.mouseDown (ComponentPictures::mouseEventAt (button, { 30.0f, 30.0f }));
    button.timerCallback();
    EXPECT_NEAR (button.pulsePhase, 0.06f, 1.0e-6f);
}

TEST_F (BypassFixture, ANonSquareButtonStretchesTheIcon)
{
    button.setSize (120, 30);
    const auto image = ComponentPictures::paint (button);

    // The ring's outer edge reaches both sides at its centre height.
    const int ringCentreY = juce::roundToInt (0.555f * 30.0f);
    // The row is 17, from 0.555 * 30 = 16.65. Columns 1 and 118 lie just inside the edges of an
    // icon stretched to 120 pixels; an icon that kept its shape would leave both empty.
    EXPECT_GT (image.getPixelAt (1, ringCentreY).getAlpha(), 128);
    EXPECT_GT (image.getPixelAt (118, ringCentreY).getAlpha(), 128);
    EXPECT_EQ (image.getPixelAt (60, ringCentreY).getAlpha(), 0);  // inside the ring, below the stem
    ComponentPictures::write (button, "bypass-off-stretched", background);
}

TEST (GUIBypassButton, AClickIsWrittenToTheParameterAndRecordedAsOneUndoStep)
{
    VelmoraAudioProcessor processor;
    auto& bypass = *processor.params[ParameterSet::bypass];
    juce::Component overlay;
    GUIBypassButton button;
    button.bypassOverlay = &overlay;
    button.undoHistory = &processor.undoManager;
    SliderAndProcessorValueLinker linker (&bypass, &button);
    button.addListener (&processor.undoManager);

    button.mouseDown (ComponentPictures::mouseEventAt (button, {}));
    // The step is recorded some time after the press, so the loop has to run before the history is
    // looked at.
    EXPECT_TRUE (MessageLoop::runUntil ([&] { return processor.undoManager.hasUndoStep(); }));
    EXPECT_EQ (bypass.getValue(), 1.0f);
    // The press must add one step only, so that a single undo takes it back completely.
    EXPECT_EQ (processor.undoManager.history.size(), 1u);

    processor.undoManager.undo();
    // The undo writes the parameter at once, while the button follows only when the message loop
    // runs.
    EXPECT_EQ (bypass.getValue(), 0.0f);
    EXPECT_FALSE (processor.undoManager.hasUndoStep());

    // The linker brings the button, and with it the overlay, back in line.
    EXPECT_TRUE (MessageLoop::runUntil ([&] { return button.getValue() == 0.0; }));
    EXPECT_FALSE (overlay.isVisible());

    button.removeListener (&processor.undoManager);
}
