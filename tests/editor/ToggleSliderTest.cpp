/*
 * Runs the same tests on both toggle types by calling their mouse handlers directly with built
 * events, without a window. The fixture's size of 40 by 30 puts every position used here inside
 * the toggle.
 */
#include "editor/GUIBypassButton.h"
#include "editor/GUILookAheadSwitch.h"
#include "tests/editor/ComponentPictures.h"

#include <gtest/gtest.h>

// The bypass button and the look-ahead switch are sliders used as toggles:
// a press flips the value between 0 and 1, and nothing else moves it.
template <typename Toggle>
struct ToggleSlider : testing::Test
{
    Toggle toggle;
    ToggleSlider() { toggle.setSize (40, 30); }
};

using Toggles = testing::Types<GUIBypassButton, GUILookAheadSwitch>;
TYPED_TEST_SUITE (ToggleSlider, Toggles);

TYPED_TEST (ToggleSlider, APressFlipsTheSwitchWhereHalfCountsAsOn)
{
    auto& slider = this->toggle;
    // 0.5 counts as on and goes to 0, while 0.49 counts as off and goes to 1.
    for (const auto& [before, after] : { std::pair { 0.0, 1.0 }, { 1.0, 0.0 }, { 0.5, 0.0 }, { 0.49, 1.0 } })
    {
        slider.setValue (before, juce::dontSendNotification);
        slider.mouseDown (ComponentPictures::mouseEventAt (slider, { 10.0f, 10.0f }));
        EXPECT_EQ (slider.getValue(), after) << before;
    }
}

TYPED_TEST (ToggleSlider, NeitherADragNorTheWheelMovesIt)
{
    auto& slider = this->toggle;
    const auto press = ComponentPictures::mouseEventAt (slider, { 2.0f, 10.0f });
    slider.mouseDown (press);
    // The drag crosses almost the whole width, which would move an ordinary slider.
    slider.mouseDrag (press.withNewPosition (juce::Point<float> (38.0f, 10.0f)));
    slider.mouseUp (press.withNewPosition (juce::Point<float> (38.0f, 10.0f)));
    EXPECT_EQ (slider.getValue(), 1.0);

    // The wheel turns downwards because the value is at its top, where an upward step could not
    // show.
    const juce::MouseWheelDetails wheel { 0.0f, -1.0f, false, false, false };
    slider.mouseWheelMove (ComponentPictures::mouseEventAt (slider, { 10.0f, 10.0f }, {}), wheel);
    EXPECT_EQ (slider.getValue(), 1.0);
}
