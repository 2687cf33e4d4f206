/*
 * Builds a path once in the constructor and stretches it to the component's size at each paint.
 * Colours and outline thickness are public fields read at that moment, so a change shows only
 * after a repaint.
 */
#include "editor/CorvanelVectorLogo.h"

CorvanelLogo::CorvanelLogo()
{
    logoPath.addRectangle (0.0f, 0.0f, 0.33f, 0.12f);

    logoPath.startNewSubPath (0.4f, 0.0f);
    logoPath.lineTo (0.47f, 0.0f);
    logoPath.lineTo (0.73f, 1.0f);
    logoPath.lineTo (0.66f, 1.0f);
    logoPath.closeSubPath();

    logoPath.startNewSubPath (0.92f, 0.0f);
    logoPath.lineTo (1.0f, 0.0f);
    logoPath.lineTo (0.77f, 0.83f);
    logoPath.lineTo (0.73f, 0.7f);
    logoPath.closeSubPath();

    setSize (2, 2);
    setPaintingIsUnclipped (true);
}

CorvanelLogo::~CorvanelLogo() = default;

void CorvanelLogo::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // Both sides must be at most one pixel to skip drawing: 1 x 20 still draws.
    if (w <= 1.0f && h <= 1.0f)
        return;

    juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (juce::AffineTransform::scale (w, h));
    g.setColour (fillColour);
    g.fillPath (logoPath);

    // The outline is invisible until someone gives it a colour.
    if (! outlineColour.isTransparent())
    {
        // The transform stretches the stroke too: thickness 0.01 at 200 x 100 gives 2 pixels
        // across and 1 down.
        g.setColour (outlineColour);
        g.strokePath (logoPath, juce::PathStrokeType (outlineThickness, juce::PathStrokeType::mitered,
                                                      juce::PathStrokeType::butt));
    }
}
