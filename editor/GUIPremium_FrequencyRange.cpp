/*
 * Draws the band and turns mouse input into writes of its two parameters. Both edge sliders cover
 * the whole strip but accept clicks only over their own handle, so a press elsewhere reaches this
 * component and can move the whole band. Slider moves write to the parameters through
 * sliderValueChanged; band drags and resets write the parameter first and then set the slider
 * silently. The handle rectangles serve both drawing and hit tests, so updateHandles runs before
 * they are relied on.
 */
#include "editor/GUIPremium_FrequencyRange.h"

#include "editor/GUIFourButtons.h"
#include "editor/GUIPremium_Common.h"

namespace
{
constexpr float minimumHalfWidth = 0.03f;  // of the travel: the handles never overlap
} // namespace

GUIPremium_FrequencyRange::GUIPremium_FrequencyRange (juce::AudioProcessorParameter* low,
                                                      juce::AudioProcessorParameter* high)
    : lowParameter (low), highParameter (high)
{
    for (auto [slider, parameter] : { std::pair (&lowSlider, low), std::pair (&highSlider, high) })
    {
        slider->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider->setTextBoxStyle (juce::Slider::NoTextBox, true, 1, 1);
        // The slider range equals the normalised parameter range, so values pass between the two
        // without conversion.
        slider->setRange (0.0, 1.0);
        // resetEdge reads this value back, so it also decides where a double click beside the
        // handles puts the edge.
        slider->setDoubleClickReturnValue (true, parameter->getDefaultValue());
        // A slider takes the mouse only while the pointer is over its handle.
        slider->setInterceptsMouseClicks (false, false);
        // While a slider accepts the mouse, this component would get no move events of its own.
        // Listening to the slider lets mouseMove switch it off again once the pointer leaves the
        // handle.
        slider->addMouseListener (this, false);
        slider->addListener (this);
        addAndMakeVisible (*slider);
    }

    // The handles stick out past the ends when an edge sits at the end of the range.
    setPaintingIsUnclipped (true);
}

GUIPremium_FrequencyRange::~GUIPremium_FrequencyRange() = default;

// Places the handles from the slider values. With 100 pixels of travel and edges at 0.40 and 0.42,
// the centre is 0.41 and the half width is raised from 0.01 to 0.03, so they are placed at 38 and
// 44 before the inset. Only the drawing is spread; the values stay as they are. With both edges at
// 1.0 the high handle goes to 103, past the end. Without a custom look the previous rectangles are
// kept.
void GUIPremium_FrequencyRange::updateHandles()
{
    auto* look = GUIPremium::customLookOf (*this);

    if (look == nullptr)
        return;

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto handleWidth = 0.0225f * look->scaledWidth;
    const auto corner = GUIPremium::cornerOf (*look);
    const auto lo = (float) lowSlider.getValue();
    const auto hi = (float) highSlider.getValue();
    const auto centre = (lo + hi) / 2.0f;
    const auto half = juce::jmax (minimumHalfWidth, (hi - lo) / 2.0f);

    lowHandle = juce::Rectangle<float> ((w - handleWidth) * (centre - half), 0.0f, handleWidth, h)
                    .reduced (0.04f * corner, 0.03f * corner);
    highHandle = juce::Rectangle<float> ((w - handleWidth) * (centre + half), 0.0f, handleWidth, h)
                     .reduced (0.04f * corner, 0.03f * corner);
}

void GUIPremium_FrequencyRange::updateClickInterception (juce::Point<float> mousePosition)
{
    lowSlider.setInterceptsMouseClicks (lowHandle.contains (mousePosition), false);
    highSlider.setInterceptsMouseClicks (highHandle.contains (mousePosition), false);
}

// The slider takes what the parameter reports after the write, which need not be exactly the value
// asked for. Setting it silently keeps sliderValueChanged from writing the parameter a second
// time.
void GUIPremium_FrequencyRange::writeEdge (juce::AudioProcessorParameter& parameter, GimpedSlider& slider, float value)
{
    GUIPremium::setNotifyingHost (parameter, value);
    slider.setValue (parameter.getValue(), juce::dontSendNotification);
}

void GUIPremium_FrequencyRange::resetEdge (juce::AudioProcessorParameter& parameter, GimpedSlider& slider)
{
    const auto value = (float) slider.getDoubleClickReturnValue();
    GUIPremium::writeAsGesture (parameter, value);
    slider.setValue (parameter.getValue(), juce::dontSendNotification);
}

void GUIPremium_FrequencyRange::resynchroniseFourButtons()
{
    if (fourButtons != nullptr)
        fourButtons->sliderValueChanged (nullptr);
}

void GUIPremium_FrequencyRange::mouseMove (const juce::MouseEvent& e)
{
    // The size or values may have changed since the last paint, so the hit zones are refreshed
    // before they are tested.
    updateHandles();
    updateClickInterception (e.getEventRelativeTo (this).position);
}

