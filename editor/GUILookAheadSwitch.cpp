#include "editor/GUILookAheadSwitch.h"

#include "editor/CustomLookAndFeel.h"

GUILookAheadSwitch::GUILookAheadSwitch()
{
    // A wheel would leave the switch between its two positions.
    setScrollWheelEnabled (false);
}

GUILookAheadSwitch::~GUILookAheadSwitch() = default;

void GUILookAheadSwitch::mouseDown (const juce::MouseEvent&)
{
    setValue (isOn() ? 0.0 : 1.0, juce::sendNotification);
}

void GUILookAheadSwitch::paint (juce::Graphics& g)
{
    const auto* look = dynamic_cast<CustomLookAndFeel*> (&getLookAndFeel());
    if (look == nullptr)
        return;

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto r = look->cornerSize * 1.85f;
    const bool on = isOn();

    g.setColour (on ? look->accentColour.withAlpha ((juce::uint8) 0xa6) : look->backgroundColour);
    g.fillRoundedRectangle (r / 2.0f, r / 2.0f, juce::jmax (0.0f, w - r), juce::jmax (0.0f, h - r), r);

    const auto knobWidth = juce::jmax (0.0f, juce::jmax (0.0f, 0.45f * w) - r);
    const auto knobHeight = juce::jmax (0.0f, h - r);
    const auto knobX = on ? w - knobWidth : r / 2.0f;

    g.setColour (look->accentColour);
    g.fillRoundedRectangle (knobX, r / 2.0f, knobWidth, knobHeight, r);

    if (on)
    {
        g.setColour (look->panelColour.withAlpha ((juce::uint8) 0x99));
        g.drawRoundedRectangle (knobX - 1.0f, r / 2.0f - 1.0f, knobWidth + 2.0f, knobHeight + 2.0f, r, 0.5f);
    }
}

void GUILookAheadSwitch::resized() {}

void GUILookAheadSwitch::valueChanged()
{
    repaint();
}

//==============================================================================
namespace
{
    // The box is laid out on a grid of this many units.
    constexpr float gridWidth = 109.0f;
    constexpr float gridHeight = 126.0f;
}

GUILookAheadBox::GUILookAheadBox (juce::AudioProcessorParameter& lookAheadParameter)
    : valueLabel (lookAheadParameter)
{
    addAndMakeVisible (titleLabel);
    addAndMakeVisible (valueLabel);
}

GUILookAheadBox::~GUILookAheadBox() = default;

void GUILookAheadBox::paint (juce::Graphics& g)
{
    const auto* look = dynamic_cast<CustomLookAndFeel*> (&getLookAndFeel());
    if (look == nullptr)
        return;

    const auto c = look->cornerSize;
    g.setColour (look->accentColour);
    g.drawRoundedRectangle (0.3f * c, 0.3f * c,
                            juce::jmax (0.0f, (float) getWidth() - 0.6f * c),
                            juce::jmax (0.0f, (float) getHeight() - 0.6f * c),
                            0.6f * c, 0.5f * c);
}

void GUILookAheadBox::resized()
{
    const auto* look = dynamic_cast<CustomLookAndFeel*> (&getLookAndFeel());
    if (look == nullptr)
        return;

    const auto fontBase = look->scaledWidth * 1.02f;
    const auto sx = (float) getWidth() / gridWidth;
    const auto sy = (float) getHeight() / gridHeight;
    const auto onGrid = [sx, sy] (float x, float y, float width, float height)
    {
        return juce::Rectangle<int> (juce::roundToInt (x * sx), juce::roundToInt (y * sy),
                                     juce::roundToInt (width * sx), juce::roundToInt (height * sy));
    };

    titleLabel.setFont (look->regularFont.withHeight (fontBase / 40.0f));
    titleLabel.setBounds (onGrid (0, 36, 109, 19));

    if (lookAheadSwitch != nullptr)
        lookAheadSwitch->setBounds (onGrid (14, 66, 47, 32));

    valueLabel.setFont (look->regularFont.withHeight (fontBase / 36.0f));
    valueLabel.setBounds (onGrid (62, 67, 43, 29));
}
