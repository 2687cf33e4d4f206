#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The A/B comparison button: "A / B" with the slot being edited in the active
// colour and font, and below it a small button that copies the edited settings
// into the other slot. The flag flips on the press; the editor, as listener of
// both buttons, moves the settings between the processor's two slots.
class GUIABButton : public juce::Button
{
public:
    class CopyButton : public juce::Button
    {
    public:
        CopyButton (const juce::String& name, const bool* ownerAIsActive);
        ~CopyButton() override;

        void paintButton (juce::Graphics&, bool highlighted, bool down) override;

        // What paintButton writes, in the default typeface at three quarters of its height.
        juce::String shownText() const;

        const bool* aIsActive;  // the owner's flag

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CopyButton)
    };

    GUIABButton (const juce::String& name, const juce::Font& inactiveFont, const juce::Font& activeFont);
    ~GUIABButton() override;

    void mouseDown (const juce::MouseEvent&) override;
    void resized() override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    bool aIsActive = true;  // slot A is the one being edited
    juce::Colour inactiveColour, activeColour;
    juce::Font inactiveFont, activeFont;
    CopyButton copyButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GUIABButton)
};
