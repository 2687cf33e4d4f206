/*
 * Drives a text box by its visibility: showing it fills it from the parameter and registers
 * mouseCanceller with the desktop, and hiding it removes that listener. Return and a focus loss by
 * click share one path that applies the text.
 */
#include "editor/TextSliderEditBox.h"

#include "editor/GUISliderLabel.h"

TextSliderEditBox::TextSliderEditBox (juce::AudioProcessorParameter* parameterToEdit)
    : juce::TextEditor ({}, 0), parameter (parameterToEdit)
{
    addComponentListener (&mouseCanceller);
    addListener (this);
}

TextSliderEditBox::~TextSliderEditBox()
{
    // The box may be destroyed while still shown, when the desktop would keep a pointer to
    // mouseCanceller.
    juce::Desktop::getInstance().removeGlobalMouseListener (&mouseCanceller);
    removeComponentListener (&mouseCanceller);
}

juce::String TextSliderEditBox::valueText (const juce::AudioProcessorParameter& parameterToShow,
                                           float normalisedValue, int maximumLength)
{
    // The cut enforces the limit even when a parameter's getText returns more.
    return parameterToShow.getText (normalisedValue, maximumLength).substring (0, maximumLength);
}

void TextSliderEditBox::visibilityChanged()
{
    if (! isVisible())
        return;

    if (auto* parent = getParentComponent())
        setBounds (parent->getLocalBounds());

    setText (valueText (*parameter, parameter->getValue(), maximumValueTextLength) + " " + parameter->getLabel(), true);
    selectAll();

    if (isShowing())
        grabKeyboardFocus();
}

void TextSliderEditBox::focusLost (FocusChangeType cause)
{
    juce::TextEditor::focusLost (cause);

    // Hiding the focused box also ends its focus, but with another cause, so Escape does not apply
    // the text and Return does not apply it twice.
    if (cause == focusChangedByMouseClick)
        textEditorReturnKeyPressed (*this);
}

void TextSliderEditBox::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    parameter->beginChangeGesture();
    const auto text = editor.getText().removeCharacters ("\n");
    parameter->setValueNotifyingHost (parameter->getValueForText (text));
    parameter->endChangeGesture();

    setVisible (false);

    // The label gets the value read back from the parameter, not the typed text; under another
    // kind of parent this step is skipped.
    if (auto* label = dynamic_cast<GUISliderLabel*> (getParentComponent()))
    {
        label->needsUpdate.exchange (true);
        label->updateText (parameter->getValue());
    }
}

void TextSliderEditBox::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    setVisible (false);
}

void TextSliderEditBox::MouseCanceller::mouseDown (const juce::MouseEvent& event)
{
    // Compared in screen coordinates, because the press may have landed on any component.
    if (! owner->getScreenBounds().contains (event.getScreenPosition()))
        owner->setVisible (false);
}

void TextSliderEditBox::MouseCanceller::componentVisibilityChanged (juce::Component& box)
{
    auto& desktop = juce::Desktop::getInstance();

    if (box.isVisible())
        desktop.addGlobalMouseListener (this);
    else
        desktop.removeGlobalMouseListener (this);
}
