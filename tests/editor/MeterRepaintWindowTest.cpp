// The meters repaint only what moved. Shown in a real window, because JUCE
// repaints a moved child (the peak readout) only when it is on screen; the
// repaints are followed by a RepaintedScreen, so that what they leave can be
// compared with a drawing of the whole.

#include "tests/editor/MeterFeed.h"
#include "tests/editor/MeterFixture.h"
#include "tests/editor/PluginEditorFixture.h"
#include "tests/editor/RepaintedScreen.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    // Puts a component on the desktop for the scope, as a window of its own.
    struct ScopedOnDesktop
    {
        explicit ScopedOnDesktop (Component& c) : component (c)
        {
            component.setTopLeftPosition (20, 20);
            component.addToDesktop (ComponentPeer::windowIsTemporary);
            component.setVisible (true);
        }

        ~ScopedOnDesktop() { component.removeFromDesktop(); }

        Component& component;
    };

    // The meter in a window of its own.
    struct MeterOnScreen : MeterTest
    {
        ScopedOnDesktop onDesktop { parent };
    };

    using EditorOnScreen = PluginEditorTest;
}

TEST_F (MeterOnScreen, RedrawingOnlyWhatMovedLeavesWhatAFullDrawingShows)
{
    RepaintedScreen screen (parent);
    meter.repaintWhatChanged();
    screen.drawFrame();

    // Level bar and reduction bar up, down and across label thresholds; each
    // deeper reduction moves the held line, and the line stays while it is held.
    struct Case { double level; float reduction; };
    const Case cases[] = {
        { 0.7, 0.0f }, { 0.9, 0.1f }, { 0.5, 0.3f }, { 0.45, 0.12f }, { 1.0, 0.0f },
        { 0.0, 0.0f }, { 0.62, 0.05f }, { 0.62, 0.5f }, { 0.2, 0.49f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (String (c.level) + " / " + String (c.reduction));
        meter.slider.setValue (c.level, dontSendNotification);
        meter.reductionLevel = c.reduction;
        meter.repaintWhatChanged();

        for (const auto& area : screen.pendingAreas())
            EXPECT_FALSE (area.contains (meter.getBounds())) << "the whole meter was asked for";

        // A second frame takes what the first one asked for (the readout follows the line).
        screen.drawFrame();
        screen.drawFrame();
        EXPECT_EQ (screen.pixelsDifferingFromFullDrawing(), 0);
    }

    savePicture (screen.picture(), "fader-with-meter-after-redrawn-strips");

    // Once the hold is over, the line and its readout are wiped on the next redraw ...
    meter.reductionLevel = 0.0f;
    meter.repaintWhatChanged();
    screen.drawFrame();
    meter.agePeakBy (3100);
    meter.repaintWhatChanged();
    screen.drawFrame();
    screen.drawFrame();
    EXPECT_EQ (screen.pixelsDifferingFromFullDrawing(), 0);
    EXPECT_EQ (meter.peakReductionDb, 0.0f);

    // ... and a meter with nothing moving and nothing held asks for nothing.
    meter.repaintWhatChanged();
    EXPECT_TRUE (screen.pendingAreas().isEmpty());
}

TEST_F (EditorOnScreen, MeterTicksRedrawOnlyTheMetersAndLeaveWhatAFullDrawingShows)
{
    MeterFeed feed (processor);
    auto& e = openEditor();
    const ScopedOnDesktop onDesktop (e);
    RepaintedScreen screen (e);
    screen.drawFrame();

    // The knob, and the meter with its peak readout, which stands beside the
    // held line and may reach past the meter's right edge and bottom.
    const auto knob = e.processingKnob.getBounds();
    const auto meter = e.outputMeter.getBounds().expanded (1).withRight (e.getWidth())
                           .withTrimmedBottom (-e.outputMeter.getWidth() / 2);
    const auto onlyMeters = [&]
    {
        for (const auto& area : screen.pendingAreas())
            if (! knob.contains (area) && ! meter.contains (area))
                return false;
        return true;
    };

    // Jumps up, eased falls, silence, and a held reduction last.
    struct Step { float gain, input, detected; };
    const Step steps[] = {
        { 1.0f, 0.5f, 0.5f },  { 1.0f, 0.2f, 0.05f }, { 1.0f, 0.9f, 0.9f }, { 1.0f, 0.01f, 0.3f },
        { 1.0f, 0.0f, 0.0f },  { 1.0f, 0.4f, 0.7f },  { 0.5f, 0.4f, 0.7f }, { 0.7f, 0.1f, 0.2f },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (juce::String (step.gain) + " / " + juce::String (step.input) + " / " + juce::String (step.detected));
        feed.pushAll (step.gain, step.input, step.detected);
        e.timerCallback();
        EXPECT_TRUE (onlyMeters());

        // The second frame takes what the first one asked for (the peak readout).
        screen.drawFrame();
        screen.drawFrame();
        EXPECT_EQ (screen.pixelsDifferingFromFullDrawing(), 0);
    }

    savePicture (screen.picture(), "editor-after-meter-ticks");
}
