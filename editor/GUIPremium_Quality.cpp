#include "editor/GUIPremium_Quality.h"

#include "editor/GUIPremium_Common.h"

namespace
{
constexpr int numFactors = 5;  // 1X, 2X, 4X, 8X, 16X

juce::String factorText (int exponent)
{
    return juce::String (1 << exponent) + "X";
}
} // namespace

GUIPremium_Quality::GUIPremium_Quality (juce::AudioProcessorParameter* parameterToShow)
    : parameter (parameterToShow)
{
    setTextBoxStyle (juce::Slider::NoTextBox, true, 1, 1);
    // Clicks only: on JUCE's default range the wheel would step past the parameter's values.
    setScrollWheelEnabled (false);
}

GUIPremium_Quality::~GUIPremium_Quality() = default;

void GUIPremium_Quality::mouseDown (const juce::MouseEvent&)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&getLookAndFeel());

    for (int exponent = 0; exponent < numFactors; ++exponent)
        menu.addItem (exponent + 1, factorText (exponent));

    // The menu runs modally; the editor may close meanwhile and take this control with it.
    juce::Component::SafePointer<GUIPremium_Quality> safeThis (this);
    const auto chosen = menu.showAt (this);

    if (safeThis == nullptr || chosen < 1 || chosen > numFactors)
        return;

    const auto value = (float) (chosen - 1) / (float) (numFactors - 1);
    GUIPremium::writeAsGesture (*parameter, value);
    setValue (value, juce::dontSendNotification);
    GUIPremium::record (undoHistory, nullptr);
}

void GUIPremium_Quality::paint (juce::Graphics& g)
{
    auto* look = GUIPremium::customLookOf (*this);

    if (look == nullptr)
        return;

    GUIPremium::fillBackground (g, *this, *look);
    GUIPremium::drawCentredText (g, *this, shownText(), look->accentColour, false);
}

juce::String GUIPremium_Quality::shownText() const
{
    const auto exponent = (int) juce::jmin (4.0, getValue() * 5.0);
    return factorText (juce::jmax (0, exponent));
}
