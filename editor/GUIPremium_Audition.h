#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

class GUIUndoRedo;

// What the user hears (parameter "audition": Off, Difference, Filter): two
// fields, "dif" and "filter". A click on a field selects it; a click on the
// selected field, or beside both, turns audition off. While auditioning, the
// controls that make no difference to what is heard are dimmed.
class GUIPremium_Audition : public juce::Slider
{
public:
    explicit GUIPremium_Audition (juce::AudioProcessorParameter* parameter);
    ~GUIPremium_Audition() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void valueChanged() override;

    juce::AudioProcessorParameter* parameter;
    juce::Rectangle<float> differenceArea, filterArea;
    static constexpr const char* differenceText = "dif";   // shown in differenceArea
    static constexpr const char* filterText = "filter";    // shown in filterArea
    std::vector<juce::Component*> dimmedComponents;  // filled by the panel
    GUIUndoRedo* undoHistory = nullptr;              // set by the editor
    // Invisible, over the two fields: they carry the tooltips and pass their
    // mouse events on to this control.
    juce::TextButton differenceButton, filterButton;

private:
    enum Choice { off, difference, filter };

    Choice currentChoice() const;
    Choice choiceAt (juce::Point<float>) const;
    void paintField (juce::Graphics&, juce::Rectangle<float> field, bool innerSideIsRight,
                     const juce::String& text, bool active);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GUIPremium_Audition)
};
