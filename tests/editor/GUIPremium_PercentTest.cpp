/*
 * Exercises the percent controls in two ways, by typed entry and by dragging. Typing goes through
 * an edit box that a double click shows and Return hides again; the parameter has the new value at
 * once, the control itself after settle(). Dragging writes to the parameter directly through mouse
 * events.
 */
#include "editor/GUIPremium_Percent.h"
#include "tests/editor/PanelFixture.h"

#include <gtest/gtest.h>

TEST (GUIPremium_Percent, ADoubleClickOpensTypedEntryOverTheControl)
{
    PanelFixture fixture;
    struct Case { GUIPremium_Percent* control; ParameterSet::Index index; const char* typed; float expected; };
    // The second text carries a blank and a percent sign, so both "60 %" and a bare number must be
    // understood; either is divided by 100.
    const Case cases[] { { &fixture.panel.mix, ParameterSet::mix, "25", 0.25f },
                         { &fixture.panel.stereoLink, ParameterSet::stereolink, "60 %", 0.6f } };

    for (const auto& c : cases)
    {
        auto& control = *c.control;
        const auto centre = control.getLocalBounds().getCentre().toFloat();
        EXPECT_FALSE (control.editBox.isVisible());
        control.mouseDoubleClick (eventOn (control, centre, centre, 2));
        ASSERT_TRUE (control.editBox.isVisible());
        EXPECT_EQ (control.editBox.getBounds(), control.getLocalBounds());

        control.editBox.setText (c.typed);
        control.editBox.textEditorReturnKeyPressed (control.editBox);
        EXPECT_FALSE (control.editBox.isVisible());
        EXPECT_FLOAT_EQ (fixture.parameter (c.index).getValue(), c.expected);
        fixture.settle();
        EXPECT_FLOAT_EQ ((float) control.getValue(), c.expected) << "the control follows";
    }
}

TEST (GUIPremium_Percent, DraggingRightOrUpRaisesTheValue)
{
    PanelFixture fixture;
    auto& mix = fixture.panel.mix;
    auto& parameter = fixture.parameter (ParameterSet::mix);
    parameter.setValueNotifyingHost (0.5f);
    fixture.settle();

    const auto start = mix.getLocalBounds().getCentre().toFloat();
    // Screen y grows downwards, so -30 is a move up.
    for (auto [dx, dy, rises] : { std::tuple (30.0f, 0.0f, true), std::tuple (0.0f, -30.0f, true),
                                  std::tuple (-30.0f, 0.0f, false), std::tuple (0.0f, 30.0f, false) })
    {
        // The value carries over from one drag to the next: two rises from 0.5, then two falls. No
        // drag may run into an end of the range, or the value would not change and the last check
        // would fail.
        const auto before = parameter.getValue();
        mix.mouseDown (eventOn (mix, start));
        mix.mouseDrag (eventOn (mix, start.translated (dx, dy), start));
        mix.mouseUp (eventOn (mix, start.translated (dx, dy), start));
        EXPECT_EQ (parameter.getValue() > before, rises) << dx << ", " << dy;
        EXPECT_NE (parameter.getValue(), before);
    }
}
