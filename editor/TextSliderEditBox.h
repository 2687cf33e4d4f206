#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

// A one-line box for typing the value of one parameter. Shown, it fills its
// parent, holds the current value and unit all selected and takes the keyboard.
// Return, or losing the focus to a mouse click, applies the text through the
// parameter's own conversion as one gesture; Escape, or a press outside the box
// that leaves the focus where it is, hides it and drops the text.
class TextSliderEditBox : public juce::TextEditor,
                          public juce::TextEditor::Listener
{
public:
    // Hears every mouse press on the desktop while its box is shown, and hides
    // the box when the press lands outside it.
    class MouseCanceller : public juce::MouseListener,
                           public juce::ComponentListener
    {
    public:
        explicit MouseCanceller (TextSliderEditBox& box) : owner (&box) {}
        ~MouseCanceller() override = default;

        void mouseDown (const juce::MouseEvent&) override;
        void componentVisibilityChanged (juce::Component&) override;

        TextSliderEditBox* owner;
    };

    explicit TextSliderEditBox (juce::AudioProcessorParameter* parameter);
    ~TextSliderEditBox() override;

    void visibilityChanged() override;
    void focusLost (FocusChangeType) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;

    // The parameter's text of a normalised value, at most maximumLength characters.
    static juce::String valueText (const juce::AudioProcessorParameter&, float normalisedValue, int maximumLength);

    static constexpr int maximumValueTextLength = 32;

private:
    juce::AudioProcessorParameter* parameter;
    MouseCanceller mouseCanceller { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextSliderEditBox)
};
