#pragma once

#include "editor/ABButton.h"
#include "editor/CorvanelVectorLogo.h"
#include "editor/CustomLookAndFeel.h"
#include "editor/GUIBypassButton.h"
#include "editor/GUIBypassOverlay.h"
#include "editor/GUIFader.h"
#include "editor/GUIFaderWithMeter.h"
#include "editor/GUIFourButtons.h"
#include "editor/GUIKnob.h"
#include "editor/GUIKnobWithMeter.h"
#include "editor/GUILookAheadSwitch.h"
#include "editor/GUIMenu.h"
#include "editor/GUIMenuButton.h"
#include "editor/GUIPopupTextbox.h"
#include "editor/GUISliderLabel.h"
#include "editor/PremiumControls.h"
#include "editor/SliderAndProcessorValueLinker.h"
#include "engine/ParameterSet.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class VelmoraAudioProcessor;

// What the editor shares with its update-check thread. The thread holds the
// mutex for its whole check and leaves the version number it found; the
// editor's timer takes it. Either side may let go first.
struct UpdateCheckState
{
    std::mutex updateMutex;
    std::atomic<int> newestVersion { 0 };  // 0 = nothing pending
};

// The plug-in's window. It owns every control, links them to their parameters
// and to the undo history, lays them out in a 738 x 1046 design frame scaled to
// the window, and drives the meters and the update notice from a 17 ms timer.
// Its members are public: the menu, the processor, the undo history and the
// tests reach the controls directly.
class VelmoraAudioProcessorEditor : public juce::AudioProcessorEditor,
                                    public juce::Button::Listener,
                                    public juce::Slider::Listener,
                                    public juce::Timer
{
public:
    explicit VelmoraAudioProcessorEditor (VelmoraAudioProcessor&);
    ~VelmoraAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;
    void timerCallback() override;

    // Puts the parameter values back into every linked control after a
    // wholesale change (state load, undo, redo, presets) without any control
    // writing back. Message thread only.
    void refreshAllSliders();

    // A control that shows a parameter, and that parameter's index. The
    // linkers are made from this one list and refreshAllSliders walks it, so
    // that every linked control also follows a wholesale change.
    struct LinkedControl
    {
        int parameterIndex;
        juce::Slider* control;
    };

    static constexpr size_t numLinkedControls = ParameterSet::count - 1;  // every parameter but the meter
    std::array<LinkedControl, numLinkedControls> linkedControls();

    // A one-shot repaint of the whole top-level window the editor sits in.
    class TopLevelWindowDelayedRepainter : public juce::Timer
    {
    public:
        explicit TopLevelWindowDelayedRepainter (juce::Component& owner) : component (owner) {}
        void timerCallback() override;

        juce::Component& component;
    };

    static constexpr float designWidth = 738.0f, designHeight = 1046.0f;
    static constexpr float defaultScale = 0.52f;
    static constexpr float smallestScale = 0.2f, largestScale = 2.0f;
    static constexpr int timerIntervalMs = 17;
    static constexpr int layoutRepaintDelayMs = 250;
    static inline const juce::String versionText { "1.0.3" };

    // The stored "uiscale" when it is a number from 0.2 to 2.0, else 0.52.
    static float storedScale();
    // The laid-out area inside a window of this size: the largest rectangle of
    // the design's proportions at its top-left.
    static juce::Point<float> laidOutSize (float width, float height);
    // A design rectangle scaled to the laid-out area.
    juce::Rectangle<int> scaleFromDesign (float x, float y, float w, float h) const;

    // One meter tick's easing: a rise (or, for the reduction, a deeper gain)
    // shows at once, a fall moves the given share of the way.
    static float easeTowards (float shown, float target, double factor, bool jumpUp);
    // A level as a position on a dB scale (0 .. 1); silence and non-finite values give 0.
    static float levelOnScale (float gain, float startDb, float endDb);

    juce::Colour accentColour { juce::Colour (0.1083333f, 0.39f, 0.75f, (juce::uint8) 255) };
    juce::Colour panelColour { juce::Colour (0.6666667f, 0.03f, 0.15f, (juce::uint8) 255) };
    juce::Colour backgroundColour { 0xff1b1b1b };
    juce::Font regularFont;
    juce::Font boldFont;
    std::shared_ptr<CustomLookAndFeel> customLookAndFeel;

    GUIKnobWithMeter processingKnob;
    GUIKnob intensityKnob, sharpnessKnob, attackKnob, releaseKnob;
    GUIFourButtons frequencyRangeButtons;
    GUILookAheadBox lookAheadBox;
    GUILookAheadSwitch lookAheadSwitch;
    GUIFader outputFader;
    GUIFaderWithMeter outputMeter;
    GUIBypassButton bypassButton;
    GUIABButton abButton;
    GUIMenuButton menuButton;
    GUIMenu menu;
    CorvanelLogo logo;
    juce::Label titleLabel, taglineLabel, makerLabel, intensityLabel, sharpnessLabel, processingLabel,
        outputLabel, levelLabel, frequencyRangeLabel, attackLabel, releaseLabel;
    GUISliderLabel processingValueLabel, intensityValueLabel, sharpnessValueLabel, attackValueLabel,
        releaseValueLabel;
    PremiumControls premiumControls;
    GUIBypassOverlay bypassOverlay;
    std::unique_ptr<GUIPopupTextEditor> popupEditor;
    juce::TooltipWindow tooltipWindow;
    std::unique_ptr<GUIFader::LabelDoubleClick> outputLabelClick, sharpnessLabelClick, intensityLabelClick,
        processingLabelClick;
    std::vector<SliderAndProcessorValueLinker*> linkers;  // owned
    float baseWidth = designWidth, baseHeight = designHeight;
    float lastWidth = 0.0f, lastHeight = 0.0f;  // the laid-out area
    std::shared_ptr<UpdateCheckState> updateState;
    TopLevelWindowDelayedRepainter repainter;
    VelmoraAudioProcessor& audioProcessor;

private:
    std::vector<float> meterFrame;  // receives each bridge's frame in turn

    juce::AudioProcessorParameter& parameter (int index) const;
    juce::Slider& outputSlider() { return outputFader.slider; }

    void setUpLook();
    void setUpHeader();
    void setUpOutputSection();
    void setUpKnobs();
    void setUpKnob (GUIKnob&, const juce::String& tooltip, juce::Label& caption, const juce::String& captionText,
                    GUISliderLabel& valueLabel);
    void setUpLookAhead();
    void linkControlsToParameters();
    void registerWithUndoHistory();
    void setUpCaptionClicks();
    void setUpPopupEditor();
    void startUpdateCheck();

    void placeChild (juce::Component&, float x, float y, float w, float h);
    void placeHeader (float fontBase);
    void placeOutputAndProcessing (float fontBase);
    void placeKnobGroup (GUIKnob&, juce::Label& caption, GUISliderLabel& valueLabel, float fontBase);
    void placeFooterAndPanel (float fontBase);
    void placeLookAheadBox();
    float layoutFontBase();

    void showUpdateNotice();
    bool updateProcessingMeter (std::vector<float>& frame);
    bool updateReductionMeter (std::vector<float>& frame);
    bool updateLevelMeter (std::vector<float>& frame);
    void switchABSlot();
    void copyIntoHiddenSlot();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoraAudioProcessorEditor)
};
