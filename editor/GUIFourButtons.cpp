#include "editor/GUIFourButtons.h"

#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"

namespace
{
    // The band edges run 1 kHz to 20 kHz logarithmically: Hz = 1000 x 20^v.
    constexpr double ln1000 = 6.90775537;
    constexpr double ln20 = 2.99573183;

    // ln of each range's centre: 2500, 3000, 7500 and 12500 Hz.
    constexpr std::array<double, 4> logCentres { 7.82404613, 8.00636768, 8.92265797, 9.43348408 };

    double bandEdgeHz (float normalised) { return std::exp (normalised * ln20 + ln1000); }
    float normalisedBandEdge (float hz) { return (float) ((std::log ((double) hz) - ln1000) / ln20); }
}

GUIFourButtons::GUIFourButtons (juce::Colour accent, juce::Colour background, VelmoraAudioProcessor* owner)
    : backgroundColour (background),
      accentColour (accent),
      buttons { &lowHiButton, &midHiButton, &highButton, &hiEndButton },
      processor (owner)
{
    setInterceptsMouseClicks (false, true);

    for (auto* button : buttons)
    {
        button->setColour (juce::TextEditor::highlightColourId, accentColour);
        button->setColour (juce::TextEditor::backgroundColourId, backgroundColour);
        button->addListener (this);
        addAndMakeVisible (button);
    }

    sliderValueChanged (nullptr);
    startTimer (100);
}

GUIFourButtons::~GUIFourButtons() = default;

void GUIFourButtons::buttonClicked (juce::Button* clicked)
{
    lightOnly (clicked);

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        if (buttons[i] != clicked)
            continue;

        writeBandEdge (ParameterSet::freqLo, ranges[i].lowHz);
        writeBandEdge (ParameterSet::freqHi, ranges[i].highHz);
    }
}

void GUIFourButtons::writeBandEdge (int parameterIndex, float hz)
{
    if (processor == nullptr)
        return;

    auto* parameter = processor->params[parameterIndex];
    const auto value = normalisedBandEdge (hz);
    parameter->beginChangeGesture();
    parameter->setValue (value);
    parameter->sendValueChangedMessageToListeners (value);
    parameter->endChangeGesture();
}

void GUIFourButtons::sliderValueChanged (juce::Slider*)
{
    if (processor == nullptr)
        return;

    const auto lowHz = bandEdgeHz (processor->params[ParameterSet::freqLo]->getValue());
    const auto highHz = bandEdgeHz (processor->params[ParameterSet::freqHi]->getValue());
    lightOnly (buttons[(size_t) nearestRange (std::log ((lowHz + highHz) / 2.0))]);
}

int GUIFourButtons::nearestRange (double logMeanHz)
{
    int nearest = 0;
    for (int i = 1; i < (int) logCentres.size(); ++i)
        if (std::abs (logMeanHz - logCentres[(size_t) i]) < std::abs (logMeanHz - logCentres[(size_t) nearest]))
            nearest = i;
    return nearest;
}

void GUIFourButtons::lightOnly (const juce::Button* lit)
{
    for (auto* button : buttons)
        button->setToggleState (button == lit, juce::dontSendNotification);
}

void GUIFourButtons::timerCallback()
{
    sliderValueChanged (nullptr);
}

void GUIFourButtons::visibilityChanged()
{
    sliderValueChanged (nullptr);
}

void GUIFourButtons::resized()
{
    constexpr std::array<float, 4> leftEdges { 0.0f, 0.26125f, 0.5225f, 0.78375f };
    const auto w = (float) getWidth();
    const auto buttonWidth = juce::roundToInt (0.21625f * w);

    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setBounds (juce::roundToInt (leftEdges[i] * w), 0, buttonWidth, getHeight());

    sliderValueChanged (nullptr);
}
