#pragma once

#include "editor/CustomLookAndFeel.h"
#include "editor/GUIFourButtons.h"
#include "editor/PremiumControls.h"
#include "editor/SliderAndProcessorValueLinker.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"

#include <memory>
#include <vector>

// Stands in for the plug-in's editor where the panel needs one: a parent that
// carries the look (with the Lato faces and the window's sizes) and the
// detection-band row.
struct StandInEditor : juce::AudioProcessorEditor
{
    explicit StandInEditor (VelmoraAudioProcessor&);
    ~StandInEditor() override;

    CustomLookAndFeel look { juce::Colour (0xff1b1b1b), juce::Colour (0xffbfa575), juce::Colour (0xff252526) };
};

// A real processor and the panel, wired as the editor wires them: each slider
// linked to its parameter, the undo history listening, the band row following
// the band edges.
struct PanelFixture
{
    PanelFixture();

    juce::AudioProcessorParameter& parameter (ParameterSet::Index index) { return *processor.params[index]; }
    GUIUndoRedo& undoHistory();

    // Runs the message loop until the linkers have brought every parameter
    // change to its control and the undo history has made its pass.
    void settle();

    // The index of each lit band button.
    std::vector<int> litRangeButtons() const;

    VelmoraAudioProcessor processor;
    StandInEditor editor { processor };
    GUIFourButtons rangeButtons;
    PremiumControls panel { &editor, &processor };
    std::vector<std::unique_ptr<SliderAndProcessorValueLinker>> linkers;  // gone before the sliders
};

// A left-button event as JUCE hands it to a listener: in the coordinates of the
// component it happened on.
juce::MouseEvent eventOn (juce::Component& component, juce::Point<float> position,
                          juce::Point<float> mouseDownPosition, int numberOfClicks = 1,
                          juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));

inline juce::MouseEvent eventOn (juce::Component& component, juce::Point<float> position)
{
    return eventOn (component, position, position);
}
