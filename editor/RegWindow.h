#pragma once

#include "editor/CloseButton.h"
#include "editor/CustomLookAndFeel.h"
#include "editor/WindowDragger.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// A dialog without a title bar: a drawn close button at the top left and a drag
// strip beside it. Its children go into `content`. The close button, Escape and
// the operating system's close request all end its modal loop.
class RegWindow : public juce::DialogWindow,
                  public juce::KeyListener,
                  public juce::ComponentListener
{
public:
    RegWindow (std::shared_ptr<CustomLookAndFeel> look, const juce::String& title);
    ~RegWindow() override;

    void userTriedToCloseWindow() override;
    void resized() override;
    void closeButtonPressed() override;
    void componentVisibilityChanged (juce::Component&) override;
    bool keyPressed (const juce::KeyPress&, juce::Component* originatingComponent) override;
    using juce::DialogWindow::keyPressed;

    juce::Component content;   // the window's content, not owned by it
    std::shared_ptr<CustomLookAndFeel> customLookAndFeel;
    CloseButton closeButton;
    WindowDragger windowDragger;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RegWindow)
};
