#include "editor/GUIBypassButton.h"

#include "editor/GUIUndoRedo.h"

namespace
{
    constexpr float twoPi = juce::MathConstants<float>::twoPi;
    constexpr float degrees = juce::MathConstants<float>::pi / 180.0f;

    juce::Path makePowerIcon()
    {
        juce::Path icon;
        icon.addRoundedRectangle (0.45f, 0.0f, 0.1f, 0.47f, 0.05f, 0.05f, true, true, true, true);

        // A ring open at the top: the outer arc clockwise, the inner one back.
        icon.addCentredArc (0.5f, 0.555f, 0.5f, 0.445f, 0.0f,
                            twoPi + 18.0f * degrees, twoPi + 342.0f * degrees, true);
        icon.addCentredArc (0.5f, 0.555f, 0.415f, 0.36f, 0.0f,
                            twoPi + 334.8f * degrees, twoPi + 25.2f * degrees, false);
        icon.closeSubPath();
        return icon;
    }
}

GUIBypassButton::GUIBypassButton()
    : powerIcon (makePowerIcon())
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);

    // A wheel would leave the switch between its two positions.
    setScrollWheelEnabled (false);
}

GUIBypassButton::~GUIBypassButton() = default;

void GUIBypassButton::mouseDown (const juce::MouseEvent&)
{
    setValue (isOn() ? 0.0 : 1.0, juce::sendNotification);

    // The toggle becomes one undo step once the history's short delay is over.
    if (undoHistory != nullptr)
        undoHistory->sliderDragEnded (this);
}

void GUIBypassButton::paint (juce::Graphics& g)
{
    g.addTransform (juce::AffineTransform::scale ((float) getWidth(), (float) getHeight()));
    g.setColour (juce::Colours::white.withAlpha (iconAlpha()));
    g.fillPath (powerIcon);
}

void GUIBypassButton::resized() {}

void GUIBypassButton::valueChanged()
{
    if (bypassOverlay != nullptr)
        bypassOverlay->setVisible (isOn());

    startTimer (pulseIntervalMs);
    repaint();
}

void GUIBypassButton::timerCallback()
{
    if (isOn())
    {
        pulsePhase = (float) std::fmod (getTimerInterval() * 0.001 + pulsePhase, 1.0);
        repaint();
        return;
    }

    // Bypass went off: redraw what the overlay covered, then rest.
    getTopLevelComponent()->repaint();
    stopTimer();
}

float GUIBypassButton::iconAlpha() const
{
    if (! isOn())
        return 1.0f;

    const auto wave = std::sin (juce::MathConstants<float>::pi * pulsePhase);
    return 0.15f + 0.85f * wave * wave;
}
