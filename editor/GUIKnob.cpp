#include "editor/GUIKnob.h"

using namespace juce;

namespace
{
    constexpr float radiansPerRailPoint = 0.05f;

    // Sweeps a circle about the unit square's centre from angle 0 (twelve
    // o'clock) in the given direction, one point per 0.05 radians.
    void addCirclePoints (Path& path, float radius, float direction)
    {
        for (float a = radiansPerRailPoint; a < MathConstants<float>::twoPi; a += radiansPerRailPoint)
        {
            const auto angle = direction * a;
            path.lineTo (0.5f + radius * std::sin (angle), 0.5f - radius * std::cos (angle));
        }

        path.lineTo (0.5f, 0.5f - radius);
    }
}

GUIKnob::GUIKnob (Colour fill, Colour railCol, AudioProcessorParameter& param)
    : fillColour (fill), railColour (railCol), parameter (param)
{
    setRailThickness (0.14f, 0.14f);
    setSliderStyle (Slider::RotaryHorizontalVerticalDrag);
    setRange (0.0, 1.0, 0.0);
    valueChanged();
}

void GUIKnob::setRailThickness (float newRailThickness, float newRimThickness)
{
    railThickness = newRailThickness;
    rimThickness = newRimThickness;
    buildRail();
    pointerRange.setEnd (0.45f - railThickness);
    pointerRange.setStart (pointerRange.getEnd() - 0.9f * railThickness);
    valueChanged();
}

// One closed sub-path: the outer circle one way, the inner the other, so that
// with non-zero winding only the ring between them is filled.
void GUIKnob::buildRail()
{
    rail.clear();
    rail.startNewSubPath (0.5f, 0.0f);
    addCirclePoints (rail, 0.5f, 1.0f);

    const auto innerRadius = (1.0f - 2.0f * railThickness) / 2.0f;

    if (innerRadius > 0.0f)
    {
        rail.lineTo (0.5f, 0.5f - innerRadius);
        addCirclePoints (rail, innerRadius, -1.0f);
    }

    rail.closeSubPath();
}

void GUIKnob::valueChanged()
{
    const auto minimum = getMinimum();
    const auto proportion = (float) ((getValue() - minimum) / (jmax (getMaximum(), minimum) - minimum));
    const auto angle = MathConstants<float>::twoPi * proportion - MathConstants<float>::pi;

    const auto outerRadius = (1.0f - 2.0f * (rimThickness * 0.05f / 0.14f)) / 2.0f;
    const auto innerRadius = (1.0f - 2.0f * railThickness) / 2.0f;

    valueArc.clear();
    valueArc.addCentredArc (0.5f, 0.5f, outerRadius, outerRadius, 0.0f, -MathConstants<float>::pi, angle, true);
    valueArc.addCentredArc (0.5f, 0.5f, innerRadius, innerRadius, 0.0f, angle, -MathConstants<float>::pi, false);
    valueArc.closeSubPath();
    // Empty sub-paths at the corners keep the path's bounds at the unit square.
    valueArc.startNewSubPath (0.0f, 0.0f);
    valueArc.startNewSubPath (1.0f, 1.0f);

    const auto pointerAngle = angle - MathConstants<float>::halfPi;
    const Point<float> centre (0.5f, 0.5f), direction (std::cos (pointerAngle), std::sin (pointerAngle));
    pointerLine = { centre + direction * pointerRange.getStart(), centre + direction * pointerRange.getEnd() };
}

void GUIKnob::paint (Graphics& g)
{
    {
        Graphics::ScopedSaveState state (g);
        g.addTransform (AffineTransform::scale ((float) getWidth(), (float) getHeight()));
        g.setColour (railColour);
        g.fillPath (rail);
        g.setColour (fillColour);
        g.fillPath (valueArc);

        // An open path: a line segment is a closed shape, which the stroke's round ends never reach.
        Path pointer;
        pointer.startNewSubPath (pointerLine.getStart());
        pointer.lineTo (pointerLine.getEnd());
        g.strokePath (pointer, PathStrokeType (railThickness * 0.175f, PathStrokeType::beveled, PathStrokeType::rounded));
    }

    if (showValueText)
    {
        g.setColour (fillColour);
        g.setFont (valueFont);
        g.drawText (parameter.getText ((float) getValue(), 0) + valueSuffix, getLocalBounds(),
                    Justification::centred, false);
    }
}

void GUIKnob::resized()
{
    setRailThickness (railThickness, rimThickness);
    valueFont.setHeight (0.065f * (float) getHeight());
}

void GUIKnob::mouseDown (const MouseEvent& e)
{
    setDoubleClickReturnValue (true, parameter.getDefaultValue());
    Slider::mouseDown (e);
    repaint();
}
