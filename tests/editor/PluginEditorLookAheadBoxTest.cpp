#include "tests/editor/BuiltMouseEvent.h"
#include "tests/editor/PluginEditorFixture.h"

namespace
{
TEST_F (PluginEditorTest, TheLookAheadBoxCarriesItsCaption)
{
    auto& box = openEditor().lookAheadBox;

    EXPECT_EQ (box.titleLabel.getText(), "Lookahead");
    EXPECT_EQ (box.titleLabel.getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (box.titleLabel.findColour (juce::Label::textColourId), editor->accentColour);
    EXPECT_TRUE (box.titleLabel.isVisible());
}

// A double click on the value text reaches whatever JUCE finds under the
// mouse there, as a window would deliver it: the box, never the label.
TEST_F (PluginEditorTest, ADoubleClickOnTheLookAheadValueOpensNoTypedEntry)
{
    auto& e = openEditor();
    e.setVisible (true);  // JUCE finds components under the mouse only in a showing window
    auto& value = e.lookAheadBox.valueLabel;
    const auto before = parameter (ParameterSet::lookahead).getValue();

    const auto centre = e.getLocalPoint (&value, value.getLocalBounds().getCentre());
    auto* target = e.getComponentAt (centre);
    ASSERT_NE (target, nullptr);
    EXPECT_NE (target, &value);
    EXPECT_EQ (target, &e.lookAheadBox);

    target->mouseDoubleClick (mouseEventOn (*target, target->getLocalPoint (&e, centre).toFloat(), 2));
    EXPECT_EQ (value.getNumChildComponents(), 0) << "no edit box over the value";
    EXPECT_EQ (parameter (ParameterSet::lookahead).getValue(), before);
}
}
