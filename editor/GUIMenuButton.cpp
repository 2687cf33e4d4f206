/*
 * Draws the menu icon as a path in a unit square stretched to the button's size, and attaches the
 * gold dot, if there is one, to the button's parent, centred on the button's top-left corner.
 */
#include "editor/GUIMenuButton.h"

GUIMenuButton::GoldDot::GoldDot()
{
    setInterceptsMouseClicks (false, false);
}

GUIMenuButton::GoldDot::~GoldDot() = default;

void GUIMenuButton::GoldDot::paint (juce::Graphics& g)
{
    g.setColour (colour);
    g.fillEllipse (getLocalBounds().toFloat());
}

GUIMenuButton::GUIMenuButton (const juce::String& name) : juce::Button (name)
{
    constexpr float barHeight = 0.2083333f;

    // The last bar ends at 0.75 + 0.2083 = 0.9583, so the icon stays inside the unit square.
    for (const auto barTop : { 0.0f, 0.375f, 0.75f })
        icon.addRectangle (0.0f, barTop, 1.0f, barHeight);

    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

GUIMenuButton::~GUIMenuButton() = default;

void GUIMenuButton::parentHierarchyChanged()
{
    if (goldDot == nullptr)
        return;

    if (auto* parent = getParentComponent())
    {
        // addChildComponent() leaves visibility as it is, so the dot is made visible here.
        goldDot->setVisible (true);
        parent->addChildComponent (*goldDot);
    }
}

void GUIMenuButton::resized()
{
    if (goldDot == nullptr)
        return;

    const auto diameter = (int) ((float) getHeight() * dotSizeRatio);
    goldDot->setSize (diameter, diameter);
    // getPosition() is relative to the button's parent, which is also the dot's parent.
    goldDot->setCentrePosition (getPosition());
}

void GUIMenuButton::paintButton (juce::Graphics& g, bool, bool)
{
    juce::Graphics::ScopedSaveState state (g);
    g.addTransform (juce::AffineTransform::scale ((float) getWidth(), (float) getHeight()));
    g.setColour (juce::Colours::white);
    g.fillPath (icon);
}
