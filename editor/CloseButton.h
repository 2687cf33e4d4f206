#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The drawn close glyph of a dialog without a title bar. It closes the dialog
// (ends its modal state) on the press, not on release.
class CloseButton : public juce::Button
{
public:
    explicit CloseButton (juce::DialogWindow& windowToClose);
    ~CloseButton() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paintButton (juce::Graphics&, bool isMouseOver, bool isButtonDown) override;

    // Opacity of the glyph in each state.
    static constexpr float hoverOpacity = 0.7f;
    static constexpr float pressedElsewhereOpacity = 0.3f;
    static constexpr float idleOpacity = 0.4f;

private:
    juce::Image image;
    juce::DialogWindow* window;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CloseButton)
};
