/*
 * Draws the A/B switch and the copy button inside it, and flips the flag that says which slot is
 * being edited. Both buttons work from that one flag: the outer one owns and toggles it, the inner
 * one reads it through a pointer when it paints. No settings move here; that is left to the
 * buttons' listeners.
 */
#include "editor/ABButton.h"

// Keeps the pointer, not the value, so the flag must outlive this button.
GUIABButton::CopyButton::CopyButton (const juce::String& name, const bool* ownerAIsActive)
    : juce::Button (name), aIsActive (ownerAIsActive)
{
}

GUIABButton::CopyButton::~CopyButton() = default;

void GUIABButton::CopyButton::paintButton (juce::Graphics& g, bool, bool)
{
    g.setFont (g.getCurrentFont().withHeight (0.75f * (float) getHeight()));
    // Half opacity. The cast picks the 8-bit overload of withAlpha; a plain int would be ambiguous
    // with the float one.
    g.setColour (findColour (juce::Label::textColourId).withAlpha ((juce::uint8) 0x80));
    g.drawText (shownText(), getLocalBounds(), juce::Justification::centred, true);
}

juce::String GUIABButton::CopyButton::shownText() const
{
    return *aIsActive ? "copy to B" : "copy to A";
}

//==============================================================================
GUIABButton::GUIABButton (const juce::String& name, const juce::Font& inactive, const juce::Font& active)
    : juce::Button (name),
      inactiveFont (inactive),
      activeFont (active),
      copyButton ("ABCopyButton", &aIsActive)
{
    copyButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    addAndMakeVisible (copyButton);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

GUIABButton::~GUIABButton() = default;

// Flips the flag before the base class handles the press, so a click listener already sees the
// newly chosen slot. Presses on the copy button go to that child and do not flip it.
void GUIABButton::mouseDown (const juce::MouseEvent& e)
{
    aIsActive = ! aIsActive;
    repaint();
    juce::Button::mouseDown (e);
}

void GUIABButton::resized()
{
    const auto h = (float) getHeight();
    // The bottom third: at height 60 the copy button takes y 40 to 60, leaving 40 for the letters.
    copyButton.setBounds (0, (int) (2.0f * h / 3.0f), getWidth(), (int) (h / 3.0f));
}

void GUIABButton::paintButton (juce::Graphics& g, bool, bool)
{
    // A parent paints before its children, so the copy button uses this colour in the same pass.
    copyButton.setColour (juce::Label::textColourId, inactiveColour);

    const auto w = getWidth();
    const auto h = getHeight();
    const auto fontHeight = 0.4f * (float) h;
    const auto half = w / 2;
    const auto textHeight = juce::jmax (0, h - h / 3);

    const auto drawLetter = [&] (const char* letter, bool active, juce::Rectangle<int> area)
    {
        g.setColour (active ? activeColour : inactiveColour);
        g.setFont ((active ? activeFont : inactiveFont).withHeight (fontHeight));
        g.drawText (letter, area, juce::Justification::centred, false);
    };

    // A takes the spare pixel of an odd width: 101 splits into 51 and 50. The slash is centred
    // over the full width, between the letters, and stays in the inactive style.
    drawLetter ("A", aIsActive, { 0, 0, w - half, textHeight });
    drawLetter ("B", ! aIsActive, { w - half, 0, half, textHeight });
    drawLetter ("/", false, { 0, 0, w, textHeight });
}
