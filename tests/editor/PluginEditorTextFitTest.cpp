/*
 * Puts the open editor through each window scale of the menu and, at each, three sets of parameter
 * values, then has TextFit collect the shown texts and report those that do not fit. The report is
 * a string, empty when all fit, so a failure prints the misfits themselves. The message loop does
 * not run here, so the controls and labels are brought up to date by hand before each collection.
 */
#include "editor/GUIMenu.h"
#include "tests/editor/PluginEditorFixture.h"
#include "tests/editor/TextFit.h"

#include <optional>

namespace
{
// Gives the components readable names for the report. The addresses are those of the editor's own
// members, so the list holds only as long as that editor is open.
TextFit::Names namesOf (VelmoraAudioProcessorEditor& e)
{
    auto& panel = e.premiumControls;
    return {
        { &e, "editor" },
        { &e.titleLabel, "title" }, { &e.taglineLabel, "tagline" }, { &e.makerLabel, "maker" },
        { &e.outputLabel, "Output caption" }, { &e.levelLabel, "Level caption" },
        { &e.processingLabel, "Processing caption" }, { &e.frequencyRangeLabel, "Frequency Range caption" },
        { &e.intensityLabel, "Intensity caption" }, { &e.sharpnessLabel, "Sharpness caption" },
        { &e.attackLabel, "Attack caption" }, { &e.releaseLabel, "Release caption" },
        { &e.processingValueLabel, "Processing value" }, { &e.intensityValueLabel, "Intensity value" },
        { &e.sharpnessValueLabel, "Sharpness value" }, { &e.attackValueLabel, "Attack value" },
        { &e.releaseValueLabel, "Release value" },
        { &e.lookAheadBox, "look-ahead box" }, { &e.lookAheadBox.titleLabel, "Lookahead caption" },
        { &e.lookAheadBox.valueLabel, "Lookahead value" },
        { &e.frequencyRangeButtons, "range buttons" }, { &e.abButton, "A/B button" },
        { &e.abButton.copyButton, "A/B copy button" }, { &e.outputMeter, "meter" },
        { &panel, "panel" }, { &panel.mix, "panel mix" }, { &panel.quality, "panel quality" },
        { &panel.audition, "panel audition" }, { &panel.stereoLink, "panel link" },
        { &panel.stereoMode, "panel mode" },
    };
}

// Every parameter at the same normalised value, shown by every control.
void showAllAt (VelmoraAudioProcessorEditor& e, VelmoraAudioProcessor& processor, std::optional<float> value)
{
    for (int i = 0; i < ParameterSet::count; ++i)
    {
        auto& p = *processor.params[i];
        // The test is for a value being present, not for it being non-zero: 0.0 is applied as 0.0,
        // and only an empty optional selects each parameter's own default.
        p.setValueNotifyingHost (value ? *value : p.getDefaultValue());
    }

    // Set without notification, so that showing the value does not call the switch's listeners.
    e.lookAheadSwitch.setValue (processor.params[ParameterSet::lookahead]->getValue(), juce::dontSendNotification);
    e.refreshAllSliders();

    // The labels' timers cannot fire without the message loop, so their callbacks are called
    // directly.
    for (auto* label : { &e.processingValueLabel, &e.intensityValueLabel, &e.sharpnessValueLabel,
                         &e.attackValueLabel, &e.releaseValueLabel, &e.lookAheadBox.valueLabel })
        label->timerCallback();
}

// Every caption, value label, button text and panel text, at each of the
// menu's window sizes and at the values that make the texts widest, fits the
// room its look draws it in.
TEST_F (PluginEditorTest, EveryTextFitsItsRoomAtEveryWindowSize)
{
    auto& e = openEditor();
    const auto names = namesOf (e);

    // Taken from the menu's own table, so a size added there is checked here too.
    for (const auto& scale : GUIMenu::windowScales)
    {
        e.setSize ((int) (738.0f * scale.factor), (int) (1046.0f * scale.factor));

        for (const auto value : { std::optional<float>(), std::optional<float> (0.0f), std::optional<float> (1.0f) })
        {
            showAllAt (e, processor, value);
            const auto texts = TextFit::textsShownBy (e, names);
            // With no texts collected there would be no misfits either, and the next check would
            // pass without having looked at anything.
            EXPECT_GT (texts.size(), 30u);
            EXPECT_EQ (TextFit::misfits (texts), "")
                << "window " << scale.text << " (" << e.getWidth() << " x " << e.getHeight() << "), values at "
                << (value ? juce::String (*value) : juce::String ("their defaults"));
        }
    }
}
}
