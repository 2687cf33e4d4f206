#include "editor/GUIFader.h"

using namespace juce;

namespace
{
    constexpr int scaleRows = 13;      // seven labels with an empty row between each two

    float thumbHeightFor (float faderWidth)
    {
        return faderWidth / 2.25f;
    }
}

GUIFader::GUIFader (Colour valueCol, Colour thumbFill, Range<int> scale, bool onRight)
    : sliderOnRight (onRight), thumbFillColour (thumbFill), valueColour (valueCol), scaleRange (scale)
{
    setPaintingIsUnclipped (true);

    slider.setSliderStyle (Slider::LinearBarVertical);
    slider.setTextBoxStyle (Slider::NoTextBox, true, 1, 1);
    slider.setRepaintsOnMouseActivity (true);
    slider.setPaintingIsUnclipped (true);
    slider.setRange (0.0, 1.0, 0.0);
    slider.setValue (0.0, dontSendNotification);
    slider.setColour (Slider::thumbColourId, valueColour);
    slider.setColour (Slider::backgroundColourId, thumbFillColour);
    slider.setColour (Slider::trackColourId, unlitColour);
    slider.setColour (Slider::textBoxOutlineColourId, Colours::transparentBlack);

    slider.addMouseListener (this, true);
    addAndMakeVisible (slider);
    startTimer (16);
    // Every click goes to the fader, which forwards what the slider should see.
    slider.setInterceptsMouseClicks (false, false);
}

void GUIFader::resized()
{
    const int w = getWidth(), h = getHeight();
    slider.setBounds (sliderOnRight ? w - w / 2 : 0, 0, w / 2, h);
    slider.setMouseDragSensitivity (jmax (20, h));
}

void GUIFader::paint (Graphics& g)
{
    paintScale (g);

    const auto w = (float) getWidth();
    const auto thumbHeight = thumbHeightFor (w);
    thumbArea = { 0.0f, (1.0f - (float) slider.getValue()) * ((float) getHeight() - thumbHeight), w, thumbHeight };
}

// Only the labels inside the area being redrawn are drawn: the meter repaints
// thin strips of itself many times a second. Their glyphs are laid out once
// per size and font, not formatted and looked up again on every paint.
void GUIFader::paintScale (Graphics& g)
{
    const auto font = g.getCurrentFont().withHeight ((float) (getHeight() / scaleRows) * 0.85f);

    if (font != scaleFont || getLocalBounds() != scaleBounds || scaleRange != scaleGlyphsRange)
        layOutScale (font);

    const auto value = slider.getValue();

    for (int i = 0; i < scaleLabels; ++i)
    {
        if (! g.clipRegionIntersects (scaleLabelArea (i).expanded (1)))
            continue;

        g.setColour (isLabelLit (i, value) ? valueColour : unlitColour);
        scaleGlyphs[(size_t) i].draw (g);
    }
}

// Each label as Graphics::drawText would set it: on one line, curtailed to
// its area's width without ellipsis, centred in the area.
void GUIFader::layOutScale (const Font& font)
{
    scaleFont = font;
    scaleBounds = getLocalBounds();
    scaleGlyphsRange = scaleRange;

    const auto start = (float) scaleRange.getStart(), length = (float) (scaleRange.getEnd() - scaleRange.getStart());

    for (int i = 0; i < scaleLabels; ++i)
    {
        const auto labelValue = start + length * (float) i / (float) (scaleLabels - 1);
        const auto area = scaleLabelArea (i).toFloat();
        auto& glyphs = scaleGlyphs[(size_t) i];

        glyphs.clear();
        glyphs.addCurtailedLineOfText (font, String ((double) labelValue), 0.0f, 0.0f, area.getWidth(), false);
        glyphs.justifyGlyphs (0, glyphs.getNumGlyphs(), area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                              Justification::centred);
    }
}

// Label 0 is the bottom one. The thirteen rows of h / 13 pixels are counted
// from the bottom edge: label i takes row 2i, the odd rows stay empty.
Rectangle<int> GUIFader::scaleLabelArea (int index) const
{
    const int w = getWidth(), h = getHeight();
    const int rowHeight = h / scaleRows;

    const int edge = (int) (0.2 * w);
    const int span = (int) (w - edge);
    const int left = sliderOnRight ? 0 : (int) (w - span);
    const int x = (int) (left + 0.1 * w);
    const int width = jmax (0, left + span - x);

    return { x, h - (2 * index + 1) * rowHeight, width, rowHeight };
}

bool GUIFader::isLabelLit (int index, double value)
{
    return ! ((index - 0.111) / (scaleLabels - 1) > value);
}

void GUIFader::repaintWhatChanged()
{
    // The slider redraws its own bar when its value changes; of the scale
    // only the labels that lit up or went dark need drawing again.
    const auto value = slider.getValue();

    if (value == scaleValue)
        return;

    for (int i = 0; i < scaleLabels; ++i)
        if (isLabelLit (i, value) != isLabelLit (i, scaleValue))
            repaint (scaleLabelArea (i).expanded (1));

    scaleValue = value;
}

float GUIFader::travelHeight() const
{
    return (float) getHeight() - thumbArea.getHeight();
}

// The same press moved to the height at which the slider shows its current
// value, so that the press starts the slider's gesture without moving it. The
// slider's own mapping is asked because a bar slider keeps a one-pixel border.
MouseEvent GUIFader::pressOnCurrentValue (const MouseEvent& e)
{
    const Point<float> position (e.position.x, (float) slider.getY() + slider.getPositionOfValue (slider.getValue()));
    return { e.source, position, e.mods, e.pressure, e.orientation, e.rotation, e.tiltX, e.tiltY,
             &slider, this, e.eventTime, e.mouseDownPosition, e.mouseDownTime,
             e.getNumberOfClicks(), e.mouseWasDraggedSinceMouseDown() };
}

void GUIFader::mouseDown (const MouseEvent& e)
{
    if (! slider.getBounds().toFloat().contains (e.position))
        return;

    slider.mouseDown (pressOnCurrentValue (e));
    dragging = true;
    lastMousePosition = e.position;
}

void GUIFader::mouseDrag (const MouseEvent& e)
{
    const auto travel = travelHeight();

    if (dragging && travel > 0.0f)
        slider.setValue (slider.getValue() + (lastMousePosition.y - e.position.y) / travel, sendNotification);

    repaint();
    lastMousePosition = e.position;
}

void GUIFader::mouseUp (const MouseEvent& e)
{
    if (! dragging)
        return;

    slider.mouseUp (e);
    dragging = false;
}

void GUIFader::mouseDoubleClick (const MouseEvent& e)
{
    if (! slider.getBounds().toFloat().contains (e.position))
        return;

    if (thumbArea.contains (e.position))
    {
        slider.mouseDoubleClick (e);
        return;
    }

    const auto travel = travelHeight();

    if (travel > 0.0f)
        slider.setValue (1.0 - e.position.y / travel, sendNotification);
}

void GUIFader::timerCallback()
{
    repaintWhatChanged();
}

//==============================================================================
GUIFader::LabelDoubleClick::LabelDoubleClick (Component* sourceComponent, Component* targetComponent)
    : source (sourceComponent), target (targetComponent)
{
}

void GUIFader::LabelDoubleClick::mouseDown (const MouseEvent& e)
{
    const auto now = Time::getMillisecondCounter();

    if (now - lastPressMs <= 299)
    {
        target->mouseDown (e);
        target->mouseDrag (e);
        target->mouseUp (e);
        target->mouseDoubleClick (e);
    }

    lastPressMs = now;
}
