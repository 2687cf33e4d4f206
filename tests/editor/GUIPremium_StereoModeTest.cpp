/*
 * Checks the controls that work by click alone. A press on the stereo mode control flips its
 * parameter between 0 and 1 inside one begin and end pair, and each flip can be undone separately.
 * The mouse wheel must change neither these controls nor their parameters.
 */
#include "editor/GUIPremium_StereoMode.h"
#include "editor/GUIUndoRedo.h"
#include "tests/editor/PanelFixture.h"

#include <gtest/gtest.h>

TEST (GUIPremium_StereoMode, AClickSwitchesTheModeInOneGestureAndOneUndoStep)
{
    PanelFixture fixture;
    auto& mode = fixture.panel.stereoMode;
    auto& msencode = fixture.parameter (ParameterSet::msencode);

    struct GestureCounter : juce::AudioProcessorParameter::Listener
    {
        int begun = 0, ended = 0;
        void parameterValueChanged (int, float) override {}
        void parameterGestureChanged (int, bool starting) override { ++(starting ? begun : ended); }
    } host;
    msencode.addListener (&host);

    // The first expected value is 1, so the parameter has to start at 0.
    for (auto expected : { 1.0f, 0.0f, 1.0f })
    {
        fixture.panel.stereoMode.mouseDown (eventOn (mode, mode.getLocalBounds().getCentre().toFloat()));
        EXPECT_FLOAT_EQ (msencode.getValue(), expected);
        EXPECT_FLOAT_EQ ((float) mode.getValue(), expected);
        fixture.settle();
    }
    // The listener is destroyed before the fixture, so it must be detached here; this also leaves
    // the undos below out of the counts.
    msencode.removeListener (&host);
    EXPECT_EQ (host.begun, 3);
    EXPECT_EQ (host.ended, 3);

    // The clicks gave 1, 0, 1, so undoing goes back to 0 and then to 1.
    fixture.undoHistory().undo();
    EXPECT_FLOAT_EQ (msencode.getValue(), 0.0f);
    fixture.undoHistory().undo();
    EXPECT_FLOAT_EQ (msencode.getValue(), 1.0f);
}

TEST (PremiumControls, TheWheelLeavesTheClickOnlyControlsAlone)
{
    PanelFixture fixture;
    auto& panel = fixture.panel;
    const std::pair<juce::Slider*, ParameterSet::Index> controls[] {
        { &panel.stereoMode, ParameterSet::msencode }, { &panel.quality, ParameterSet::oversample },
        { &panel.audition, ParameterSet::audition } };

    // The empty braces clear the other wheel fields, which would otherwise be undefined.
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 1.0f;
    for (auto [control, index] : controls)
    {
        fixture.parameter (index).setValueNotifyingHost (1.0f);
        fixture.settle();
        const auto centre = control->getLocalBounds().getCentre().toFloat();
        for (int turn = 0; turn < 3; ++turn)
            control->mouseWheelMove (eventOn (*control, centre, centre, 1, {}), wheel);
        EXPECT_FLOAT_EQ (fixture.parameter (index).getValue(), 1.0f) << index;
        EXPECT_FLOAT_EQ ((float) control->getValue(), 1.0f) << index;
    }
}
