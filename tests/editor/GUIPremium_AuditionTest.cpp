/*
 * Checks the panel's audition switch, which chooses between off (0), difference (0.5) and filter
 * (1). A click is an event made on a field's invisible button and handed to the control's
 * mouseDown, which sets the parameter at once; host changes and the dimming of neighbouring
 * controls are read after settle. The tests follow the choice through the parameter, the control's
 * own value, the dimmed controls, the undo history and the painted picture.
 */
#include "editor/GUIPremium_Audition.h"
#include "editor/GUIUndoRedo.h"
#include "tests/editor/PanelFixture.h"

#include <gtest/gtest.h>

namespace
{
struct Audition : testing::Test, PanelFixture
{
    // Both references can be bound here because PanelFixture is a base class and so is built
    // before these members.
    GUIPremium_Audition& audition = panel.audition;
    juce::AudioProcessorParameter& choice = parameter (ParameterSet::audition);

    // A press as JUCE passes it on from the invisible button over a field: in
    // the button's own coordinates.
    void clickOn (juce::Button& field)
    {
        audition.mouseDown (eventOn (field, field.getLocalBounds().getCentre().toFloat()));
    }

    // In the 0 to 255 steps that components keep their alpha in.
    std::vector<int> alphasOfDimmedControls() const
    {
        std::vector<int> alphas;
        for (auto* component : std::initializer_list<const juce::Component*> { &panel.hicut, &panel.hicutLabel,
                                                                               &panel.saturation, &panel.saturationLabel })
            alphas.push_back (juce::roundToInt (component->getAlpha() * 255.0f));
        return alphas;
    }
};

// 0.3f times 255.0 is about 76.500003 as a double and rounds to 77; a float product would be
// exactly 76.5 and round to 76. The parentheses make four elements, where braces would make two.
const std::vector<int> undimmed (4, 255), dimmed (4, juce::roundToInt (0.3f * 255.0));  // as a component keeps 0.3
} // namespace

TEST_F (Audition, AClickSelectsAFieldAndASecondClickTurnsAuditionOff)
{
    choice.setValueNotifyingHost (1.0f);  // Filter
    settle();

    struct Step { const char* field; float expected; };
    // Starting from filter, the steps turn each field on and off and change over in both
    // directions: a click on the other field selects it and does not end at 0.
    const Step steps[] { { "dif", 0.5f }, { "dif", 0.0f }, { "filter", 1.0f }, { "filter", 0.0f },
                         { "dif", 0.5f }, { "filter", 1.0f } };

    for (const auto& step : steps)
    {
        clickOn (juce::String (step.field) == "dif" ? (juce::Button&) audition.differenceButton
                                                    : (juce::Button&) audition.filterButton);
        // No settle comes before this, so the click itself has to set both the parameter and the
        // control's own value.
        EXPECT_FLOAT_EQ (choice.getValue(), step.expected) << "after a click on " << step.field;
        EXPECT_FLOAT_EQ ((float) audition.getValue(), step.expected);
    }
}

TEST_F (Audition, APressBetweenTheFieldsOrWithAnotherButtonLeavesAuditionOff)
{
    choice.setValueNotifyingHost (0.5f);
    settle();

    const auto divider = juce::Point<float> ((float) audition.getWidth() / 2.0f, 10.0f);
    ASSERT_FALSE (audition.differenceArea.contains (divider));
    ASSERT_FALSE (audition.filterArea.contains (divider));

    const auto rightButton = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    audition.mouseDown (eventOn (audition.filterButton, { 5.0f, 5.0f }, { 5.0f, 5.0f }, 1, rightButton));
    EXPECT_FLOAT_EQ (choice.getValue(), 0.5f) << "only the left button counts";

    audition.mouseDown (eventOn (audition, divider));
    // A press on the gap takes the active 0.5 to off, and the repeat stays at 0, so it is no
    // toggle.
    EXPECT_FLOAT_EQ (choice.getValue(), 0.0f);
    audition.mouseDown (eventOn (audition, divider));
    EXPECT_FLOAT_EQ (choice.getValue(), 0.0f);
}

TEST_F (Audition, DimsHicutAndSaturationWithTheirNamesWhileAuditioning)
{
    EXPECT_EQ (alphasOfDimmedControls(), undimmed);

    clickOn (audition.filterButton);
    settle();  // the linker brings the change back to the control
    EXPECT_EQ (alphasOfDimmedControls(), dimmed);

    // Going from filter to difference must not lift the dimming, which depends on audition being
    // on and not on the field.
    clickOn (audition.differenceButton);
    settle();
    EXPECT_EQ (alphasOfDimmedControls(), dimmed);

    clickOn (audition.differenceButton);
    settle();
    EXPECT_EQ (alphasOfDimmedControls(), undimmed);

    // A host change dims them too.
    choice.setValueNotifyingHost (1.0f);
    settle();
    EXPECT_EQ (alphasOfDimmedControls(), dimmed);
    EXPECT_FLOAT_EQ (panel.mix.getAlpha(), 1.0f);
}

TEST_F (Audition, EachClickIsOneUndoStep)
{
    clickOn (audition.differenceButton);
    settle();
    clickOn (audition.filterButton);
    settle();

    // The clicks took the choice from 0 to 0.5 to 1, so two undos walk back through the same
    // values; a step left over would mean that a click had made more than one.
    undoHistory().undo();
    EXPECT_FLOAT_EQ (choice.getValue(), 0.5f);
    undoHistory().undo();
    EXPECT_FLOAT_EQ (choice.getValue(), 0.0f);
    EXPECT_FALSE (undoHistory().hasUndoStep());
}

TEST_F (Audition, HighlightsOnlyTheActiveField)
{
    auto picture = [this] { return audition.createComponentSnapshot (audition.getLocalBounds()); };
    auto isAccent = [this] (juce::Colour c) { return c.getPixelARGB().getInARGBMaskOrder()
                                                     == editor.look.accentColour.getPixelARGB().getInARGBMaskOrder(); };
    // A point inside each field, off its text.
    const auto inDifference = audition.differenceArea.reduced (6.0f).getTopLeft().toInt();
    const auto inFilter = audition.filterArea.reduced (6.0f).getBottomRight().toInt();

    const auto off = picture();
    EXPECT_FALSE (isAccent (off.getPixelAt (inDifference.x, inDifference.y)));
    EXPECT_FALSE (isAccent (off.getPixelAt (inFilter.x, inFilter.y)));

    clickOn (audition.filterButton);
    // Taken without settle: painting has to follow the control's own value as soon as it is
    // clicked.
    const auto filtering = picture();
    EXPECT_FALSE (isAccent (filtering.getPixelAt (inDifference.x, inDifference.y)));
    EXPECT_TRUE (isAccent (filtering.getPixelAt (inFilter.x, inFilter.y)));

    clickOn (audition.differenceButton);
    const auto differencing = picture();
    EXPECT_TRUE (isAccent (differencing.getPixelAt (inDifference.x, inDifference.y)));
    EXPECT_FALSE (isAccent (differencing.getPixelAt (inFilter.x, inFilter.y)));
}
