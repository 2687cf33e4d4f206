#pragma once

#include "editor/GUIPremium_Audition.h"
#include "editor/GUIPremium_Bar.h"
#include "editor/GUIPremium_FrequencyRange.h"
#include "editor/GUIPremium_Percent.h"
#include "editor/GUIPremium_Quality.h"
#include "editor/GUIPremium_StereoMode.h"

class CustomLookAndFeel;
class VelmoraAudioProcessor;

// The feature panel: eight small controls for the secondary parameters on two
// gold rounded panels, each with its name above it. The editor links every
// slider to its parameter and to the undo history.
class PremiumControls : public juce::Component
{
public:
    // The editor gives the panel its look (its CustomLookAndFeel, inherited)
    // and is not owned.
    PremiumControls (juce::AudioProcessorEditor* editor, VelmoraAudioProcessor* processor);
    ~PremiumControls() override;

    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Rectangle<float> topPanel, bottomPanel;
    juce::AudioProcessorEditor* editor;

    GUIPremium_Quality quality;
    GUIPremium_StereoLink stereoLink;
    GUIPremium_StereoMode stereoMode;
    GUIPremium_Mix mix;
    GUIPremium_Audition audition;
    GUIPremium_Hicut hicut;
    GUIPremium_Saturation saturation;
    GUIPremium_FrequencyRange frequencyRange;

    // The last of the editor's four range buttons; the panels end under its
    // right edge. Set by the editor; may stay null.
    juce::Component* rangeEndButton = nullptr;

    juce::Label qualityLabel, linkLabel, mixLabel, hicutLabel, modeLabel, saturationLabel,
        auditionLabel, frequencyRangeLabel;
    // The ends of the frequency range and of the hi-cut range.
    juce::Label rangeLowLabel, rangeHighLabel, hicutLowLabel, hicutHighLabel;

private:
    CustomLookAndFeel* editorLook();
    void placeControls (float scaleX, float scaleY);
    void placeNameLabels (const CustomLookAndFeel*);
    void placeScaleLabels (float scaleX, float scaleY, const CustomLookAndFeel*);
    void alignPanelsWithRangeEndButton();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PremiumControls)
};
