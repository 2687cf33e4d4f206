#include "editor/GUIKnobWithMeter.h"

using namespace juce;

namespace
{
    // A level of 0 sits at six o'clock; the ring grows clockwise from there.
    float angleOf (float level)
    {
        return MathConstants<float>::twoPi * level - MathConstants<float>::pi;
    }
}

GUIKnobWithMeter::GUIKnobWithMeter (Colour fill, Colour railCol, AudioProcessorParameter& param)
    : GUIKnob (fill, railCol, param),
      meterColour (fill.withMultipliedLightness (0.85f).withAlpha (0.5f))
{
}

void GUIKnobWithMeter::setMeterLevel (float level)
{
    const bool wasReady = meterReady.exchange (true);
    const auto previousLevel = meterLevel;
    meterLevel = level;
    meterPath = ringBetween (0.0f, level);

    if (! wasReady)
        repaint();
    else if (level != previousLevel)
        repaintRingBetween (previousLevel, level);
}

// The part of the rim between two levels, from radius 0.5 in to the ring's
// inner edge, in unit coordinates. Two empty sub-paths at the corners keep
// the path's bounds at the unit square.
Path GUIKnobWithMeter::ringBetween (float fromLevel, float toLevel) const
{
    const auto from = angleOf (fromLevel), to = angleOf (toLevel);
    const auto innerRadius = (1.0f - 2.0f * (rimThickness * 0.03f / 0.14f)) / 2.0f;

    Path ring;
    ring.addCentredArc (0.5f, 0.5f, 0.5f, 0.5f, 0.0f, from, to, true);
    ring.addCentredArc (0.5f, 0.5f, innerRadius, innerRadius, 0.0f, to, from, false);
    ring.closeSubPath();
    ring.startNewSubPath (0.0f, 0.0f);
    ring.startNewSubPath (1.0f, 1.0f);
    return ring;
}

// Only the stretch of rim between the two levels is redrawn, so the knob body
// and the value label over its centre are left alone while the meter moves.
// A long stretch goes in pieces of a sixteenth of a turn, whose boxes hug the
// rim where one box would cover the whole knob.
void GUIKnobWithMeter::repaintRingBetween (float level1, float level2)
{
    constexpr float piece = 1.0f / 16.0f;
    const auto low = jmin (level1, level2), high = jmax (level1, level2);

    for (auto from = low; from < high; from += piece)
        repaint (ringArea (from, jmin (high, from + piece)));
}

// The pixels the ring between two levels can touch.
Rectangle<int> GUIKnobWithMeter::ringArea (float fromLevel, float toLevel) const
{
    Path outerArc;
    outerArc.addCentredArc (0.5f, 0.5f, 0.5f, 0.5f, 0.0f, angleOf (fromLevel), angleOf (toLevel), true);

    // The ring lies within its width inside the outer arc; a pixel more takes
    // the anti-aliased edges.
    const auto ringWidth = rimThickness * 0.03f / 0.14f;
    const auto bounds = outerArc.getBoundsTransformed (AffineTransform::scale ((float) getWidth(), (float) getHeight()));
    return bounds.expanded (ringWidth * (float) jmax (getWidth(), getHeight()) + 1.0f)
        .getSmallestIntegerContainer()
        .getIntersection (getLocalBounds());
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