// Decides whether this press starts a band drag. Presses on a handle also arrive here through the
// mouse listener, but belong to the slider; those outside the two handles start nothing.
void GUIPremium_FrequencyRange::mouseDown (const juce::MouseEvent& e)
{
    draggingBand = gestureStarted = false;

    if (! e.mods.isLeftButtonDown())
        return;

    updateHandles();
    const auto position = e.getEventRelativeTo (this).position;

    if (lowHandle.contains (position) || highHandle.contains (position)
        || position.x <= lowHandle.getX() || position.x >= highHandle.getRight())
        return;

    draggingBand = true;
    const auto lo = (float) lowSlider.getValue();
    const auto hi = (float) highSlider.getValue();
    // The true half width is kept, not the minimum used for drawing, so moving a very narrow band
    // does not widen it.
    dragCentre = (lo + hi) / 2.0f;
    dragHalfWidth = (hi - lo) / 2.0f;
}

void GUIPremium_FrequencyRange::mouseDrag (const juce::MouseEvent& e)
{
    // Zero or negative travel, as in a strip no wider than its handle, would make the division
    // below meaningless.
    const auto travel = (float) getWidth() - lowHandle.getWidth();

    if (! draggingBand || travel <= 0.0f)
        return;

    // The gestures open on the first drag event, not on the press, so a plain click leaves neither
    // a gesture nor an undo step.
    if (! gestureStarted)
    {
        lowParameter->beginChangeGesture();
        highParameter->beginChangeGesture();
        gestureStarted = true;
    }

    // Movement is measured from the press, so rounding does not add up over a drag. With 200
    // pixels of travel, 20 pixels right is 0.1 and moves edges 0.3 and 0.7 to 0.4 and 0.8. Each
    // edge is limited on its own: a move of 0.4 gives 0.7 and 1.0, narrowing the band, and moving
    // back within the same drag restores its width.
    const auto moved = (float) juce::roundToInt (e.position.x - e.mouseDownPosition.x) / travel;
    writeEdge (*lowParameter, lowSlider, juce::jlimit (0.0f, 1.0f, dragCentre - dragHalfWidth + moved));
    writeEdge (*highParameter, highSlider, juce::jlimit (0.0f, 1.0f, dragCentre + dragHalfWidth + moved));
    resynchroniseFourButtons();
    repaint();
}

void GUIPremium_FrequencyRange::mouseUp (const juce::MouseEvent&)
{
    // Closes exactly the gestures that mouseDrag opened. Both edges were written by then, so one
    // delayed comparison can put them into a single undo step.
    if (draggingBand && gestureStarted)
    {
        lowParameter->endChangeGesture();
        highParameter->endChangeGesture();
        GUIPremium::record (undoHistory, nullptr);
        resynchroniseFourButtons();
    }

    draggingBand = gestureStarted = false;
}

void GUIPremium_FrequencyRange::mouseDoubleClick (const juce::MouseEvent& e)
{
    updateHandles();
    const auto position = e.getEventRelativeTo (this).position;
    const auto onLowHandle = lowHandle.contains (position);
    const auto onHighHandle = highHandle.contains (position);

    // Each edge is reset unless the click hit the other one's handle, so a click beside both
    // resets both.
    if (! onHighHandle)
        resetEdge (*lowParameter, lowSlider);

    if (! onLowHandle)
        resetEdge (*highParameter, highSlider);

    resynchroniseFourButtons();
    // A double click beside the handles reaches no slider, whose drag end
    // would otherwise make the reset an undo step.
    GUIPremium::record (undoHistory, nullptr);
    repaint();
}

void GUIPremium_FrequencyRange::paint (juce::Graphics& g)
{
    auto* look = GUIPremium::customLookOf (*this);

    if (look == nullptr)
        return;

    updateHandles();
    handleColour = look->accentColour;
    const auto corner = GUIPremium::cornerOf (*look);

    GUIPremium::fillBackground (g, *this, *look);

    // The translucent band runs between the handle centres and is drawn first, so the opaque
    // handles cover its ends.
    const auto bandStart = (int) lowHandle.getCentreX();
    const auto bandEnd = (int) highHandle.getCentreX();
    g.setColour (handleColour.withAlpha ((juce::uint8) 0x80));
    g.fillRoundedRectangle (juce::Rectangle<int> (bandStart, 0, juce::jmax (0, bandEnd - bandStart), getHeight()).toFloat(),
                            corner);

    g.setColour (handleColour);
    g.fillRoundedRectangle (lowHandle, 1.05f * corner);
    g.fillRoundedRectangle (highHandle, 1.05f * corner);
}

void GUIPremium_FrequencyRange::resized()
{
    lowSlider.setBounds (getLocalBounds());
    highSlider.setBounds (getLocalBounds());
}

// Carries a handle drag to its parameter. The handle moves with the value, so the click zones are
// recalculated at the current pointer position.
void GUIPremium_FrequencyRange::sliderValueChanged (juce::Slider* slider)
{
    auto& parameter = slider == &lowSlider ? *lowParameter : *highParameter;
    GUIPremium::setNotifyingHost (parameter, (float) slider->getValue());
    updateHandles();
    updateClickInterception (getMouseXYRelative().toFloat());
    resynchroniseFourButtons();
}

// The opposite direction to sliderValueChanged: the silent update keeps the value from being sent
// back to the parameter.
void GUIPremium_FrequencyRange::parameterValueChanged (int parameterIndex, float newValue)
{
    auto& slider = parameterIndex == lowParameter->getParameterIndex() ? lowSlider : highSlider;
    slider.setValue (newValue, juce::dontSendNotification);
}
