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
    auto& toggle = this->toggle;
    for (const auto& [before, after] : { std::pair { 0.0, 1.0 }, { 1.0, 0.0 }, { 0.5, 0.0 }, { 0.49, 1.0 } })
    {
        toggle.setValue (before, juce::dontSendNotification);
        toggle.mouseDown (ComponentPictures::mouseEventAt (toggle, { 10.0f, 10.0f }));
        EXPECT_EQ (toggle.getValue(), after) << before;
    }
}

TYPED_TEST (ToggleSlider, NeitherADragNorTheWheelMovesIt)
{
    auto& toggle = this->toggle;
    const auto press = ComponentPictures::mouseEventAt (toggle, { 2.0f, 10.0f });
    toggle.mouseDown (press);
    toggle.mouseDrag (press.withNewPosition (juce::Point<float> (38.0f, 10.0f)));
    toggle.mouseUp (press.withNewPosition (juce::Point<float> (38.0f, 10.0f)));
    EXPECT_EQ (toggle.getValue(), 1.0);

    const juce::MouseWheelDetails wheel { 0.0f, -1.0f, false, false, false };
    toggle.mouseWheelMove (ComponentPictures::mouseEventAt (toggle, { 10.0f, 10.0f }, {}), wheel);
    EXPECT_EQ (toggle.getValue(), 1.0);
}
