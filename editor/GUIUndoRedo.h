#pragma once

#include "engine/ParameterSet.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class VelmoraAudioProcessor;

// One parameter's step within an undo transaction; values are normalised.
struct ParameterChange
{
    int parameterIndex = 0;
    float oldValue = 0.0f;
    float newValue = 0.0f;
};

// The undo history of the parameter values, owned by the processor so that it
// outlives the editor window. Controls only signal that something may have
// changed; 30 ms after the latest signal every parameter is compared with the
// value seen last, and all the differences become one transaction, whoever made
// them. The UndoManager base is kept for its interface only: the transactions
// below are this class's own.
class GUIUndoRedo : public juce::UndoManager,
                    public juce::Slider::Listener,
                    public juce::Timer,
                    public juce::Button::Listener
{
public:
    explicit GUIUndoRedo (VelmoraAudioProcessor* owner);
    ~GUIUndoRedo() override;

    // Recording triggers. A null slider stands for a change made by other means
    // (a preset loaded or saved).
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;

    // The recording pass.
    void timerCallback() override;

    // Write the stored values back with host notification. Undoing the first
    // transaction returns every parameter to the baseline.
    void undo();
    void redo();
    bool hasUndoStep() const noexcept;
    bool hasRedoStep() const noexcept;

    static constexpr int recordingDelayMs = 30;

    VelmoraAudioProcessor* processor;                   // the owner
    float baselineParamValues[ParameterSet::count] {};  // where undoing the first transaction returns
    float previousParamValues[ParameterSet::count] {};  // each value as the last pass saw it
    std::vector<std::vector<ParameterChange>> history;  // oldest first; each in ascending index
    bool seededFromState = false;                       // the snapshots came from a restored state
    int position = -1;                                  // last applied transaction; -1 for none

private:
    bool isMouseHeldOver (const juce::Slider*) const;
    void restartRecordingDelay();
    void writeBack (int parameterIndex, float value);

    juce::uint32 lastTriggerMs = 0;  // millisecond counter at the latest trigger

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GUIUndoRedo)
};
