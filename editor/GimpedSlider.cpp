/*
 * Keeps the slider's drag distance equal to its width, at least one pixel.
 */
#include "editor/GimpedSlider.h"

GimpedSlider::~GimpedSlider() = default;

void GimpedSlider::resized()
{
    setMouseDragSensitivity (juce::jmax (1, getWidth()));
}
