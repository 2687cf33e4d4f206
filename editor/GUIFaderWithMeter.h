#pragma once

#include "editor/GUIFader.h"

// The fader used as the output level meter: its slider is the level bar, a red
// gain-reduction bar grows down from the top, and the deepest reduction is held
// as a line with a readout that fades out over three seconds.
class GUIFaderWithMeter : public GUIFader
{
public:
    GUIFaderWithMeter (juce::Colour valueColour, juce::Colour thumbFillColour, juce::Range<int> scaleRange,
                       bool sliderOnRight);

    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void lookAndFeelChanged() override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void repaintWhatChanged() override;

    // Gain reduction as a proportion of the scale measured down from the top (0 = none).
    float reductionLevel = 0.0f;

protected:
    static constexpr juce::int64 peakHoldMs = 3000;

    float peakReductionDb = 0.0f;    // held deepest reduction (negative; 0 = none held)
    juce::int64 peakTimeMs = 0;      // wall-clock time the held peak was taken
    juce::Label peakLabel;           // lives in the fader's parent

    float scheduledReductionLevel = 0.0f;  // reductionLevel when repaintWhatChanged last ran
    bool peakLineShown = false;            // the last paint drew the held line ...
    float peakLineY = 0.0f;                // ... at this height

private:
    juce::Rectangle<int> reductionBarColumn() const;
    juce::Rectangle<int> peakLineArea (float y) const;
    float holdPeak (float reductionDb);   // returns the fade 0 .. 1 of the held peak
    void showPeak (juce::Graphics&, int barX, int barWidth, float fade);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GUIFaderWithMeter)
};
