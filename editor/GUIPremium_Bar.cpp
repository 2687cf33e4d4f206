/*
 * Draws a horizontal slider as a half-transparent fill on one side of a solid handle, and sets the
 * drag distance to the handle's travel.
 */
#include "editor/GUIPremium_Bar.h"

#include "editor/GUIPremium_Common.h"

GUIPremium_Bar::GUIPremium_Bar (juce::AudioProcessorParameter* parameterToShow, juce::Colour colour,
                                FilledPart part, double restingValue)
    : parameter (parameterToShow), barColour (colour), filledPart (part)
{
    setSliderStyle (juce::Slider::LinearHorizontal);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 1, 1);
    setRange (0.0, 1.0);
    // An alt-click resets to restingValue as well as a double click.
    setDoubleClickReturnValue (true, restingValue, juce::ModifierKeys::altModifier);
}

GUIPremium_Bar::~GUIPremium_Bar() = default;

void GUIPremium_Bar::mouseDown (const juce::MouseEvent& e)
{
    auto pixelsForFullRange = 100;
    auto* look = GUIPremium::customLookOf (*this);

    // At a width of 300 and a scaledWidth of 1000 the handle is 20 wide and the distance 280. The
    // 0.02 must match handleWidth in paint(). A bar narrower than its handle gives 1, not 0 or
    // less.
    if (look != nullptr && isVisible() && getWidth() > 0 && getHeight() > 0)
        pixelsForFullRange = (int) juce::jlimit (1.0f, 2000.0f, (float) getWidth() - 0.02f * look->scaledWidth);

    setMouseDragSensitivity (pixelsForFullRange);
    juce::Slider::mouseDown (e);
}

void GUIPremium_Bar::paint (juce::Graphics& g)
{
    auto* look = GUIPremium::customLookOf (*this);

    if (look == nullptr)
        return;

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto corner = GUIPremium::cornerOf (*look);
    const auto handleWidth = 0.02f * look->scaledWidth;
    // In a bar 300 wide with a handle of 20, a value of 0.5 puts the handle's left edge at 140 and
    // its centre at 150; a value of 1 puts its right edge at 300.
    const auto handleLeft = (w - handleWidth) * (float) getValue();
    const auto handleCentre = (float) (int) (handleLeft + handleWidth / 2.0f);

    GUIPremium::fillBackground (g, *this, *look);

    const auto filled = filledPart == FilledPart::belowHandle
                            ? juce::Rectangle<float> (0.0f, 0.0f, juce::jmax (handleCentre, 0.0f), h)
                            : juce::Rectangle<float> (handleCentre, 0.0f, juce::jmax (0.0f, w - handleCentre), h);
    g.setColour (barColour.withAlpha ((juce::uint8) 0x80));
    g.fillRoundedRectangle (filled, corner);

    g.setColour (barColour);
    // Painted last, as the fill ends under the middle of the handle.
    g.fillRoundedRectangle ({ handleLeft, 0.0f, handleWidth, h }, corner);
}
