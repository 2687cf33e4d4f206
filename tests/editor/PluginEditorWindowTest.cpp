#include "tests/editor/DesktopWindow.h"
#include "tests/editor/MessageLoop.h"
#include "tests/editor/PluginEditorFixture.h"

// The editor's own wiring of its A/B copy button and of the "Output" caption,
// clicked through a real window as a user's mouse reaches them.
namespace
{
class PluginEditorWindowTest : public PluginEditorTest
{
protected:
    VelmoraAudioProcessorEditor& openInWindow()
    {
        auto& e = openEditor();
        window = std::make_unique<DesktopWindow> (juce::Rectangle<int> (100, 100, e.getWidth(), e.getHeight()));
        window->addAndMakeVisible (e);
        DesktopWindow::dispatchMessages();
        return e;
    }

    void TearDown() override
    {
        PluginEditorTest::TearDown();
        window.reset();
    }

    // A point of a component of the editor, in the window's coordinates.
    juce::Point<int> inWindow (juce::Component& component, juce::Point<float> relative)
    {
        const auto local = juce::Point<float> (component.getWidth() * relative.x, component.getHeight() * relative.y);
        return window->getLocalPoint (&component, local.toInt());
    }

    juce::Point<int> centreOf (juce::Component& component) { return inWindow (component, { 0.5f, 0.5f }); }

    juce::MemoryBlock state()
    {
        juce::MemoryBlock chunk;
        processor.getStateInformation (chunk);
        return chunk;
    }

    // Sets a value as the host would and lets the editor show it.
    void setAsHost (ParameterSet::Index index, float value)
    {
        parameter (index).setValueNotifyingHost (value);
        ASSERT_TRUE (MessageLoop::runUntil ([this] { return linkersHoldNoChange(); }));
    }

    std::unique_ptr<DesktopWindow> window;
};

TEST_F (PluginEditorWindowTest, TheCopyButtonFillsTheSlotNotShownAndTheSwitchBringsItBack)
{
    auto& e = openInWindow();
    auto& copy = e.abButton.copyButton;
    const auto letters = inWindow (e.abButton, { 0.5f, 0.2f });

    setAsHost (ParameterSet::thresh, 0.3f);
    const auto copied = state();
    window->click (centreOf (copy));

    EXPECT_TRUE (e.abButton.aIsActive) << "the copy button switches nothing";
    EXPECT_EQ (processor.stateSlotB, copied);
    EXPECT_TRUE (processor.stateSlotA.isEmpty());
    EXPECT_FLOAT_EQ (parameter (ParameterSet::thresh).getValue(), 0.3f);

    // Edited further in A, then B shows the copy.
    setAsHost (ParameterSet::thresh, 0.6f);
    const auto editedInA = state();
    window->click (letters);

    EXPECT_FALSE (e.abButton.aIsActive);
    EXPECT_EQ (processor.stateSlotA, editedInA);
    EXPECT_FLOAT_EQ (parameter (ParameterSet::thresh).getValue(), 0.3f);
    EXPECT_FLOAT_EQ ((float) e.processingKnob.getValue(), 0.3f);

    // With B shown the button copies into A and loads nothing.
    setAsHost (ParameterSet::thresh, 0.9f);
    const auto editedInB = state();
    window->click (centreOf (copy));

    EXPECT_FALSE (e.abButton.aIsActive);
    EXPECT_EQ (processor.stateSlotA, editedInB);
    EXPECT_EQ (processor.stateSlotB, copied);
    EXPECT_FLOAT_EQ (parameter (ParameterSet::thresh).getValue(), 0.9f);
}

TEST_F (PluginEditorWindowTest, ADoubleClickOnTheOutputCaptionReturnsTheFaderToItsDefault)
{
    auto& e = openInWindow();
    auto& output = parameter (ParameterSet::output);
    setAsHost (ParameterSet::output, 1.0f);

    window->click (centreOf (e.outputLabel));
    DesktopWindow::dispatchMessages (450);  // long enough apart to be two single clicks
    window->click (centreOf (e.outputLabel));
    EXPECT_EQ (output.getValue(), 1.0f) << "single clicks on the caption move nothing";

    DesktopWindow::dispatchMessages (450);
    window->doubleClick (centreOf (e.outputLabel));
    EXPECT_FLOAT_EQ (output.getValue(), output.getDefaultValue());
    EXPECT_FLOAT_EQ ((float) e.outputFader.slider.getValue(), output.getDefaultValue());
}
}
