#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class VelmoraAudioProcessor;

// The row of four named detection bands. A click sets Frequency Lo and
// Frequency Hi to the band; the lit button always names the band whose centre
// lies nearest, in log terms, to the middle of the current one.
class GUIFourButtons : public juce::Button::Listener,
                       public juce::Component,
                       public juce::Slider::Listener,
                       public juce::Timer
{
public:
    GUIFourButtons (juce::Colour accent, juce::Colour background, VelmoraAudioProcessor* processor);
    ~GUIFourButtons() override;

    void buttonClicked (juce::Button*) override;
    void resized() override;
    void visibilityChanged() override;

    // Re-selects the button that matches the parameters; the slider is not used.
    void sliderValueChanged (juce::Slider*) override;
    void timerCallback() override;

    struct Range
    {
        float lowHz, highHz;
    };

    // The range whose centre is nearest to the given ln(Hz); a tie goes to the lower index.
    static int nearestRange (double logMeanHz);

    juce::Colour backgroundColour, accentColour;
    const std::array<Range, 4> ranges { { { 1000.0f, 4000.0f }, { 2000.0f, 4000.0f },
                                          { 5000.0f, 10000.0f }, { 5000.0f, 20000.0f } } };
    std::array<juce::TextButton*, 4> buttons;
    juce::TextButton lowHiButton { "Low-hi" }, midHiButton { "Mid-hi" },
                     highButton { "High" }, hiEndButton { "Hi-end" };
    VelmoraAudioProcessor* processor = nullptr;  // not owned

private:
    void writeBandEdge (int parameterIndex, float hz);
    void lightOnly (const juce::Button* lit);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GUIFourButtons)
};
