#include "editor/GUIKnobWithMeter.h"

using namespace juce;

GUIKnobWithMeter::GUIKnobWithMeter (Colour fill, Colour railCol, AudioProcessorParameter& param)
    : GUIKnob (fill, railCol, param),
      meterColour (fill.withMultipliedLightness (0.85f).withAlpha (0.5f))
{
}

void GUIKnobWithMeter::setMeterLevel (float level)
{
    meterReady.exchange (true);
    meterLevel = level;

    const auto angle = MathConstants<float>::twoPi * level - MathConstants<float>::pi;
    const auto innerRadius = (1.0f - 2.0f * (rimThickness * 0.03f / 0.14f)) / 2.0f;

    meterPath.clear();
    meterPath.addCentredArc (0.5f, 0.5f, 0.5f, 0.5f, 0.0f, -MathConstants<float>::pi, angle, true);
    meterPath.addCentredArc (0.5f, 0.5f, innerRadius, innerRadius, 0.0f, angle, -MathConstants<float>::pi, false);
    meterPath.closeSubPath();
    meterPath.startNewSubPath (0.0f, 0.0f);
    meterPath.startNewSubPath (1.0f, 1.0f);
    repaint();
}

void GUIKnobWithMeter::visibilityChanged()
{
    if (isVisible())
        setMeterLevel (0.0f);
}

// The geometry is in unit coordinates and needs no rebuild on a new size.
void GUIKnobWithMeter::resized()
{
    if (isVisible())
        setMeterLevel (0.0f);
}

void GUIKnobWithMeter::paint (Graphics& g)
{
    GUIKnob::paint (g);

    if (! meterReady)
        return;

    Graphics::ScopedSaveState state (g);
    g.addTransform (AffineTransform::scale ((float) getWidth(), (float) getHeight()));
    g.setColour (meterColour);
    g.fillPath (meterPath);
}
